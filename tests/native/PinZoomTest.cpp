#include <gtest/gtest.h>

#include <vector>

#include "core/PinZoom.h"

namespace vps::pin {
namespace {

TEST(PinZoom, WheelStepsClimbTheLadderAndStopAtItsEnds) {
    struct Case {
        int percent, notches, expected;
    } cases[] = {
        {100, 1, 125},
        {100, -1, 75},
        {100, 0, 100},
        {100, 3, 200},
        {100, -5, 25},
        {400, 1, 400},
        {25, -1, 25},
        {300, 5, 400},
        {33, -9, 25},
        {75, 2, 125},
        // Between two steps (a value from elsewhere) the next step in the asked direction.
        {110, 1, 125},
        {110, -1, 100},
        {110, 0, 110},
        // Outside the range it is brought back first.
        {1000, 0, 400},
        {5, 0, 25},
        {1000, -1, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% by " << c.notches);
        EXPECT_EQ(zoomStep(c.percent, c.notches), c.expected);
    }
}

TEST(PinZoom, ShownLengthsRoundToThePixelAndNeverVanish) {
    EXPECT_EQ(shownLength(640, 100), 640);
    EXPECT_EQ(shownLength(640, 25), 160);
    EXPECT_EQ(shownLength(3, 33), 1);  // 0.99
    EXPECT_EQ(shownLength(1, 25), 1);  // a single pixel stays visible
    EXPECT_EQ(shownLength(5, 50), 3);  // 2.5 rounds up
    EXPECT_EQ(shownLength(7680, 400), 30720);
}

TEST(PinZoom, ThePointUnderThePointerStaysUnderIt) {
    const Size picture{200, 100};
    const ShownPicture actual{1000, 500, 200, 100};
    struct Case {
        ScreenPoint pointer;
        int percent;
        ShownPicture expected;
    } cases[] = {
        // The centre stays the centre.
        {{1100, 550}, 200, {900, 450, 400, 200}},
        {{1100, 550}, 50, {1050, 525, 100, 50}},
        // The top-left corner stays put.
        {{1000, 500}, 400, {1000, 500, 800, 400}},
        // The bottom-right corner (the pixel edge just past the last pixel) stays put.
        {{1200, 600}, 25, {1150, 575, 50, 25}},
        // On the frame, or anywhere outside, the nearest edge holds.
        {{990, 700}, 200, {1000, 400, 400, 200}},
        {{-5000, -5000}, 200, {1000, 500, 400, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "at " << c.pointer.x << "," << c.pointer.y << " to " << c.percent << "%");
        EXPECT_EQ(zoomAround(actual, picture, c.percent, c.pointer), c.expected);
    }
}

TEST(PinZoom, ZoomingInAndOutAgainComesBackToThePixel) {
    const Size picture{333, 177};
    const ShownPicture start{-1917, 41, 333, 177};
    for (int x = -1917; x <= -1917 + 333; x += 37) {
        for (int y = 41; y <= 41 + 177; y += 29) {
            SCOPED_TRACE(testing::Message() << "pointer " << x << "," << y);
            // Up the ladder from 25 % to 400 %, then down again.
            std::vector<int> percents{100};
            std::vector<ShownPicture> path{start};
            for (int i = 0; i < 5; ++i) {
                percents.push_back(zoomStep(percents.back(), -1));
                path.push_back(zoomAround(path.back(), picture, percents.back(), {x, y}));
            }
            ShownPicture at = path.back();
            std::vector<ShownPicture> up{at};
            for (int percent = percents.back(); percent < kMaxZoom;) {
                percent = zoomStep(percent, 1);
                at = zoomAround(at, picture, percent, {x, y});
                up.push_back(at);
            }
            for (int percent = kMaxZoom, i = static_cast<int>(up.size()) - 2; i >= 0; --i) {
                percent = zoomStep(percent, -1);
                at = zoomAround(at, picture, percent, {x, y});
                EXPECT_EQ(at, up[static_cast<std::size_t>(i)]) << "at " << percent << "%";
            }
        }
    }
}

}  // namespace
}  // namespace vps::pin
