// The countdown of a delayed capture: a small topmost window beside the pointer that counts the
// seconds down, then gets out of the picture and tells its owner to capture.
#include "capture/CaptureCountdown.h"

#include <string>

#include "core/CaptureDelay.h"
#include "core/PopupPlacement.h"
#include "win/Dpi.h"
#include "win/SystemFunction.h"
#include "win/WideText.h"

namespace vps {

namespace {

constexpr UINT_PTR kTimerId = 1;
// Escape is held as a hot key only while the count runs, so it cancels whichever program has
// the focus: the user is busy with the window to be captured by then.
constexpr int kEscapeHotKeyId = 780;
constexpr int kClientWidth = 150;
constexpr int kClientHeight = 64;
// Down and to the right of the pointer, clear of its image.
constexpr int kPointerGap = 24;
constexpr COLORREF kBackground = RGB(255, 255, 225);
constexpr COLORREF kText = RGB(0, 0, 0);

// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-setwindowdisplayaffinity
void excludeWhereWindowsCan(HWND window) {
    constexpr DWORD kExcludeFromCapture = 0x11;  // WDA_EXCLUDEFROMCAPTURE, not in every header
    using SetAffinity = BOOL(WINAPI*)(HWND, DWORD);
    static const auto setAffinity =
        win::systemFunction<SetAffinity>(L"user32.dll", "SetWindowDisplayAffinity");
    // Refused before Windows 10 2004, which the hide before the snapshot covers.
    if (setAffinity) setAffinity(window, kExcludeFromCapture);
}

// Waits for the compositor's next frame, so the screen no longer shows the hidden window.
// https://learn.microsoft.com/windows/win32/api/dwmapi/nf-dwmapi-dwmflush
void waitForComposition() {
    using Flush = HRESULT(WINAPI*)();
    static const auto flush = win::systemFunction<Flush>(L"dwmapi.dll", "DwmFlush");
    if (flush) flush();
}

std::string captionFor(int secondsLeft) {
    return "Capture in " + std::to_string(secondsLeft);
}

}  // namespace

CaptureCountdown::CaptureCountdown(HWND owner, UINT message, int seconds)
    : Form({.className = "TCaptureCountdown",
            .name = "fmCaptureCountdown",
            .caption = captionFor(seconds),
            .clientWidth = kClientWidth,
            .clientHeight = kClientHeight,
            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
            .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
            .dialogKeys = false}),
      owner_(owner),
      message_(message),
      seconds_(seconds),
      secondsLeft_(seconds) {
    OnCloseQuery = [this] {
        cancel();
        return false;
    };
}

CaptureCountdown::~CaptureCountdown() {
    KillTimer(handle(), kTimerId);
    releaseEscape();
}

void CaptureCountdown::start() {
    if (state_ != State::Idle) return;
    state_ = State::Counting;
    startTick_ = GetTickCount64();
    (excludeFromCapture ? excludeFromCapture : excludeWhereWindowsCan)(handle());
    placeNearPointer();
    if (!numberFont_) makeNumberFont();
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    takeEscape();
    look();
}

void CaptureCountdown::makeNumberFont() {
    numberFont_ = win::createFont({.face = "Arial", .height = 40, .weight = FW_BOLD}, dpi());
}

void CaptureCountdown::dpiChanged(int oldDpi) {
    Form::dpiChanged(oldDpi);
    makeNumberFont();
}

void CaptureCountdown::placeNearPointer() {
    POINT pointer{};
    GetCursorPos(&pointer);
    // Made on the primary monitor, the window takes the scaling of the pointer's monitor before
    // it is placed there: its size decides where it fits, and the digits are drawn at it.
    const int shownDpi = (dpiAtPoint ? dpiAtPoint : win::dpiForPoint)(pointer);
    if (shownDpi != dpi()) {
        applyDpi(shownDpi);
        setDesignClientSize(kClientWidth, kClientHeight);
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const win::Box outer = bounds();
    const win::Box placed = layout::placePopup(
        pointer.x + scaled(kPointerGap), pointer.y + scaled(kPointerGap), outer.width, outer.height,
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
    setScreenBounds(placed);
}

void CaptureCountdown::takeEscape() {
    escapeTaken_ = RegisterHotKey(handle(), kEscapeHotKeyId, 0, VK_ESCAPE) != 0;
}

void CaptureCountdown::releaseEscape() {
    if (escapeTaken_) UnregisterHotKey(handle(), kEscapeHotKeyId);
    escapeTaken_ = false;
}

void CaptureCountdown::look() {
    if (state_ != State::Counting) return;
    const delay::CountdownMoment moment =
        delay::countdownAt(seconds_, GetTickCount64() - startTick_);
    if (moment.finished) {
        beginCapture();
        return;
    }
    if (moment.secondsLeft != secondsLeft_) {
        secondsLeft_ = moment.secondsLeft;
        setText(captionFor(secondsLeft_));
        invalidate();
    }
    // One timer, set anew for the next change of the number: it replaces the one before.
    SetTimer(handle(), kTimerId, moment.nextLookMilliseconds, nullptr);
}

void CaptureCountdown::captureNow() {
    if (state_ == State::Counting) beginCapture();
}

void CaptureCountdown::beginCapture() {
    state_ = State::Settling;
    releaseEscape();
    secondsLeft_ = 0;
    // Gone from the screen before the snapshot: hidden, then a frame of the compositor and a
    // short pause for the windows under it to repaint.
    ShowWindow(handle(), SW_HIDE);
    waitForComposition();
    SetTimer(handle(), kTimerId, delay::kSettleMilliseconds, nullptr);
}

void CaptureCountdown::cancel() {
    if (state_ != State::Counting) return;
    ShowWindow(handle(), SW_HIDE);
    end(Outcome::Cancelled);
}

void CaptureCountdown::end(Outcome outcome) {
    state_ = State::Done;
    KillTimer(handle(), kTimerId);
    releaseEscape();
    PostMessageW(owner_, message_, static_cast<WPARAM>(outcome), 0);
}

bool CaptureCountdown::handleKey(const win::KeyEvent& key) {
    // Where Escape could not be held as a hot key, it still cancels while this window has the
    // focus.
    if (key.key == VK_ESCAPE) {
        cancel();
        return true;
    }
    return Form::handleKey(key);
}

LRESULT CaptureCountdown::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam != kTimerId) break;
            if (state_ == State::Settling) {
                end(Outcome::Capture);
            } else {
                look();
            }
            return 0;
        case WM_HOTKEY:
            if (static_cast<int>(wParam) == kEscapeHotKeyId) cancel();
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        default:
            break;
    }
    return Form::handleMessage(message, wParam, lParam);
}

void CaptureCountdown::paint() {
    win::PaintDC dc(handle());
    RECT client{};
    GetClientRect(handle(), &client);
    win::Brush background(CreateSolidBrush(kBackground));
    FillRect(dc.get(), &client, background.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), kText);
    RECT numberArea = client;
    numberArea.bottom = client.bottom - scaled(18);
    {
        win::SelectGuard font(dc.get(), numberFont_.get());
        const std::wstring number = win::wide(std::to_string(secondsLeft_));
        DrawTextW(dc.get(), number.c_str(), -1, &numberArea,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    RECT hintArea = client;
    hintArea.top = numberArea.bottom;
    win::SelectGuard font(dc.get(), this->font());
    DrawTextW(dc.get(), L"Esc cancels", -1, &hintArea, DT_CENTER | DT_TOP | DT_SINGLELINE);
}

}  // namespace vps
