/*
 * Checks placePointer, which puts a pointer image into a snapshot. It scales the image and its hot
 * spot from the image's DPI to the monitor's, sets the hot spot on the pointer position, and
 * returns the image rectangle relative to the captured area. It also returns the part of that
 * rectangle lying inside the area, and drawn() tells whether that part is non-empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PointerPlacement.h"

namespace vps::pointer {
namespace {

// Prints a rectangle as left,top-right,bottom so a failing case shows all four edges at once.
std::string text(const ExclusiveRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// A 32 x 32 arrow whose hot spot is its tip, and a cross of the same size with the hot spot in
// its middle.
constexpr PointerImage kArrow{32, 32, 0, 0, 96};
constexpr PointerImage kCross{32, 32, 15, 15, 96};
// The captured areas give their last pixel as right and bottom, so 1023 and 767 here clip at 1024
// and 768 in the results, as the cut cases show.
constexpr AreaRect kPrimary{0, 0, 1023, 767};
// A monitor left of the primary one: negative screen coordinates.
constexpr AreaRect kLeftMonitor{-1280, 0, -1, 1023};

// At 144 DPI the 32-pixel cross grows by 1.5 to 48 and its hot spot from 15 to 23, so 100 - 23 =
// 77 and 77 + 48 = 125. On the left monitor, -1000 lies 280 past its left edge of -1280. A
// one-pixel image scaled by 96/400 stays one pixel wide.
TEST(PointerPlacement, HotSpotScalingAndClippingAtTheSnapshotsEdges) {
    const struct {
        const char* what;
        PointerImage image;
        std::int32_t x, y, dpi;
        AreaRect captured;
        const char* placed;
        const char* visible;
    } cases[] = {
        {"arrow: its tip on the pointer", kArrow, 100, 200, 96, kPrimary, "100,200-132,232",
         "100,200-132,232"},
        {"cross: its middle on the pointer", kCross, 100, 200, 96, kPrimary, "85,185-117,217",
         "85,185-117,217"},
        {"at 150 %: the image and the hot spot grow", kCross, 100, 200, 144, kPrimary,
         "77,177-125,225", "77,177-125,225"},
        {"at 200 %", kArrow, 10, 10, 192, kPrimary, "10,10-74,74", "10,10-74,74"},
        {"an image made for 144 DPI on a 96-DPI monitor shrinks",
         {48, 48, 24, 24, 144},
         50,
         50,
         96,
         kPrimary,
         "34,34-66,66",
         "34,34-66,66"},
        {"cut at the right and bottom edges", kArrow, 1010, 760, 96, kPrimary, "1010,760-1042,792",
         "1010,760-1024,768"},
        {"cut at the left and top edges", kCross, 5, 3, 96, kPrimary, "-10,-12-22,20", "0,0-22,20"},
        {"on the last pixel", kArrow, 1023, 767, 96, kPrimary, "1023,767-1055,799",
         "1023,767-1024,768"},
        {"wholly off the snapshot: nothing drawn", kArrow, 1024, 100, 96, kPrimary,
         "1024,100-1056,132", "0,0-0,0"},
        {"left of the snapshot, its last column just outside", kArrow, -32, 100, 96, kPrimary,
         "-32,100-0,132", "0,0-0,0"},
        {"a monitor at negative coordinates", kArrow, -1000, 40, 96, kLeftMonitor, "280,40-312,72",
         "280,40-312,72"},
        {"a one-pixel image at a DPI that would round it away",
         {1, 1, 0, 0, 400},
         7,
         7,
         96,
         kPrimary,
         "7,7-8,8",
         "7,7-8,8"},
        {"no image", {0, 0, 0, 0, 96}, 7, 7, 96, kPrimary, "0,0-0,0", "0,0-0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Placement placement = placePointer(c.image, c.x, c.y, c.dpi, c.captured);
        EXPECT_EQ(text(placement.image), c.placed);
        EXPECT_EQ(text(placement.visible), c.visible);
        // drawn() must agree with the visible rectangle, including the arrow at -32 whose last
        // column ends exactly at the area's left edge.
        EXPECT_EQ(placement.drawn(), std::string(c.visible) != "0,0-0,0");
    }
}

// Far-off coordinates never overflow into a placement inside the snapshot.
TEST(PointerPlacement, ExtremeCoordinatesStayOutside) {
    // Sizes and hot spots at INT32_MAX, and positions at either end of the range, must not wrap
    // around into the snapshot.
    const PointerImage huge{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 1};
    EXPECT_FALSE(placePointer(huge, INT32_MIN, INT32_MIN, 192, kPrimary).drawn());
    EXPECT_FALSE(placePointer(kArrow, INT32_MAX, INT32_MAX, 96, kPrimary).drawn());
    EXPECT_FALSE(placePointer(kArrow, INT32_MIN, INT32_MIN, 96, kPrimary).drawn());
}

}  // namespace
}  // namespace vps::pointer
