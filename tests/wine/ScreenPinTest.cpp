#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "output/ScreenPin.h"
#include "win/Application.h"

namespace vps {
namespace {

// A picture no two of whose pixels are alike nearby, so a shift by one shows.
std::unique_ptr<CaptureBitmap> patterned(int width, int height) {
    auto picture = std::make_unique<CaptureBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture->row(y) + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(x * 5);
            pixel[1] = static_cast<std::uint8_t>(y * 7);
            pixel[2] = static_cast<std::uint8_t>((x * y) & 0xF8);
        }
    }
    return picture;
}

RECT windowRect(const ScreenPin& pin) {
    RECT r{};
    GetWindowRect(pin.handle(), &r);
    return r;
}

class ScreenPins : public testing::Test {
public:
    void TearDown() override {
        pins::destroyAll();
        win::Application::resumeAfterTermination();
    }
    void wheel(ScreenPin& pin, int delta, POINT at) {
        SendMessageW(pin.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
    }
};

TEST_F(ScreenPins, APinShowsThePictureWhereItWasTakenPixelForPixelInAFrame) {
    ScreenPin& pin = pins::open(patterned(40, 30), {100, 80}, {});
    test::pumpMessagesFor(300);
    const RECT r = windowRect(pin);
    const int f = ScreenPin::kFrame;
    EXPECT_EQ(r.left, 100 - f);
    EXPECT_EQ(r.top, 80 - f);
    EXPECT_EQ(r.right, 140 + f);
    EXPECT_EQ(r.bottom, 110 + f);
    // In front of everything, without a taskbar button, and belonging to no other window.
    const LONG_PTR exStyle = GetWindowLongPtrW(pin.handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(pin.handle(), GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(pin.handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);

    const auto expected = patterned(40, 30);
    CaptureBitmap screen(40, 30);
    const win::WindowDC desktop(nullptr);
    ASSERT_TRUE(BitBlt(screen.dc(), 0, 0, 40, 30, desktop.get(), 100, 80, SRCCOPY));
    GdiFlush();
    for (int y = 0; y < 30; ++y) {
        ASSERT_EQ(std::memcmp(screen.row(y), expected->row(y), 3 * 40), 0) << "row " << y;
    }
    EXPECT_EQ(GetPixel(desktop.get(), 100 - 1, 80 - 1), RGB(0, 99, 177)) << "the frame";
}

TEST_F(ScreenPins, TheWheelZoomsAroundThePointerWithinItsRange) {
    ScreenPin& pin = pins::open(patterned(200, 100), {300, 200}, {});
    wheel(pin, WHEEL_DELTA, {400, 250});
    EXPECT_EQ(pin.zoom(), 125);
    EXPECT_EQ(pin.shown(), (pin::ShownPicture{275, 187, 250, 125}));  // 62.5 rounds up
    EXPECT_EQ(windowRect(pin).left, 275 - ScreenPin::kFrame);
    EXPECT_EQ(windowRect(pin).right - windowRect(pin).left, 250 + 2 * ScreenPin::kFrame);
    // Half a notch does nothing until the other half comes.
    wheel(pin, -WHEEL_DELTA / 2, {400, 250});
    EXPECT_EQ(pin.zoom(), 125);
    wheel(pin, -WHEEL_DELTA / 2, {400, 250});
    EXPECT_EQ(pin.zoom(), 100);
    EXPECT_EQ(pin.shown(), (pin::ShownPicture{300, 200, 200, 100}));
    wheel(pin, 20 * WHEEL_DELTA, {400, 250});
    EXPECT_EQ(pin.zoom(), 400);
    wheel(pin, -40 * WHEEL_DELTA, {400, 250});
    EXPECT_EQ(pin.zoom(), 25);
    EXPECT_EQ(pin.shown().width, 50);
}

// Escape, Ctrl+C and Ctrl+S go to the window in front. A new pin takes that place at once, while
// the program is still in front from the OK that made it: once the main window has hidden,
// Windows gives the foreground back to the program the user was in, and may refuse the pin.
TEST_F(ScreenPins, ANewPinIsInFrontAtOnce) {
    for (const POINT at : {POINT{10, 10}, POINT{50, 10}}) {
        const ScreenPin& pin = pins::open(patterned(20, 20), at, {});
        EXPECT_EQ(GetForegroundWindow(), pin.handle()) << "a new pin waited for the message loop";
    }
}

TEST_F(ScreenPins, EscapeDoubleClickAndCloseAllEachCloseAndFreeThePins) {
    struct Case {
        const char* how;
        void (*close)(ScreenPin&);
    } cases[] = {
        {"Escape", [](ScreenPin& pin) { SendMessageW(pin.handle(), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"double-click",
         [](ScreenPin& pin) {
             SendMessageW(pin.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
         }},
        {"Close All", [](ScreenPin&) { pins::closeAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ScreenPin& first = pins::open(patterned(20, 20), {10, 10}, {});
        ScreenPin& second = pins::open(patterned(20, 20), {50, 10}, {});
        const HWND firstWindow = first.handle();
        const HWND secondWindow = second.handle();
        c.close(second);
        EXPECT_FALSE(IsWindowVisible(secondWindow)) << "hidden at once";
        test::pumpMessagesFor(100);
        EXPECT_FALSE(IsWindow(secondWindow));
        const bool all = std::string(c.how) == "Close All";
        EXPECT_EQ(IsWindow(firstWindow) != FALSE, !all);
        EXPECT_EQ(pins::count(), all ? 0u : 1u);
        pins::destroyAll();
    }
}

TEST_F(ScreenPins, CtrlSAsksTheProgramToSaveAndAPendingCloseWaitsForIt) {
    int saves = 0;
    PinServices services{.save = [&](HWND owner, const CaptureBitmap& picture) {
        ++saves;
        EXPECT_EQ(picture.width(), 30);
        // A Close All while the Save dialog is open must not take the pin from under it.
        pins::closeAll();
        test::pumpMessagesFor(50);
        EXPECT_TRUE(IsWindow(owner));
    }};
    ScreenPin& pin = pins::open(patterned(30, 20), {10, 10}, std::move(services));
    const HWND window = pin.handle();
    // Ctrl held as the key comes.
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(window, WM_KEYDOWN, 'S', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(saves, 1);
    test::pumpMessagesFor(100);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(pins::count(), 0u);
}

TEST_F(ScreenPins, OkWithThePinActionPinsTheAreaAndHidesTheMainWindow) {
    test::FreshSettingsFile settings;
    test::RunningProgram program;
    TfmKestrelPrintScreen& main = program.main();
    main.ShowCapture();
    main.Action.setItemIndex(5);
    main.ScreenArea.setItemIndex(3);
    main.SelectedRect = {60, 40, 99, 69};
    main.buOKClick();
    EXPECT_FALSE(main.visible());
    ASSERT_EQ(pins::count(), 1u);
    const HWND pinWindow = FindWindowW(L"TVantaroScreenPin", nullptr);
    ASSERT_NE(pinWindow, nullptr);
    RECT r{};
    GetWindowRect(pinWindow, &r);
    EXPECT_EQ(r.left, 60 - ScreenPin::kFrame);
    EXPECT_EQ(r.top, 40 - ScreenPin::kFrame);
    EXPECT_EQ(r.right - r.left, 40 + 2 * ScreenPin::kFrame);
    // The main window comes and goes; the pin stays.
    main.ShowCapture();
    main.HideCapture();
    test::pumpMessagesFor(100);
    EXPECT_TRUE(IsWindowVisible(pinWindow));
}

}  // namespace
}  // namespace vps
