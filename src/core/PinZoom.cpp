/*
 * Steps a pinned picture's zoom along a fixed ladder of percentages. It sizes the shown picture
 * from the picture's own size at the new percent, and moves its corner so the point under the
 * pointer stays where it is. All scaling goes through mulDivRounded in 64 bits.
 */
#include "core/PinZoom.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/MulDiv.h"

namespace vps::pin {

namespace {

constexpr std::array<int, 12> kLadder = {25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400};

// Where a point `offset` pixels into a length of `oldLength` lands in `newLength`; in 64 bits, so
// a screen-wide picture at 400 % cannot overflow.
std::int32_t rescaled(std::int64_t offset, std::int64_t oldLength, std::int64_t newLength) {
    return static_cast<std::int32_t>(mulDivRounded(offset, newLength, oldLength));
}

std::int32_t zoomedStart(std::int32_t start, std::int32_t oldLength, std::int32_t newLength,
                         std::int32_t at) {
    // The picture's point nearest to `at` stays where it is.
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{at} - start, 0, oldLength);
    // A pointer off the picture is first clamped to its nearest edge. With start 100, old width
    // 200, new width 400 and pointer at 150, offset 50 becomes 100, so the start is 50 and that
    // point stays at 150.
    return static_cast<std::int32_t>(start + offset - rescaled(offset, oldLength, newLength));
}

}  // namespace

int zoomStep(int percent, int notches) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    for (; notches > 0; --notches) {
        // From a percent between rungs, a notch up goes to the next rung above and one down to the
        // next below: 110 goes up to 125, and 90 down to 75.
        const auto next = std::ranges::upper_bound(kLadder, percent);
        if (next == kLadder.end()) break;
        percent = *next;
    }
    for (; notches < 0; ++notches) {
        const auto next = std::ranges::lower_bound(kLadder, percent);
        if (next == kLadder.begin()) break;
        percent = *std::prev(next);
    }
    return percent;
}

std::int32_t shownLength(std::int32_t length, int percent) {
    // At least 1, so a picture a few pixels wide at 25 % still has a size.
    return std::max<std::int32_t>(1, rescaled(length, 100, percent));
}

ShownPicture zoomAround(const ShownPicture& shown, Size picture, int newPercent,
                        ScreenPoint pointer) {
    const std::int32_t width = shownLength(picture.width, newPercent);
    const std::int32_t height = shownLength(picture.height, newPercent);
    return {zoomedStart(shown.left, shown.width, width, pointer.x),
            zoomedStart(shown.top, shown.height, height, pointer.y), width, height};
}

}  // namespace vps::pin
