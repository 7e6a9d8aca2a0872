/*
 * Tests the animated outline drawn on the main window's miniature picture. They cover where one
 * step puts black and white dots for a given value of the shared Phase, how Phase advances and
 * wraps, and that starting draws a frame at once. They also cover that steps keep running inside
 * nested message loops, that stopping does not block, and that the miniature follows the chosen
 * screen area. Before each test the fixture paints the window's ExampleImage grey. stepFrom sets
 * the outline's rectangle, target image and Phase directly, and runs one step without starting the
 * animation.
 */
#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "capture/uAnimatedRectangle.h"
#include "win/MessageDialog.h"

namespace vps {
namespace {

// Mid grey, so that a pixel the outline never touches differs from both of its dot colours.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Timer callback that closes the message box by posting WM_CLOSE, which the box's own modal loop
// then handles.
void CALLBACK closeBoxLater(HWND box, UINT, UINT_PTR, DWORD) { PostMessageA(box, WM_CLOSE, 0, 0); }

class Outline : public testing::Test {
public:
    test::FreshSettingsFile settings;
    test::RunningProgram program;
    // Members are initialised in declaration order, so program has started before these references
    // to its windows are taken.
    TfmAnimatedRectangle& outline = *fmAnimatedRectangle;
    win::Image& image = fmKestrelPrintScreen->ExampleImage;

