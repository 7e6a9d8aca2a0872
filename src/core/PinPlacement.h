#pragma once

#include <cstdint>
#include <span>

#include "core/AreaRect.h"
#include "core/PinZoom.h"

// Where a pinned picture may stand after a zoom: never so far off the monitors that the pointer
// can no longer reach it to drag, zoom or close it.
namespace vps::pin {

// The least square of a pin that stays on a monitor, in design pixels (96 DPI): enough to take
// hold of with the mouse.
inline constexpr int kDesignGrip = 48;

// `shown` moved as little as possible so that a grip of `grip` pixels (or the whole picture on
// an axis where it is smaller) lies on one of `workAreas`; unchanged when it does already. Of
// several work areas the one needing the shortest move wins. No work areas: unchanged.
ShownPicture keptReachable(const ShownPicture& shown, std::span<const ExclusiveRect> workAreas,
                           std::int32_t grip);

}  // namespace vps::pin
