#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "capture/CaptureCountdown.h"
#include "capture/PointerImage.h"
#include "core/DpiScale.h"
#include "win/Dpi.h"

namespace vps {
namespace {

constexpr COLORREF kGreen = RGB(0, 192, 0);
constexpr RECT kMarker{400, 300, 480, 380};

// The snapshot's pixel at screen (x, y) as a COLORREF (the capture is of the primary screen).
COLORREF snapshotPixel(const ScreenSnapshot& snapshot, int x, int y) {
    const std::uint32_t bgr = snapshot.pixels()[static_cast<std::size_t>(y) * snapshot.width() + x];
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

class DelayedCapture : public testing::Test {
public:
    test::FreshSettingsFile settings;

    void start(const std::string& settingsText) {
        test::FreshSettingsFile::write(test::kNoCheatSheet + settingsText);
        program.emplace();
        main = &program->main();
    }
    bool shown() const { return IsWindowVisible(main->handle()) != FALSE; }
    void show() {
        main->ShowCapture();
        test::pumpMessagesFor(50);
        ASSERT_TRUE(shown());
    }
    void pumpUntilShown(int limitMs) {
        for (int waited = 0; waited < limitMs && !shown(); waited += 20) test::pumpMessagesFor(20);
    }
    std::wstring menuText(const char* item) const {
        wchar_t text[128] = {};
        GetMenuStringW(GetMenu(main->handle()), main->MainMenu1.item(item).id(), text, 128,
                       MF_BYCOMMAND);
        return text;
    }

    std::optional<test::RunningProgram> program;
    TfmKestrelPrintScreen* main = nullptr;
};

TEST_F(DelayedCapture, TheMenuItemNamesTheStoredWaitAndItsShortcut) {
    start("[CaptureDelay]\r\nItemIndex=2\r\n");
    EXPECT_EQ(menuText("DelayedCapture1"), L"Capture &Again After 10 Seconds\tCtrl+D");
}

// A cancel brings the window back at once with the picture taken before the countdown: a
// window that opened meanwhile is not in it, and nothing of the countdown is left.
TEST_F(DelayedCapture, ACancelShowsTheOldSnapshotAgain) {
    start("[CaptureDelay]\r\nItemIndex=0\r\n");
    show();
    const COLORREF before = snapshotPixel(main->Snapshot, 440, 340);
    program->pressMenu("DelayedCapture1");
    ASSERT_NE(main->Countdown, nullptr);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(IsWindowVisible(main->Countdown->handle()));
    EXPECT_FALSE(main->Snapshot.empty()) << "the snapshot went with the hide";
    const test::ColourWindow marker(kGreen, kMarker);
    main->Countdown->cancel();
    pumpUntilShown(2000);
    ASSERT_TRUE(shown());
    EXPECT_EQ(main->Countdown, nullptr);
    EXPECT_EQ(FindWindowA("TCaptureCountdown", nullptr), nullptr);
    EXPECT_EQ(snapshotPixel(main->Snapshot, 440, 340), before);
    EXPECT_NE(before, kGreen);
}

// The end of the count captures afresh and shows the window with the choices it had, even under
// the reset policy "each use", which a wake-up would apply.
TEST_F(DelayedCapture, TheEndCapturesAfreshWithTheChoicesItHad) {
    start(
        "[ResetToDefaultsAfter]\r\nItemIndex=1\r\n[Action]\r\nItemIndex=0\r\n[CaptureDelay]"
        "\r\nItemIndex=0\r\n");
    show();
    main->Action.setItemIndex(3);
    program->pressMenu("DelayedCapture1");
    ASSERT_NE(main->Countdown, nullptr);
    const test::ColourWindow marker(kGreen, kMarker);
    main->Countdown->captureNow();
    EXPECT_FALSE(IsWindowVisible(main->Countdown->handle()))
        << "still on the screen as the snapshot is taken";
    pumpUntilShown(3000);
    ASSERT_TRUE(shown());
    EXPECT_EQ(main->Countdown, nullptr);
    EXPECT_EQ(snapshotPixel(main->Snapshot, 440, 340), kGreen);
    EXPECT_EQ(main->Action.itemIndex(), 3);
}

constexpr UINT kEnded = WM_APP + 5;
// The outcomes the countdown's owner was told, in order.
std::vector<WPARAM> toldOutcomes;

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kEnded) toldOutcomes.push_back(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden window that notes what the countdown tells it.
HWND makeCountdownOwner() {
    static const ATOM registered = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = ownerProc;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "VpsTestCountdownOwner";
        return RegisterClassA(&description);
    }();
    if (!registered) return nullptr;
    return CreateWindowExA(0, "VpsTestCountdownOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// The countdown posts one message when it ends, holds Escape only while it counts, and keeps no
// timer afterwards; the whole count is a second here.
TEST(CaptureCountdown, CountsThenHidesThenTellsItsOwnerOnce) {
    HWND owner = makeCountdownOwner();
    ASSERT_NE(owner, nullptr);
    toldOutcomes.clear();
    HWND excluded = nullptr;
    CaptureCountdown::excludeFromCapture = [&](HWND window) { excluded = window; };
    {
        CaptureCountdown countdown(owner, kEnded, 1);
        const ULONGLONG started = GetTickCount64();
        countdown.start();
        EXPECT_EQ(excluded, countdown.handle());
        EXPECT_TRUE(IsWindowVisible(countdown.handle()));
        EXPECT_EQ(countdown.text(), "Capture in 1");
        EXPECT_FALSE(RegisterHotKey(owner, 1, 0, VK_ESCAPE))
            << "Escape is not held during the count";
        while (toldOutcomes.empty() && GetTickCount64() - started < 5000) test::pumpMessagesFor(10);
        const ULONGLONG took = GetTickCount64() - started;
        ASSERT_EQ(toldOutcomes.size(), 1u);
        EXPECT_EQ(toldOutcomes[0], static_cast<WPARAM>(CaptureCountdown::Outcome::Capture));
        EXPECT_GE(took, 1000u) << "ended early";
        EXPECT_FALSE(IsWindowVisible(countdown.handle()));
        EXPECT_FALSE(KillTimer(countdown.handle(), 1)) << "a timer outlived the count";
        EXPECT_TRUE(RegisterHotKey(owner, 1, 0, VK_ESCAPE)) << "Escape still held after the count";
        UnregisterHotKey(owner, 1);
        // Neither time nor a late cancel tells the owner again.
        test::pumpMessagesFor(300);
        countdown.cancel();
        test::pumpMessagesFor(50);
        EXPECT_EQ(toldOutcomes.size(), 1u) << "told twice";
    }
    CaptureCountdown::excludeFromCapture = nullptr;
    DestroyWindow(owner);
}

// The countdown is made on the primary monitor and shows on the pointer's, whose scaling may
// differ: there the window and its digits take that monitor's size. Run at every screen DPI, the
// pointer's monitor plays another one.
TEST(HighDpiCountdown, TheWindowAndItsDigitsAreSizedForTheMonitorItShowsOn) {
    HWND owner = makeCountdownOwner();
    ASSERT_NE(owner, nullptr);
    const int screenDpi = win::systemDpi();
    const int pointerMonitorDpi = screenDpi == 96 ? 192 : 96;
    CaptureCountdown::excludeFromCapture = [](HWND) {};
    CaptureCountdown::dpiAtPoint = [&](POINT) { return pointerMonitorDpi; };
    const win::ScopeExit restored([&] {
        CaptureCountdown::excludeFromCapture = nullptr;
        CaptureCountdown::dpiAtPoint = nullptr;
        DestroyWindow(owner);
    });
    CaptureCountdown countdown(owner, kEnded, 5);
    countdown.start();
    LOGFONTA digits{};
    ASSERT_TRUE(GetObjectA(countdown.numberFont(), sizeof digits, &digits));
    EXPECT_EQ(std::abs(digits.lfHeight), dpi::scale(40, pointerMonitorDpi));
    EXPECT_EQ(countdown.clientWidth(), dpi::scale(150, pointerMonitorDpi));
    EXPECT_EQ(countdown.clientHeight(), dpi::scale(64, pointerMonitorDpi));
    countdown.cancel();
}

// The pointer's image lands with its hot spot on the pointer: the arrow's tip is its hot spot,
// so the pixels up and left of it stay as they were.
TEST(PointerImage, TheArrowsTipIsOnThePointer) {
    SetCursor(LoadCursorW(nullptr, win::systemResource(IDC_ARROW)));
    SetCursorPos(200, 150);
    test::pumpMessagesFor(50);
    CURSORINFO shown{};
    shown.cbSize = sizeof shown;
    ASSERT_TRUE(GetCursorInfo(&shown));
    ScreenSnapshot snapshot;
    snapshot.resize(400, 300);
    const RECT all{0, 0, 400, 300};
    win::Brush grey(CreateSolidBrush(RGB(128, 128, 128)));
    FillRect(snapshot.dc(), &all, grey.get());
    drawPointer(snapshot, {0, 0, 399, 299});
    EXPECT_NE(snapshotPixel(snapshot, shown.ptScreenPos.x, shown.ptScreenPos.y),
              RGB(128, 128, 128));
    EXPECT_EQ(snapshotPixel(snapshot, shown.ptScreenPos.x - 1, shown.ptScreenPos.y - 1),
              RGB(128, 128, 128));
    // Of a capture elsewhere the pointer is no part.
    ScreenSnapshot elsewhere;
    elsewhere.resize(100, 100);
    FillRect(elsewhere.dc(), &all, grey.get());
    drawPointer(elsewhere, {500, 500, 599, 599});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_EQ(snapshotPixel(elsewhere, x, y), RGB(128, 128, 128));
    }
}

// The snapshot of a grey screen's top-left 400 x 300 with the pointer drawn in as the system
// would report it: showing `image` at (200, 150).
std::unique_ptr<ScreenSnapshot> withPointerShowing(HCURSOR image) {
    shownPointer = [image](CURSORINFO& shown) {
        shown.flags = CURSOR_SHOWING;
        shown.hCursor = image;
        shown.ptScreenPos = {200, 150};
        return true;
    };
    const win::ScopeExit restored([] { shownPointer = nullptr; });
    auto snapshot = std::make_unique<ScreenSnapshot>();
    snapshot->resize(400, 300);
    const RECT all{0, 0, 400, 300};
    win::Brush grey(CreateSolidBrush(RGB(128, 128, 128)));
    FillRect(snapshot->dc(), &all, grey.get());
    drawPointer(*snapshot, {0, 0, 399, 299});
    GdiFlush();
    return snapshot;
}

bool samePixels(const ScreenSnapshot& a, const ScreenSnapshot& b) {
    const std::size_t count = static_cast<std::size_t>(a.width()) * a.height();
    return std::equal(a.pixels(), a.pixels() + count, b.pixels());
}

// Over another program's window the pointer shows that program's image, which Wine refuses to
// hand to this one: the picture then holds the standard arrow at the pointer's place, not
// nothing. An image that can be read is still drawn as itself.
TEST(PointerImage, AnImageThatCannotBeReadIsDrawnAsTheStandardArrow) {
    const auto arrow = withPointerShowing(LoadCursorW(nullptr, win::systemResource(IDC_ARROW)));
    ASSERT_NE(snapshotPixel(*arrow, 200, 150), RGB(128, 128, 128)) << "no arrow drawn at all";
    // A handle no image of this process answers to, as another process's pointer is here.
    const auto unreadable = withPointerShowing(reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(0xDEAD0)));
    EXPECT_TRUE(samePixels(*unreadable, *arrow)) << "not the standard arrow";
    const auto beam = withPointerShowing(LoadCursorW(nullptr, win::systemResource(IDC_IBEAM)));
    EXPECT_FALSE(samePixels(*beam, *arrow)) << "a readable image was replaced";
}

}  // namespace
}  // namespace vps