    void SetUp() override {
        // A grey picture, so a pixel the outline never touches is told apart from white and black.
        win::Bitmap picture(40, 20);
        win::Brush grey(CreateSolidBrush(kGrey));
        const RECT all{0, 0, 40, 20};
        FillRect(picture.dc(), &all, grey.get());
        image.setPicture(std::move(picture));
    }
    // Reads from the image's picture DC, which is what the outline draws into.
    COLORREF pixel(int x, int y) { return GetPixel(image.picture().dc(), x, y); }
    // One step of an outline around `rect` on the grey picture, from `phase`.
    void stepFrom(int phase, const OutlineRectangle& rect) {
        outline.OutlineRect = rect;
        outline.TargetImage = &image;
        // Phase is shared with the outline; each step reads it and advances it.
        Phase = phase;
        outline.OutlineStep();
    }
};

TEST_F(Outline, DotsStandWhereTheCoordinateLeavesThePhase) {
    // Starting from phase 2, the step leaves Phase at 3.
    stepFrom(2, {0, 0, 20, 10});
    ASSERT_EQ(Phase, 3);
    for (int x = 0; x < 20; ++x) {
        // On a horizontal edge a dot is black where x mod 10 equals the new phase: 3 and 13 for x
        // from 0 to 19. Every other pixel on the edge is white.
        const COLORREF expected = (x == 3 || x == 13) ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(pixel(x, 0), expected) << "top, x = " << x;
        // The right and bottom coordinates (20 and 10) lie on the outline itself.
        EXPECT_EQ(pixel(x, 10), expected) << "bottom, x = " << x;
    }
    for (int y = 0; y < 10; ++y) {
        const COLORREF expected = y == 3 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(pixel(20, y), expected) << "right, y = " << y;
        EXPECT_EQ(pixel(0, y), expected) << "left, y = " << y;
    }
    // The corner at (right, bottom) is never drawn, and neither is the inside of the rectangle.
    EXPECT_EQ(pixel(20, 10), kGrey);  // the far corner is never drawn
    EXPECT_EQ(pixel(10, 5), kGrey);
}

TEST_F(Outline, PhaseWrapsAfterNineAndAnEmptyRectangleDrawsNothing) {
    // From 9 a step wraps Phase to 0, and a rectangle with no size leaves even (0,0) grey.
    stepFrom(9, {0, 0, 0, 0});
    EXPECT_EQ(Phase, 0);
    EXPECT_EQ(pixel(0, 0), kGrey);
}

TEST_F(Outline, TheFirstFrameIsDrawnBeforeStartReturnsWithPhaseOne) {
    // Starting draws a frame before returning: with Phase at 1, pixel 11 of the top edge at y = 2
    // is black (11 mod 10 = 1) and pixel 12 is white.
    outline.StartOutline({2, 2, 30, 15}, image);
    EXPECT_EQ(Phase, 1);
    EXPECT_EQ(pixel(11, 2), RGB(0, 0, 0));
    EXPECT_EQ(pixel(12, 2), RGB(255, 255, 255));
    outline.StopOutline();
    EXPECT_FALSE(outline.running());
    outline.StopOutline();  // twice is harmless
}

TEST_F(Outline, StepsRunInEveryMessageLoopIncludingAModalBox) {
    outline.StartOutline({0, 0, 30, 15}, image);
    // Phase before the main message loop runs.
    const int before = Phase;
    test::pumpMessagesFor(400);
    EXPECT_NE(Phase, before) << "no step ran in the main loop";

    int phaseWhenShown = -1;
    int phaseWhenClosed = -1;
    // When the box appears, Phase is recorded and a 400 ms timer is set to close it. This returns
    // control to the modal loop, which must keep stepping.
    test::whenWindowAppears("TMessageForm", "Busy", [&](HWND box) {
        phaseWhenShown = Phase;
        SetTimer(box, 1, 400, closeBoxLater);
    });
    // This call blocks in the box's modal loop until the timer's WM_CLOSE ends it.
    win::showMessageDialog(nullptr, {.text = "Wait", .caption = "Busy", .buttons = {{"OK", IDOK}},
                                     .defaultResult = IDOK, .cancelResult = IDOK});
    phaseWhenClosed = Phase;
    EXPECT_NE(phaseWhenShown, phaseWhenClosed) << "no step ran while the box was open";
    outline.StopOutline();
}

TEST_F(Outline, StoppingWhileTheWorkerWaitsForAStepDoesNotDeadlock) {
    outline.StartOutline({0, 0, 30, 15}, image);
    // The pause lets the worker ask for a step. StopOutline must return even though this thread
    // never ran that step.
    Sleep(150);  // the worker has asked for a step and waits for this thread to run it
    outline.StopOutline();
    EXPECT_FALSE(outline.running());
}

TEST_F(Outline, StartingAgainLeavesExactlyOneOutline) {
    // A second start replaces the first. Phase is 1 again, the rectangle is the second one, and
    // one outline stays running.
    outline.StartOutline({0, 0, 30, 15}, image);
    outline.StartOutline({5, 5, 10, 10}, image);
    EXPECT_EQ(Phase, 1);
    EXPECT_EQ(outline.OutlineRect.left, 5);
    EXPECT_TRUE(outline.running());
    outline.StopOutline();
}

TEST_F(Outline, TheMiniatureOutlinesTheChosenArea) {
    auto& main = *fmKestrelPrintScreen;
    main.ShowCapture();
    const int w = main.ExampleImage.clientWidth();
    const int h = main.ExampleImage.clientHeight();
    ASSERT_EQ(main.ScreenArea.itemIndex(), 0);
    // All: the outermost pixels of the miniature, the far corner excepted.
    const COLORREF corner = GetPixel(main.ExampleImage.picture().dc(), 0, 0);
    // With the whole area chosen, pixel (0,0) lies on the outline, so it is a black or white dot,
    // never the picture underneath.
    EXPECT_TRUE(corner == RGB(255, 255, 255) || corner == RGB(0, 0, 0));
    EXPECT_TRUE(fmAnimatedRectangle->running());
    // The whole-area outline reaches the last column and row of the miniature.
    EXPECT_EQ(fmAnimatedRectangle->OutlineRect.right, w - 1);
    EXPECT_EQ(fmAnimatedRectangle->OutlineRect.bottom, h - 1);

    // A foreground rectangle in screen coordinates. Area button 2 must outline it, scaled to the
    // miniature's client size by ScreenToPreviewRect.
    main.ForegroundRect = {100, 50, 499, 349};
    SendMessageA(main.ScreenArea.button(2), BM_CLICK, 0, 0);
    const AreaRect expected = ScreenToPreviewRect(main.ForegroundRect, w, h);
    EXPECT_EQ(fmAnimatedRectangle->OutlineRect.left, expected.Left);
    EXPECT_EQ(fmAnimatedRectangle->OutlineRect.bottom, expected.Bottom);

    // Hiding the window stops the outline.
    main.HideCapture();
    EXPECT_FALSE(fmAnimatedRectangle->running());
}

}  // namespace
}  // namespace vps
