#include "core/PinPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vps::pin {

namespace {

// The start of a length `length` moved the least so that `grip` of it lies within
// [areaStart, areaEnd). Wide values throughout: a picture at 400 % may reach far off the screen.
std::int64_t heldStart(std::int64_t start, std::int64_t length, std::int64_t areaStart,
                       std::int64_t areaEnd, std::int64_t grip) {
    const std::int64_t held = std::min({grip, length, areaEnd - areaStart});
    const std::int64_t lowest = areaStart + held - length;
    const std::int64_t highest = areaEnd - held;
    return std::clamp(start, lowest, std::max(lowest, highest));
}

}  // namespace

ShownPicture keptReachable(const ShownPicture& shown, std::span<const ExclusiveRect> workAreas,
                           std::int32_t grip) {
    ShownPicture best = shown;
    std::int64_t bestMove = std::numeric_limits<std::int64_t>::max();
    for (const ExclusiveRect& area : workAreas) {
        if (area.right <= area.left || area.bottom <= area.top) continue;
        const std::int64_t left = heldStart(shown.left, shown.width, area.left, area.right, grip);
        const std::int64_t top = heldStart(shown.top, shown.height, area.top, area.bottom, grip);
        const std::int64_t move = std::abs(left - shown.left) + std::abs(top - shown.top);
        if (move < bestMove) {
            bestMove = move;
            best = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), shown.width,
                    shown.height};
        }
    }
    return best;
}

}  // namespace vps::pin
