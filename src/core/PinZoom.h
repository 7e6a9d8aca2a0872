#pragma once

#include <cstdint>

#include "core/AreaRect.h"

// How a picture pinned on the screen zooms: the steps the mouse wheel goes through and where the
// picture lands so the point under the pointer stays under it.
namespace vps::pin {

inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 400;
inline constexpr int kActualSize = 100;

// The place a pinned picture takes on the screen, in pixels, its frame left out.
struct ShownPicture {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(const ShownPicture&, const ShownPicture&) = default;
};

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The percentage `notches` wheel steps away from `percent` (positive zooms in), on the ladder
// 25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400. A value between two steps moves to the
// next step in the asked direction; the result never leaves 25..400.
int zoomStep(int percent, int notches);

// A length of the picture shown at `percent`: rounded to the nearest pixel, never less than one.
std::int32_t shownLength(std::int32_t length, int percent);

// The picture of `picture` size, shown as `shown`, zoomed to `newPercent` so that the picture's
// point under `pointer` stays under it. A pointer beyond the picture (on its frame) holds the
// nearest edge. Zooming in and then out again around the same point puts the picture back
// exactly where it was.
ShownPicture zoomAround(const ShownPicture& shown, Size picture, int newPercent,
                        ScreenPoint pointer);

}  // namespace vps::pin
