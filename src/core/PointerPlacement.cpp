/*
 * Scales the pointer image and its hot spot from the DPI they were made for to the monitor's, then
 * places the image so the scaled hot spot falls on the pointer, counted from the captured area's
 * top-left, and clips it to the snapshot. All sums run in 64 bits and are clamped back into 32
 * bits only when stored.
 */
#include "core/PointerPlacement.h"

#include <algorithm>

#include "core/MulDiv.h"

namespace vps::pointer {

namespace {

// Saturates instead of wrapping, so a sum past the 32-bit range keeps its sign.
std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

Placement placePointer(const PointerImage& image, std::int32_t pointerX, std::int32_t pointerY,
                       std::int32_t monitorDpi, const AreaRect& captured) {
    Placement placement;
    // An image with no area returns the untouched default placement.
    if (image.width <= 0 || image.height <= 0) return placement;
    // A DPI of zero or below on either side falls back to 96, so the ratio stays defined.
    const std::int64_t numerator = monitorDpi > 0 ? monitorDpi : 96;
    const std::int64_t denominator = image.imageDpi > 0 ? image.imageDpi : 96;
    // Example: a 32-pixel image made for 96 DPI on a 144 DPI monitor becomes 48 pixels wide, and a
    // hot spot at 10 moves to 15.
    const std::int64_t width =
        std::max<std::int64_t>(1, mulDivRounded(image.width, numerator, denominator));
    const std::int64_t height =
        std::max<std::int64_t>(1, mulDivRounded(image.height, numerator, denominator));
    const std::int64_t hotX = mulDivRounded(image.hotX, numerator, denominator);
    const std::int64_t hotY = mulDivRounded(image.hotY, numerator, denominator);

    const std::int64_t left = std::int64_t{pointerX} - captured.Left - hotX;
    const std::int64_t top = std::int64_t{pointerY} - captured.Top - hotY;
    placement.image = {clampToInt32(left), clampToInt32(top), clampToInt32(left + width),
                       clampToInt32(top + height)};

    const std::int64_t snapshotWidth = std::max<std::int64_t>(0, captured.width());
    const std::int64_t snapshotHeight = std::max<std::int64_t>(0, captured.height());
    const std::int64_t visibleLeft = std::max<std::int64_t>(left, 0);
    const std::int64_t visibleTop = std::max<std::int64_t>(top, 0);
    const std::int64_t visibleRight = std::min<std::int64_t>(left + width, snapshotWidth);
    const std::int64_t visibleBottom = std::min<std::int64_t>(top + height, snapshotHeight);
    // Only a part of the image that overlaps the snapshot is stored; otherwise visible keeps its
    // default value.
    if (visibleRight > visibleLeft && visibleBottom > visibleTop) {
        placement.visible = {clampToInt32(visibleLeft), clampToInt32(visibleTop),
                             clampToInt32(visibleRight), clampToInt32(visibleBottom)};
    }
    return placement;
}

}  // namespace vps::pointer
