#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/PinPlacement.h"

namespace vps::pin {
namespace {

constexpr std::int32_t kGrip = 48;
// A 1920 x 1080 primary monitor with the taskbar along its bottom.
constexpr ExclusiveRect kPrimaryWork{0, 0, 1920, 1040};
// A 1280 x 1024 monitor left of it, so its coordinates are negative.
constexpr ExclusiveRect kLeftWork{-1280, 0, 0, 1024};

// How much of `shown` lies on `area`, per axis.
Size overlap(const ShownPicture& shown, const ExclusiveRect& area) {
    const auto across = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0)));
    };
    return {across(shown.left, shown.left + shown.width, area.left, area.right),
            across(shown.top, shown.top + shown.height, area.top, area.bottom)};
}

// The whole screen pinned, the wheel turned up to 400 % with the pointer near the bottom-right
// corner, then Actual Size: the zoom alone leaves the picture wholly off the screen.
TEST(PinPlacement, ActualSizeAfterAZoomInTheCornerLeavesAGripOnTheScreen) {
    const Size picture{1920, 1080};
    ShownPicture shown{0, 0, 1920, 1080};
    const ExclusiveRect work[] = {kPrimaryWork};
    for (int percent = 100; percent < kMaxZoom;) {
        percent = zoomStep(percent, 1);
        shown = keptReachable(zoomAround(shown, picture, percent, {1900, 1060}), work, kGrip);
    }
    EXPECT_EQ(shown.width, 7680);
    const ShownPicture actual = zoomAround(shown, picture, kActualSize, {shown.left, shown.top});
    ASSERT_EQ(overlap(actual, kPrimaryWork).width, 0) << "the zoom alone no longer loses the pin";
    const ShownPicture kept = keptReachable(actual, work, kGrip);
    // The shortest move that brings a grip's worth back: into the top-left corner.
    EXPECT_EQ(kept, (ShownPicture{kGrip - 1920, kGrip - 1080, 1920, 1080}));
    EXPECT_EQ(overlap(kept, kPrimaryWork).width, kGrip);
    EXPECT_EQ(overlap(kept, kPrimaryWork).height, kGrip);
}

TEST(PinPlacement, APinIsMovedTheLeastOntoTheNearestMonitor) {
    const ExclusiveRect work[] = {kPrimaryWork, kLeftWork};
    struct Case {
        const char* what;
        ShownPicture shown;
        ShownPicture expected;
    } cases[] = {
        {"wholly on the left monitor: stays", {-900, 300, 400, 200}, {-900, 300, 400, 200}},
        {"astride both monitors: stays", {-100, 300, 400, 200}, {-100, 300, 400, 200}},
        {"a grip's worth left on the right edge: stays", {1920 - kGrip, 300, 400, 200},
         {1920 - kGrip, 300, 400, 200}},
        {"less than a grip on the right edge: pulled in", {1900, 300, 400, 200},
         {1920 - kGrip, 300, 400, 200}},
        {"far left of the left monitor: onto it, not onto the primary", {-5000, 300, 400, 200},
         {-1280 + kGrip - 400, 300, 400, 200}},
        {"below the shorter left monitor: up onto it", {-600, 1100, 200, 100},
         {-600, 1024 - kGrip, 200, 100}},
        {"above both: down onto the primary", {500, -3000, 400, 200}, {500, kGrip - 200, 400, 200}},
        {"smaller than a grip: wholly on", {2000, 500, 20, 10}, {1900, 500, 20, 10}},
        {"the taskbar's strip is no place to hold it", {300, 1060, 400, 200},
         {300, 1040 - kGrip, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keptReachable(c.shown, work, kGrip), c.expected);
    }
}

TEST(PinPlacement, WithoutAnyWorkAreaThePinStaysWhereItIs) {
    const ShownPicture shown{-5700, -3200, 1920, 1080};
    EXPECT_EQ(keptReachable(shown, {}, kGrip), shown);
    const ExclusiveRect empty[] = {{10, 10, 10, 10}};
    EXPECT_EQ(keptReachable(shown, empty, kGrip), shown);
}

}  // namespace
}  // namespace vps::pin
