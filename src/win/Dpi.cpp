/*
 * Answers each DPI question with the newest call the running Windows has, each found on first use
 * and kept in a function-local static, then falls back step by step. dpiForWindow tries
 * GetDpiForWindow, then the nearest monitor's effective DPI, then the device caps. dpiForPoint
 * tries the monitor, then systemDpi, which tries GetDpiForSystem, then the device caps. A zero
 * from any step counts as no answer and passes the question on.
 */
#include "win/Dpi.h"

#include "win/Gdi.h"
#include "win/SystemFunction.h"

namespace win {

namespace {

using SetAwarenessContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetWindowDpi = UINT(WINAPI*)(HWND);
using GetSystemDpi = UINT(WINAPI*)();
using GetMonitorDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the DPI the user's scaling asks for

// A null window measures the whole screen. A DC that reports no positive value gives 96, the
// platform's default DPI.
int deviceDpi(HWND window) {
    WindowDC dc(window);
    const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The DPI the user's scaling asks for on that monitor; 0 where Windows cannot say (before 8.1).
// https://learn.microsoft.com/windows/win32/api/shellscalingapi/nf-shellscalingapi-getdpiformonitor
int monitorDpi(HMONITOR monitor) {
    // Looked up once per run. If shcore.dll or the export is missing, the pointer stays null and
    // every call answers 0.
    static const auto forMonitor = systemFunction<GetMonitorDpi>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (!forMonitor || FAILED(forMonitor(monitor, kEffectiveDpi, &x, &y))) return 0;
    // Only the vertical figure is kept, matching the LOGPIXELSY that deviceDpi reads.
    return static_cast<int>(y);
}

}  // namespace

void enableDpiAwareness() {
    // Fails with "access denied" when the manifest has already set it; nothing to do then.
    static const auto setContext =
        systemFunction<SetAwarenessContext>(L"user32.dll", "SetProcessDpiAwarenessContext");
    // GetLastError is read straight after the failed call, before anything else can overwrite it.
    // Without the newer function, or after any other failure, the process falls back to system
    // awareness.
    if (setContext && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    if (setContext && GetLastError() == ERROR_ACCESS_DENIED) return;
    SetProcessDPIAware();
}

int dpiForWindow(HWND window) {
    // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getdpiforwindow
    static const auto forWindow = systemFunction<GetWindowDpi>(L"user32.dll", "GetDpiForWindow");
    // GetDpiForWindow answers 0 for an invalid handle, and that passes on to the monitor query. A
    // null window skips both steps and measures the screen.
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    }
    if (window) {
        if (const int dpi = monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST))) return dpi;
    }
    return deviceDpi(window);
}

int dpiForPoint(POINT point) {
    if (const int dpi = monitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST))) return dpi;
    return systemDpi();
}

int systemDpi() {
    static const auto forSystem = systemFunction<GetSystemDpi>(L"user32.dll", "GetDpiForSystem");
    if (forSystem) {
        if (const UINT dpi = forSystem()) return static_cast<int>(dpi);
    }
    return deviceDpi(nullptr);
}

void adjustWindowRectForDpi(RECT& client, DWORD style, bool hasMenu, DWORD exStyle, int dpi) {
    static const auto forDpi =
        systemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    // Without AdjustWindowRectExForDpi, or when it fails, the frame is computed at the system DPI
    // and `dpi` is ignored.
    if (forDpi && forDpi(&client, style, hasMenu, exStyle, static_cast<UINT>(dpi))) return;
    AdjustWindowRectEx(&client, style, hasMenu, exStyle);
}

}  // namespace win
