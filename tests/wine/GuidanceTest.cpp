// The guidance windows: the cheat-sheet card, the numbered call-outs, the About box with its
// credits scroller, and the version and system information behind the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "core/CreditsText.h"
#include "guidance/CreditsScroller.h"
#include "guidance/ExeInfo.h"
#include "guidance/uAboutBox.h"
#include "guidance/uCheatSheet.h"
#include "guidance/ufrNumLab.h"
#include "settings/uIni.h"
#include "win/Application.h"
#include "win/WideText.h"
#include "VantaroVersion.h"

namespace vps {
namespace {

// ---- helpers ---------------------------------------------------------------------------------

LOGFONTA fontOf(HWND window) {
    // Asks the window for its font with WM_GETFONT and reads that font's LOGFONTA; if the call
    // yields no font, GetObjectA fills nothing and the zeroed record comes back, with an empty
    // face name and height 0.
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The pixels of a device context's rectangle, top row first, as 0x00RRGGBB.
std::vector<std::uint32_t> pixelsOf(HDC dc, int left, int top, int width, int height) {
    // The rectangle is first copied into a memory bitmap of its own size, because GetDIBits reads
    // from a bitmap handle and the source may be a window's device context.
    win::Bitmap copy(width, height);
    BitBlt(copy.dc(), 0, 0, width, height, dc, left, top, SRCCOPY);
    BITMAPINFO info{};
    // A negative height asks for a top-down layout, so row 0 of the result is the top row; 32 bits
    // with BI_RGB gives one 32-bit word per pixel, blue in the low byte, so each word reads
    // 0x00RRGGBB.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    // Widened to size_t before multiplying; for the scroller's 372 by 209 panel this is 77748
    // words.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(copy.dc(), copy.handle(), 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
    return pixels;
}

// COLORREF keeps red in the low byte (0x00BBGGRR); this swaps red and blue so the value compares
// directly with pixelsOf's words, e.g. RGB(255, 0, 0), stored as 0x0000FF, becomes 0xFF0000.
std::uint32_t rgb(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Waits, without handling any message, until the condition holds; false after 10 s.
bool becomesTrueWithoutMessages(const std::function<bool()>& condition) {
    // 1000 tries 10 ms apart make the 10 s limit; Sleep handles no window messages, so only
    // another thread can make the condition true.
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        Sleep(10);
    }
    // One last look after the final sleep, so a change in the last 10 ms still counts.
    return condition();
}

// The program's own windows, started afresh for each test on a fresh settings file.
class Program : public testing::Test {
public:
    // Declared before the program, so the fresh settings file is in place before start() runs and
    // outlives the program's windows.
    test::FreshSettingsFile settings;
    // Optional so that start() can end one program and build another in the same place, which is
    // how DoNotShowAgainSwitchesItOffForGood restarts it.
    std::optional<test::RunningProgram> program;
    // Point into the running program; start() sets them again after each restart, as they dangle
    // once the old program is reset.
    TfmKestrelPrintScreen* main = nullptr;
    TfmCheatSheet* card = nullptr;

    void SetUp() override {
        // A timer thread left over from an earlier test would upset every count this fixture
        // checks, so the test stops here rather than running.
        ASSERT_EQ(CreditsScroller::runningTimerThreads(), 0);
        start();
    }
    void TearDown() override {
        // The program goes first, so every scroller it owns has ended its thread before the count
        // is checked.
        program.reset();
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
    }
    void start() {
        // Resetting before emplace ends the old program's windows before the new one creates its
        // own, so two main windows never exist at once.
        program.reset();
        program.emplace();
        main = &program->main();
        card = &program->windows().cheatSheet();
    }
    bool cardShown() const { return IsWindowVisible(card->handle()) != FALSE; }
    // The menu item that stands for the card's on/off switch; its check mark is what the tests
    // compare with the stored setting.
    win::MenuItem& cardSwitch() { return main->MainMenu1.item("ShowCheatSheet1"); }
};

// ---- the cheat-sheet card --------------------------------------------------------------------

using CheatSheet = Program;

TEST_F(CheatSheet, LooksAsDesigned) {
    // The card is built at start but stays hidden until the first activation.
    EXPECT_FALSE(cardShown());
    EXPECT_EQ(card->text(), "\"Cheat Sheet\"");
    RECT outer{};
    GetWindowRect(card->handle(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right - outer.left, 454);
    EXPECT_EQ(outer.bottom - outer.top, 450);
    // Read through the Win32 calls, not the wrapper, so the styles checked are the ones the window
    // really has.
    const LONG style = GetWindowLongA(card->handle(), GWL_STYLE);
    const LONG exStyle = GetWindowLongA(card->handle(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);

    // Holds the control by reference, so each row checks the live window and its font.
    struct Text {
        win::Window& control;
        const char* text;
        bool bold;
    } texts[] = {
        {card->Label3, "Press the [PrintScreen] key on your keyboard to activate this utility.",
         true},
        {card->Label1,
         "This key is sometimes labeled [PrtScr] and is usually just above the [Insert] (or [Ins]) "
         "key.  Once activated, follow the steps below.  The display may look a little different "
         "(larger) depending on your screen resolution, but the options (at the bottom) will be "
         "the "
         "same.",
         false},
        {card->Label2,
         "(Tip:  Pressing the [PrintScreen] key a second time is the same as clicking the \"OK\" "
         "button.)",
         false},
        {card->buNoMore, "Do not show this card again", false},
        {card->buClose, "Close this card", false},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.control.name());
        EXPECT_EQ(t.control.text(), t.text);
        const LOGFONTA font = fontOf(t.control.handle());
        EXPECT_STREQ(font.lfFaceName, "Arial");
        EXPECT_EQ(font.lfHeight, -13);
        // Bold counts as any weight of FW_BOLD or more, matching the one label marked true above.
        EXPECT_EQ(font.lfWeight >= FW_BOLD, t.bold);
    }
    EXPECT_EQ(card->Image1.bounds(), (win::Box{7, 104, 432, 239}));
    // The second close button has no width, yet it still takes part in the tab order checked in
    // TabOrderStartsAtCloseWhichHasTheFocusOnEveryShow.
    EXPECT_EQ(card->buClose2.bounds().width, 0);

    // The light background shows through the texts.
    HDC dc = GetDC(card->handle());
    // Sends the card the message a static label sends its parent before painting, for Label1, and
    // reads the colour of the brush the card answers with.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(card->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(card->Label1.handle())));
    LOGBRUSH colour{};
    GetObjectA(brush, sizeof colour, &colour);
    // The DC is released only after the card has answered, since the card is handed this DC in the
    // message.
    ReleaseDC(card->handle(), dc);
    EXPECT_EQ(colour.lbColor, RGB(255, 255, 255));
}

TEST_F(CheatSheet, ThePictureIsTheJpegDecodedAtTheFirstShowingWithRedLeaderLines) {
    // An empty picture before the first show means the JPEG decoding waits for the card to appear.
    EXPECT_TRUE(card->Image1.picture().empty()) << "decoded at start, before the main window could appear";
    card->show();
    win::Bitmap& picture = card->Image1.picture();
    ASSERT_EQ(picture.width(), 432);
    ASSERT_EQ(picture.height(), 239);
    const auto pixels = pixelsOf(picture.dc(), 0, 0, 432, 239);
    // Counts strongly red pixels: red above 180 with green and blue both below 90.
    const auto red = std::ranges::count_if(pixels, [](std::uint32_t p) {
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r > 180 && g < 90 && b < 90;
    });
    // More than 50 distinct colours tells a decoded picture from a flat fill or a few drawn
    // shapes.
    const auto distinct = std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
    EXPECT_GT(red, 100) << "no red leader lines and dots";
    EXPECT_GT(distinct, 50u) << "not a picture of a window";
}

TEST_F(CheatSheet, TabOrderStartsAtCloseWhichHasTheFocusOnEveryShow) {
    // With nullptr, GetNextDlgTabItem returns the first tab stop; each later call steps on from
    // the previous control.
    HWND first = GetNextDlgTabItem(card->handle(), nullptr, FALSE);
    HWND second = GetNextDlgTabItem(card->handle(), first, FALSE);
    HWND third = GetNextDlgTabItem(card->handle(), second, FALSE);
    EXPECT_EQ(first, card->buClose.handle());
    EXPECT_EQ(second, card->buNoMore.handle());
    EXPECT_EQ(third, card->buClose2.handle());
    // Two rounds, so the second shows the focus returns to Close even after the card was closed
    // once.
    for (int activation = 0; activation < 2; ++activation) {
        // Read at once: without a window manager, X focus events of earlier hides arrive late.
        main->ShowCapture();
        EXPECT_EQ(GetForegroundWindow(), card->handle());
        EXPECT_EQ(GetFocus(), card->buClose.handle());
        // Closing the card here makes the next round's activation show it afresh.
        card->buCloseClick();
    }
}

TEST_F(CheatSheet, EveryActivationShowsItAboveTheMainWindow) {
    for (int activation = 0; activation < 3; ++activation) {
        SCOPED_TRACE(activation);
        main->ShowCapture();
        // Pumping lets the z-order and visibility messages of the activation settle before they
        // are read.
        test::pumpMessagesFor(30);
        ASSERT_TRUE(cardShown());
        EXPECT_TRUE(GetWindowLongA(card->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        bool mainBelow = false;
        // Walks every window below the card in z-order; finding the main window there means the
        // card lies above it.
        for (HWND w = GetWindow(card->handle(), GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
            mainBelow = mainBelow || w == main->handle();
        }
        EXPECT_TRUE(mainBelow) << "the main window is above the card";
        // Closed by the user, it stays away only until the next activation.
        SendMessageA(card->buClose.handle(), BM_CLICK, 0, 0);
        // The click is sent, not posted, so the card is already hidden when SendMessageA returns.
        EXPECT_FALSE(cardShown());
    }
}

TEST_F(CheatSheet, EveryWayOfClosingHidesItAndKeepsTheSwitchOn) {
    // Each entry names the way of closing, for the trace, and performs it on the fixture.
    const std::pair<const char*, std::function<void(Program&)>> closes[] = {
        {"Close this card",
         [](Program& t) { SendMessageA(t.card->buClose.handle(), BM_CLICK, 0, 0); }},
        // Keys go to the button that has the focus when the card shows.
        {"Enter",
         [](Program& t) {
             // Posted and then pumped, so the key goes through the message loop like a real key
             // press rather than straight to the button.
             PostMessageA(t.card->buClose.handle(), WM_KEYDOWN, VK_RETURN, 0);
             test::pumpMessagesFor(30);
         }},
        {"Escape on another button",
         [](Program& t) {
             // Escape is posted to the other button, not the one that has the focus, to show it
             // still closes the card.
             PostMessageA(t.card->buNoMore.handle(), WM_KEYDOWN, VK_ESCAPE, 0);
             test::pumpMessagesFor(30);
         }},
        {"close box",
         [](Program& t) { SendMessageA(t.card->handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"the main window hides", [](Program& t) { t.main->HideCapture(); }},
    };
    // Each round shows the card again first, so every way of closing starts from a shown card.
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        main->ShowCapture();
        test::pumpMessagesFor(30);
        ASSERT_TRUE(cardShown());
        close(*this);
        EXPECT_FALSE(cardShown());
        // Closing hides the card but keeps its window, ready for the next activation.
        EXPECT_TRUE(IsWindow(card->handle()));
        EXPECT_TRUE(cardSwitch().checked());
        // None of these ways of closing writes settings, so the fresh settings file still does not
        // exist.
        EXPECT_FALSE(test::FreshSettingsFile::exists()) << "the switch was stored";
    }
}

TEST_F(CheatSheet, DoNotShowAgainSwitchesItOffForGood) {
    main->ShowCapture();
    test::pumpMessagesFor(30);
    ASSERT_TRUE(cardShown());
    // Unlike the closes above, this one turns the switch off and stores it as "0".
    SendMessageA(card->buNoMore.handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(cardShown());
    EXPECT_FALSE(cardSwitch().checked());
    EXPECT_EQ(ReadString("ShowCheatSheet1", "Checked"), "0");

    main->HideCapture();
    main->ShowCapture();
    // Hiding and showing the main window is a new activation, which must not bring the card back.
    EXPECT_FALSE(cardShown()) << "came back at the next activation";

    start();  // a restart of the program
    EXPECT_FALSE(cardSwitch().checked());
    main->ShowCapture();
    EXPECT_FALSE(cardShown()) << "came back after a restart";

    // Switched on again from the menu, it shows at once and at each activation after.
    program->pressMenu("ShowCheatSheet1");
    // Switching on from the menu shows the card at once, without waiting for an activation.
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(ReadString("ShowCheatSheet1", "Checked"), "1");
    // Closed first, so the check after the next activation proves the card comes back by itself.
    card->buCloseClick();
    main->ShowCapture();
    EXPECT_TRUE(cardShown());
}

TEST_F(CheatSheet, SwitchingOffFromTheMenuLeavesAShownCardShown) {
    main->ShowCapture();
    ASSERT_TRUE(cardShown());
    // The menu press only unchecks the switch; the card already shown stays up.
    program->pressMenu("ShowCheatSheet1");
    EXPECT_FALSE(cardSwitch().checked());
    EXPECT_TRUE(cardShown());
}

// ---- the numbered call-outs ------------------------------------------------------------------

// Pixels of the frame's window region that no path from outside the frame reaches: the holes.
int enclosedHoles(HRGN region, int size) {
    // The grid reaches one pixel past each side of the size by size square, from -1 to size, so
    // the flood from outside can go round the shape on every side; for 64 it holds 66 by 66 cells.
    std::vector<char> reached(static_cast<std::size_t>(size + 2) * (size + 2), 0);
    // Each test asks the region itself through PtInRegion, so the region's own geometry decides
    // what blocks the flood.
    const auto inside = [&](int x, int y) { return PtInRegion(region, x, y) != FALSE; };
    // A stack of points to visit, starting from the top-left corner outside the square, which no
    // region of this size covers.
    std::vector<POINT> todo{{-1, -1}};
    // Shifts coordinates by one so that -1 maps to cell 0, e.g. (-1, -1) to index 0 and (0, 0) to
    // index 67 when size is 64.
    const auto at = [&](int x, int y) -> char& {
        return reached[static_cast<std::size_t>(y + 1) * (size + 2) + (x + 1)];
    };
    at(-1, -1) = 1;
    while (!todo.empty()) {
        const POINT p = todo.back();
        todo.pop_back();
        const POINT next[] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
        for (const POINT n : next) {
            // A neighbour is skipped when it leaves the bordered grid, was already reached or lies
            // in the region; the region's pixels are the walls.
            if (n.x < -1 || n.y < -1 || n.x > size || n.y > size || at(n.x, n.y) ||
                inside(n.x, n.y))
                continue;
            at(n.x, n.y) = 1;
            todo.push_back(n);
        }
    }
    // Every pixel inside the square that is neither in the region nor reached from outside is
    // enclosed: a hole cut into the shape.
    int holes = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) holes += !inside(x, y) && !at(x, y);
    }
    return holes;
}

using CallOutFrames = Program;

// Whether the system draws the label's caption with Wingdings itself. Wine's own Wingdings lacks
// the circled digits, and without Wingdings another face stands in.
bool wingdingsDraws(win::Label& label) {
    // Measures with the label's own window DC and its own font selected, as the system would draw
    // the caption.
    win::WindowDC dc(label.handle());
    win::SelectGuard selectFont(
        dc.get(), reinterpret_cast<HFONT>(SendMessageA(label.handle(), WM_GETFONT, 0, 0)));
    char face[LF_FACESIZE] = {};
    // GetTextFaceA gives the face actually selected, which is another one when the system stands a
    // substitute in for Wingdings.
    GetTextFaceA(dc.get(), LF_FACESIZE, face);
    const std::wstring caption = win::wide(label.text());
    // Starts at 0xFFFF, the value GGI_MARK_NONEXISTING_GLYPHS writes for a missing glyph, so a
    // failed call also reads as missing.
    WORD glyph = 0xFFFF;
    // Only the caption's first character is looked up; the call-out captions hold one symbol each.
    GetGlyphIndicesW(dc.get(), caption.c_str(), 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    // Both must hold: Wingdings is the face in use and it has a glyph for the character.
    return lstrcmpiA(face, "Wingdings") == 0 && glyph != 0xFFFF;
}

TEST_F(CallOutFrames, AreHiddenFramesShapedLikeTheirCircledDigit) {
    struct Case {
        TfrNumLab& frame;
        win::Box bounds;
        const wchar_t* symbol;  // Wingdings 0x8C to 0x90, as Unicode reaches a symbol font
    } cases[] = {
        {main->callOutFrames().CallOut1, {95, 236, 64, 64}, L"\xF08C"},
        {main->callOutFrames().CallOut2, {256, 236, 64, 64}, L"\xF08D"},
        {main->callOutFrames().CallOut3, {56, 316, 64, 64}, L"\xF08E"},
        {main->callOutFrames().CallOut4, {256, 316, 64, 64}, L"\xF08F"},
        {main->callOutFrames().CallOut5, {216, 18, 64, 64}, L"\xF090"},
    };
    // The main window is shown so its call-out frames exist as laid out, though they stay hidden.
    main->ShowCapture();
    // The shapes of the digits checked so far, so each new one can be compared with all before it.
    std::vector<win::Region> shapes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.name());
        EXPECT_EQ(GetParent(c.frame.handle()), main->handle());
        EXPECT_FALSE(IsWindowVisible(c.frame.handle()));
        EXPECT_EQ(c.frame.bounds(), c.bounds);
        EXPECT_EQ(c.frame.Label1->text(), win::narrow(c.symbol));
        EXPECT_FALSE(IsWindowVisible(c.frame.Label1->handle()));
        const LOGFONTA font = fontOf(c.frame.Label1->handle());
        EXPECT_STREQ(font.lfFaceName, "Wingdings");
        EXPECT_EQ(font.lfHeight, -64);
        EXPECT_GE(font.lfWeight, FW_BOLD);

        // An empty region to receive a copy of the window's region; GetWindowRgn returns the kind
        // of region copied.
        win::Region shape(CreateRectRgn(0, 0, 0, 0));
        const int kind = GetWindowRgn(c.frame.handle(), shape.get());
        // ERROR or NULLREGION here would mean the frame has no region or an empty one.
        EXPECT_TRUE(kind == SIMPLEREGION || kind == COMPLEXREGION)
            << "the frame keeps its rectangle";
        // Without a Wingdings able to draw the digit, only the checks above apply to this frame.
        if (!wingdingsDraws(*c.frame.Label1)) continue;
        // The digit is cut out of the disc, and every digit is another cut.
        EXPECT_EQ(kind, COMPLEXREGION);
        // More than 20 enclosed pixels in the 64 by 64 frame show that the digit is cut out of the
        // disc.
        EXPECT_GT(enclosedHoles(shape.get(), 64), 20);
        // Every digit's shape must differ from every one before it, so no two frames share a
        // shape.
        for (const auto& other : shapes) EXPECT_FALSE(EqualRgn(shape.get(), other.get()));
        shapes.push_back(std::move(shape));
    }
    if (shapes.empty())
        std::printf("note: no Wingdings with circled digits here; their shapes went unchecked\n");
}

TEST_F(CallOutFrames, TheShapeIsTheLabelsCharacterWithItsHoles) {
    // A hollow and a filled square in Wingdings; where another face stands in, the letters "o"
    // and "n". Either way the first has a hole and the second none.
    struct Case {
        const char* what;
        const wchar_t* symbol;
        bool hole;
        bool wingdingsOnly;  // no other face has a glyph there
    } cases[] = {{"hollow square", L"\x6F", true, false},
                 {"filled square", L"\x6E", false, false},
                 // The codes the font's own table gives them, as the call-outs name theirs.
                 {"hollow square as U+F06F", L"\xF06F", true, true},
                 {"filled square as U+F06E", L"\xF06E", false, true}};
    // One frame is reused, its caption changed each round, so only the character differs between
    // the cases.
    TfrNumLab& frame = main->callOutFrames().CallOut1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.Label1->setText(win::narrow(c.symbol));
        // The private-use codes are checked only where Wingdings draws them, as other faces have
        // no glyph there.
        if (c.wingdingsOnly && !wingdingsDraws(*frame.Label1)) continue;
        // A left button release makes the frame rebuild its shape from the caption it now has.
        SendMessageA(frame.handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        win::Region shape(CreateRectRgn(0, 0, 0, 0));
        // ERROR would mean the rebuild left the frame with no region.
        ASSERT_NE(GetWindowRgn(frame.handle(), shape.get()), ERROR);
        RECT box{};
        GetRgnBox(shape.get(), &box);
        // A box wider and taller than 20 pixels shows the character was drawn at the frame's large
        // font size.
        EXPECT_GT(box.right - box.left, 20) << "not drawn 64 pixels high";
        EXPECT_GT(box.bottom - box.top, 20) << "not drawn 64 pixels high";
        // Any enclosed pixel counts as a hole, so the hollow square (or "o") must have one and the
        // filled square (or "n") none.
        EXPECT_EQ(enclosedHoles(shape.get(), 64) > 0, c.hole);
    }
}

TEST_F(CallOutFrames, ResizeAndClickRebuildTheShape) {
    TfrNumLab& frame = main->callOutFrames().CallOut2;
    // The region the frame got at start, against which each rebuilt one is compared.
    win::Region designed(CreateRectRgn(0, 0, 0, 0));
    GetWindowRgn(frame.handle(), designed.get());
    const std::pair<const char*, std::function<void()>> rebuilds[] = {
        {"resize",
         [&] { SetWindowPos(frame.handle(), nullptr, 0, 0, 70, 70, SWP_NOMOVE | SWP_NOZORDER); }},
        {"click", [&] { SendMessageA(frame.handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 30)); }},
    };
    for (const auto& [how, rebuild] : rebuilds) {
        SCOPED_TRACE(how);
        // The region is removed first, so a region found afterwards can only have come from the
        // rebuild.
        SetWindowRgn(frame.handle(), nullptr, FALSE);
        rebuild();
        win::Region shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_EQ(GetWindowRgn(frame.handle(), shape.get()), COMPLEXREGION);
        // Equal to the starting region even after the resize to 70 by 70: the shape follows the
        // character, not the window's size.
        EXPECT_TRUE(EqualRgn(shape.get(), designed.get()));
    }
}

// ---- the credits scroller --------------------------------------------------------------------

// A window holding one scroller of the About box's size.
class Scroller : public testing::Test {
public:
    // The host's client area is exactly the scroller's 372 by 209, so the scroller fills it.
    win::Form host{{.className = "TScrollerHost",
                    .name = "host",
                    .caption = "Scroller",
                    .clientWidth = 372,
                    .clientHeight = 209}};
    // Held by pointer so a test can destroy the scroller while it runs, and TearDown can end it
    // before the host.
    std::unique_ptr<CreditsScroller> credits = std::make_unique<CreditsScroller>(
        host, win::ControlDescription{.name = "Credits", .bounds = {0, 0, 372, 209}});
    const std::vector<std::string> lines = formatCredits(designCreditsLines(), "2.0.0.1", "C");

    void SetUp() override {
        ASSERT_EQ(CreditsScroller::runningTimerThreads(), 0);
        // Placed at 100, 100 on the screen with its size unchanged.
        host.setScreenBounds({100, 100, host.bounds().width, host.bounds().height});
        credits->setVisible(true);
        // The lines are set while inactive; position and drawing only start with setActive(true)
        // in each test.
        credits->setLines(lines);
        host.show();
        test::pumpMessagesFor(30);
    }
    void TearDown() override {
        // The scroller is destroyed before the count is checked, and before the host it lives on.
        credits.reset();
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
    }
    std::vector<std::uint32_t> panelPixels() {
        // Reads the scroller's window as it is on screen, which is what the timer thread draws.
        win::WindowDC dc(credits->handle());
        return pixelsOf(dc.get(), 0, 0, 372, 209);
    }
};

TEST_F(Scroller, MeasuresItsLinesAndItsTextArea) {
    credits->setActive(true);
    // Bold italic Arial 13 pixels high, measured on the screen DC to predict the scroller's line
    // height.
    win::Font font(CreateFontA(-13, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, "Arial"));
    win::WindowDC screen(nullptr);
    win::SelectGuard selectFont(screen.get(), font.get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.get(), &metrics);
    // One pixel more than the font's height and external leading, e.g. 16 + 0 + 1 = 17.
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 1;
    EXPECT_EQ(credits->lineHeight(), lineHeight);
    // The text area leaves a 3-pixel margin on each side: 372 - 6 = 366 wide and 209 - 6 = 203
    // high.
    EXPECT_EQ(credits->textArea(), (credits::Area{3, 3, 366, 203}));
    // The text area's height plus eight line heights; with 17-pixel lines that is 203 + 136 = 339.
    EXPECT_EQ(credits->scrollRange(), 203 + 8 * lineHeight);
}

TEST_F(Scroller, RollsAndDrawsOnItsOwnThreadWhileTheUserInterfaceThreadWaits) {
    const auto background = rgb(CreditsScroller::kBackground);
    credits->setActive(true);
    // Activating starts exactly one timer thread.
    EXPECT_EQ(CreditsScroller::runningTimerThreads(), 1);
    // No message is handled from here on: whatever moves, the timer thread moved.
    ASSERT_TRUE(becomesTrueWithoutMessages([&] { return credits->position() > 60; }));
    bool textShown = becomesTrueWithoutMessages([&] {
        const auto pixels = panelPixels();
        return std::ranges::count_if(
                   pixels, [&](std::uint32_t p) { return (p & 0xFFFFFF) < 0x404040; }) > 20;
    });
    EXPECT_TRUE(textShown) << "no dark letters appeared on the panel";
    const auto pixels = panelPixels();
    // The margin around the text area keeps the background.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {371, 0}, {0, 208}, {371, 208}, {1, 100}, {370, 100}}) {
        // Row-major index into the top-down pixels, e.g. (371, 208) is 208 * 372 + 371 = 77747,
        // the last pixel.
        EXPECT_EQ(pixels[static_cast<std::size_t>(y) * 372 + x] & 0xFFFFFF, background)
            << x << "," << y;
    }

    credits->setActive(false);
    // Deactivating ends the thread before setActive returns and puts the position back to 0.
    EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
    EXPECT_EQ(credits->position(), 0);
    // Pumped so the panel repaints; after that no pixel may differ from the background.
    test::pumpMessagesFor(30);
    const auto plain = panelPixels();
    EXPECT_TRUE(std::ranges::all_of(plain, [&](std::uint32_t p) {
        return (p & 0xFFFFFF) == background;
    })) << "a deactivated scroller still shows text";
}

TEST_F(Scroller, SwitchingOnAndOffAgainAndAgainLeavesNoThread) {
    // 40 rounds mixing the calls: refresh when i is a multiple of 3, new lines on multiples of 5
    // (the short list for 0, 10, 20, 30, the full credits for 5, 15, 25, 35), and a pause on
    // multiples of 7.
    for (int i = 0; i < 40; ++i) {
        credits->setActive(true);
        if (i % 3 == 0) credits->refresh();  // paint while the timer thread draws
        if (i % 5 == 0) credits->setLines(i % 2 ? lines : std::vector<std::string>{"", "Only"});
        // The pause gives the timer thread time to tick and draw before it is stopped.
        if (i % 7 == 0) Sleep(20);
        credits->setActive(false);
        // ASSERT ends the test at the first round that leaves a thread behind.
        ASSERT_EQ(CreditsScroller::runningTimerThreads(), 0);
    }
}

TEST_F(Scroller, DestroyingAnActiveScrollerEndsItsThread) {
    credits->setActive(true);
    ASSERT_EQ(CreditsScroller::runningTimerThreads(), 1);
    // Destroyed while active, without setActive(false) first.
    credits.reset();
    EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
}

TEST_F(Scroller, MainWindowPowerSwitchRunsTheCredits) {
    test::FreshSettingsFile settings;
    {
        test::RunningProgram program;
        fmKestrelPrintScreen->ShowCapture();
        // Each click toggles the main window's credits: on, off, then on again.
        SendMessageA(fmKestrelPrintScreen->buMonitorPower.handle(), BM_CLICK, 0, 0);
        EXPECT_TRUE(fmKestrelPrintScreen->Credits.active());
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 1);
        SendMessageA(fmKestrelPrintScreen->buMonitorPower.handle(), BM_CLICK, 0, 0);
        EXPECT_FALSE(fmKestrelPrintScreen->Credits.active());
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
        // Left running, it stops with the program.
        SendMessageA(fmKestrelPrintScreen->buMonitorPower.handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 1);
    }
    // Leaving the block ends the program, and with it the scroller left running.
    EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
}

// ---- the About box ---------------------------------------------------------------------------

using AboutBox = Program;

TfmAboutBox* openBox(HWND window) {
    // Maps the window handle back to its object; the result is null when the window is not an
    // About box.
    return dynamic_cast<TfmAboutBox*>(win::Window::fromHandle(window));
}

TEST_F(AboutBox, EveryWayOfClosingStopsTheCredits) {
    struct Case {
        const char* how;
        std::function<void(TfmAboutBox&)> close;
        // The modal result each way of closing must give: OK, the power button and Enter give
        // IDOK, Escape and the close box IDCANCEL.
        int result;
    } cases[] = {
        {"OK", [](TfmAboutBox& b) { PostMessageA(b.OKButton.handle(), BM_CLICK, 0, 0); }, IDOK},
        {"power button",
         [](TfmAboutBox& b) { PostMessageA(b.buMonitorPower.handle(), BM_CLICK, 0, 0); }, IDOK},
        {"Enter", [](TfmAboutBox&) { PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
        {"Escape", [](TfmAboutBox&) { PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); },
         IDCANCEL},
        {"close box", [](TfmAboutBox& b) { PostMessageA(b.handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool seen = false;
        // The checks run once the box's window appears during showModal below; seen confirms they
        // ran.
        test::whenWindowAppears("TfmAboutBox", "About", [&](HWND window) {
            TfmAboutBox* box = openBox(window);
            ASSERT_TRUE(box);
            seen = true;
            EXPECT_EQ(GetWindow(window, GW_OWNER), main->handle());
            // The box shows the same credit lines as the main window.
            EXPECT_EQ(box->Credits.lines(), main->Credits.lines());
            EXPECT_TRUE(box->Credits.active());
            // One thread only: the box's own scroller runs while the main window's stays off.
            EXPECT_EQ(CreditsScroller::runningTimerThreads(), 1);
            // The ways of closing post their messages, so the modal loop handles them after this
            // callback returns.
            c.close(*box);
        });
        // Built with the main window as owner and the main window's credit lines.
        TfmAboutBox box(main->handle(), main->Credits.lines());
        EXPECT_EQ(box.showModal(), c.result);
        EXPECT_TRUE(seen);
        // Whatever way it closed, the box's scroller thread has ended by the time showModal
        // returns.
        EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
    }
}

TEST_F(AboutBox, HelpAboutOpensTheBoxAndDestroysItAfterwards) {
    bool seen = false;
    test::whenWindowAppears("TfmAboutBox", "About", [&](HWND window) {
        seen = true;
        TfmAboutBox* box = openBox(window);
        ASSERT_TRUE(box);
        // The credits of the main window, formatted from this program's version information.
        EXPECT_EQ(box->Credits.lines(),
                  formatCredits(designCreditsLines(), main->ExeInfo.FileVersion,
                                main->ExeInfo.LegalCopyright));
        EXPECT_EQ(box->Credits.clientWidth(), 372);
        EXPECT_EQ(box->Credits.clientHeight(), 209);
        EXPECT_EQ(box->clientWidth(), 435);
        EXPECT_EQ(box->clientHeight(), 293);
        EXPECT_EQ(box->lbWebLink.text(), kMakerWebAddress);
        EXPECT_TRUE(GetWindowLongA(box->OKButton.handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
        // The power button is not a tab stop, so the keyboard does not reach it.
        EXPECT_FALSE(GetWindowLongA(box->buMonitorPower.handle(), GWL_STYLE) & WS_TABSTOP);
        // Posted, so the click closes the box from its modal loop once the checks are done.
        PostMessageA(box->buMonitorPower.handle(), BM_CLICK, 0, 0);
    });
    program->pressMenu("About1");
    EXPECT_TRUE(seen);
    // No About box window remains after the menu command returns.
    EXPECT_EQ(FindWindowA("TfmAboutBox", nullptr), nullptr);
    EXPECT_EQ(CreditsScroller::runningTimerThreads(), 0);
}

TEST_F(AboutBox, ALinkTheShellCannotOpenBecomesDisabledText) {
    TfmAboutBox box(main->handle(), main->Credits.lines());
    EXPECT_TRUE(box.lbWebLink.isLink());
    // Points the link at a path on a drive that the shell cannot open.
    box.lbWebLink.setAddress("Z:\\no\\such\\folder\\nothing.vantaro-none");
    // A full click, press then release, at a point inside the link's text.
    SendMessageA(box.lbWebLink.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    SendMessageA(box.lbWebLink.handle(), WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    EXPECT_FALSE(box.lbWebLink.isLink());
    EXPECT_FALSE(IsWindowEnabled(box.lbWebLink.handle())) << "a disabled link still takes clicks";
}

// ---- version and system information ----------------------------------------------------------

std::string besideTheTests(const std::string& name) {
    // The name is joined to the test program's folder without adding a separator.
    return win::Application::exeDirectory() + name;
}

TEST(ExeInfo, ReadsTheProgramsOwnVersionResource) {
    TExeInfo info;
    // The program two folders above the tests' own folder.
    info.ReadVersionInfo(besideTheTests("..\\..\\VantaroPrintScreen.exe"));
    EXPECT_EQ(info.CompanyName, "Vantaro Software");
    EXPECT_EQ(info.FileDescription, "Vantaro Print Screen");
    EXPECT_EQ(info.FileVersion, VPS_FILE_VERSION_TEXT);
    EXPECT_EQ(info.InternalName, "VantaroPrintScreen");
    EXPECT_EQ(info.LegalCopyright, "Copyright (C) 2026 Vantaro Software. MIT License");
    EXPECT_EQ(info.LegalTradeMark, "Vantaro is a trademark of Vantaro Software");
    EXPECT_EQ(info.OriginalFileName, "VantaroPrintScreen.exe");
    EXPECT_EQ(info.ProductName, "Vantaro Print Screen");
    EXPECT_EQ(info.ProductVersion, VPS_FILE_VERSION_TEXT);
    EXPECT_EQ(info.Comments, "Print Screen key: print, save, copy or mail the screen");
}

// Fixes the order in which the cases below list their expected strings.
std::vector<std::string> allStrings(const TExeInfo& i) {
    return {i.CompanyName,    i.FileDescription,  i.FileVersion, i.InternalName,   i.LegalCopyright,
            i.LegalTradeMark, i.OriginalFileName, i.ProductName, i.ProductVersion, i.Comments};
}

TEST(ExeInfo, WithoutAVersionResourceEveryStringReadsUpdatedAtRunTime) {
    // The test program carries no version resource, and neither does a file that is not there.
    TExeInfo info;
    // Every one of the ten strings keeps this text until a version resource is read.
    const std::vector<std::string> notRead(10, "Updated at run-time");
    EXPECT_EQ(allStrings(info), notRead);
    // Reading a file that does not exist leaves every string as it was.
    info.ReadVersionInfo(besideTheTests("NoSuchFile.dll"));
    EXPECT_EQ(allStrings(info), notRead);
    // The credits show the unread text in place of a version.
    EXPECT_EQ(formatCredits(designCreditsLines(), info.FileVersion, info.LegalCopyright)[2],
              "Updated at run-time");
}

// Where a version resource is read, a string it lacks reads empty rather than keeping the run-time
// text.
TEST(ExeInfo, StringTablesWithAndWithoutATranslationTable) {
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    } cases[] = {
        {"VersionNoTranslationLatin1.dll",
         {"Latin Company", "Latin Description", "3.1.4.1", "Latin Internal", "Latin Copyright",
          "Latin Trade Marks", "Latin.dll", "Latin Product", "3.1", "Latin Comments"}},
        {"VersionNoTranslationUnicode.dll",
         {"Unicode Company", "", "3.1.4.1", "", "Unicode Copyright", "", "", "", "", ""}},
        {"VersionGermanWithSomeEntries.dll",
         {"Deutsche Firma", "", "3.1.4.1", "", "Urheberrecht", "", "", "", "", ""}},
        {"VersionTranslationToMissingTable.dll", std::vector<std::string>(10, "")},
        {"VersionNoStringTables.dll", std::vector<std::string>(10, "")},
        // Read as UTF-16 and kept as UTF-8, whatever the user's code page.
        {"VersionUnicodeNames.dll",
         {reinterpret_cast<const char*>(
              u8"\u041e\u041e\u041e \u00ab\u041a\u0430\u0434\u0440\u00bb"),
          "", "3.1.4.1", "", reinterpret_cast<const char*>(u8"\u00a9 \u5199\u771f \U0001F4F7"), "",
          "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TExeInfo info;
        info.ReadVersionInfo(besideTheTests(c.file));
        EXPECT_EQ(allStrings(info), c.expected);
    }
}

TEST(ExeInfo, SystemAnswers) {
    TExeInfo info;
    char name[64] = {};
    // In: the buffer's size in characters; out: the length of the name written.
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));
    EXPECT_EQ(info.ComputerName(), name);
    // Windows limits the computer name to 15 characters.
    EXPECT_LE(info.ComputerName().size(), 15u);
    // Wine reports a Windows later than XP.
    EXPECT_EQ(info.OSName(), "Unknown");
    // Compared without regard to case, trailing backslash included.
    EXPECT_EQ(lstrcmpiA(info.WindowsDir().c_str(), "C:\\windows\\"), 0) << info.WindowsDir();
    EXPECT_EQ(lstrcmpiA(info.SystemDir().c_str(), "C:\\windows\\system32\\"), 0)
        << info.SystemDir();
    const std::string temp = info.TempDir();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    // The temporary folder exists and is a directory.
    EXPECT_TRUE(GetFileAttributesA(temp.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ExeInfo, ComputedPropertiesIgnoreWhatIsWrittenToThem) {
    TExeInfo info;
    // The same version the Version property below reads as 1.1.0.0.
    EXPECT_EQ(TExeInfo::ComponentVersion(), 0x01010000u);
    // The expected values are read before any write, so they show what the properties compute.
    const std::pair<const char*, std::string> computed[] = {
        {"Version", "1.1.0.0"},
        {"OSName", info.OSName()},
        {"WindowsDir", info.WindowsDir()},
        {"SystemDir", info.SystemDir()},
        {"TempDir", info.TempDir()},
    };
    for (const auto& [name, value] : computed) {
        SCOPED_TRACE(name);
        auto property = info.property(name);
        ASSERT_TRUE(property);
        // Each computed property ignores this write and keeps reporting its computed value.
        property->setText("9.9.9.9");
        EXPECT_EQ(property->getText(), value);
    }
    auto fileVersion = info.property("FileVersion");
    ASSERT_TRUE(fileVersion);
    // A plain string property, unlike the computed ones, writes through to its field.
    fileVersion->setText("2.0.0.1");
    EXPECT_EQ(info.FileVersion, "2.0.0.1");
    // An unknown name yields an empty result rather than a property.
    EXPECT_FALSE(info.property("NoSuchProperty"));
}

TEST(ExeInfo, AComputerNameLongerThanWindowsAllowsIsRefusedWhole) {
    TExeInfo info;
    const std::string before = info.ComputerName();
    // Sixteen characters, one past Windows' limit, so the name is refused.
    EXPECT_THROW(info.ChangeComputerName("SIXTEEN-CHARS-XY"), std::invalid_argument);
    // Through the property too, a name past the limit is refused by throwing.
    EXPECT_THROW(info.property("ComputerName")->setText(std::string(300, 'N')),
                 std::invalid_argument);
    // A refused name is not cut short: the name stays as it was.
    EXPECT_EQ(info.ComputerName(), before);
}

}  // namespace
}  // namespace vps
