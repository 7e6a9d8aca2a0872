#pragma once
// The monitors of the desktop as the platform lists them now.

#include <vector>

#include "core/MonitorGeometry.h"

namespace win {

// Every monitor of the desktop, its bounds and work area, in screen pixels.
std::vector<vps::MonitorBounds> desktopMonitors();

}  // namespace win
