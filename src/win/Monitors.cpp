#include "win/Monitors.h"

#include <windows.h>

namespace win {

namespace {

// Both RECT and ExclusiveRect leave right and bottom outside the area, so the coordinates carry
// over unchanged.
vps::ExclusiveRect toExclusive(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped, and returning TRUE keeps the
    // enumeration going.
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<vps::MonitorBounds>*>(list)->push_back(
            {toExclusive(info.rcMonitor), toExclusive(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

}  // namespace

std::vector<vps::MonitorBounds> desktopMonitors() {
    std::vector<vps::MonitorBounds> monitors;
    // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-enumdisplaymonitors
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace win
