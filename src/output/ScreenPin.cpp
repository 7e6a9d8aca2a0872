#include "output/ScreenPin.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/DpiScale.h"
#include "core/PinPlacement.h"
#include "output/Clipboard.h"
#include "win/Dpi.h"
#include "win/Gdi.h"
#include "win/Monitors.h"
#include "win/WideText.h"

namespace vps {

namespace {

// Posted by a pin to itself: closing waits for the handler that asked for it to end, and the
// second ask for the keyboard for the main window's hide that follows OK.
constexpr UINT WM_PIN_CLOSE = WM_APP + 41;
constexpr UINT WM_PIN_ACTIVATE = WM_APP + 42;

constexpr COLORREF kFrameColour = RGB(0, 99, 177);

enum MenuCommand : UINT {
    CopyCommand = 1,
    SaveCommand,
    ActualSizeCommand,
    CloseCommand,
    CloseAllCommand
};

struct MenuEntry {
    MenuCommand command;
    const char* caption;
    int helpContext;
};

constexpr MenuEntry kMenu[] = {
    {CopyCommand, "&Copy\tCtrl+C", kPinCopyHelpContext},
    {SaveCommand, "&Save As...\tCtrl+S", kPinSaveHelpContext},
    {ActualSizeCommand, "&Actual Size", kPinActualSizeHelpContext},
    {CloseCommand, "C&lose\tEsc", kPinCloseHelpContext},
    {CloseAllCommand, "Close All &Pins", kPinCloseAllHelpContext},
};

using PopupMenu = win::UniqueHandle<HMENU, &DestroyMenu>;

std::vector<std::unique_ptr<ScreenPin>>& openPins() {
    static std::vector<std::unique_ptr<ScreenPin>> pins;
    return pins;
}

POINT messagePoint() {
    const DWORD at = GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

bool ctrlHeld() {
    return GetKeyState(VK_CONTROL) < 0;
}

// A zoom grows or shrinks the picture about one point, which can carry the rest far off the
// monitors; a pin left wholly off them would stay on top, unseen and out of the pointer's reach.
pin::ShownPicture reachable(const pin::ShownPicture& shown, HWND window) {
    std::vector<ExclusiveRect> workAreas;
    for (const MonitorBounds& monitor : win::desktopMonitors()) workAreas.push_back(monitor.workArea);
    return pin::keptReachable(shown, workAreas,
                              dpi::scale(pin::kDesignGrip, win::dpiForWindow(window)));
}

}  // namespace

ScreenPin::ScreenPin(std::unique_ptr<CaptureBitmap> picture, POINT topLeft, PinServices services)
    : Window("ScreenPin"),
      picture_(std::move(picture)),
      services_(std::move(services)),
      shown_{topLeft.x, topLeft.y, picture_->width(), picture_->height()} {
    setHelpContext(kPinHelpContext);
    // Owned by no window, so hiding the main window leaves it; a tool window, so it has no
    // taskbar button.
    createOwn("TVantaroScreenPin", CS_DBLCLKS, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr,
              {shown_.left - kFrame, shown_.top - kFrame, shown_.width + 2 * kFrame,
               shown_.height + 2 * kFrame},
              "Pinned capture");
    OnMouseDown = [this](const win::MouseEvent& event) {
        // A click activates a window on Windows by itself; under Wine with a window manager a
        // borderless tool window gets the keyboard only when it asks for it from the click.
        takeTheKeyboard();
        if (event.button != win::MouseEvent::Button::Left) return;
        if (event.doubleClick) {
            requestClose();
        } else {
            beginDrag(event);
        }
    };
    OnMouseMove = [this](const win::MouseEvent&) { drag(); };
    OnMouseUp = [this](const win::MouseEvent& event) {
        if (event.button == win::MouseEvent::Button::Left) endDrag();
    };
    ShowWindow(handle(), SW_SHOWNA);
    // Windows hands the foreground only to the program in front: that is this one now, as the
    // user has just pressed OK in the main window, but no longer once the main window hides.
    // So the pin asks now, and once more after the hide, when it is in front itself.
    takeTheKeyboard();
    PostMessageW(handle(), WM_PIN_ACTIVATE, 0, 0);
}

void ScreenPin::takeTheKeyboard() {
    if (!closePending_) SetForegroundWindow(handle());
}

ScreenPin::~ScreenPin() {
    if (GetCapture() == handle()) ReleaseCapture();
}

void ScreenPin::copy() {
    copyToClipboard(handle(), *picture_);
}

void ScreenPin::save() {
    if (!services_.save || busy_) return;
    busy_ = true;
    const win::ScopeExit done([this] {
        busy_ = false;
        if (closePending_) PostMessageW(handle(), WM_PIN_CLOSE, 0, 0);
    });
    services_.save(handle(), *picture_);
}

void ScreenPin::zoomTo(int percent, pin::ScreenPoint around) {
    percent = std::clamp(percent, pin::kMinZoom, pin::kMaxZoom);
    if (percent == zoom_) return;
    shown_ = reachable(
        pin::zoomAround(shown_, {picture_->width(), picture_->height()}, percent, around), handle());
    zoom_ = percent;
    placeWindow();
}

void ScreenPin::requestClose() {
    if (closePending_) return;
    closePending_ = true;
    ShowWindow(handle(), SW_HIDE);
    if (!busy_) PostMessageW(handle(), WM_PIN_CLOSE, 0, 0);
}

void ScreenPin::placeWindow() {
    SetWindowPos(handle(), nullptr, shown_.left - kFrame, shown_.top - kFrame,
                 shown_.width + 2 * kFrame, shown_.height + 2 * kFrame,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle(), nullptr, FALSE);
}

void ScreenPin::beginDrag(const win::MouseEvent&) {
    dragFrom_ = messagePoint();
    dragStart_ = shown_;
    SetCapture(handle());
}

void ScreenPin::drag() {
    if (!dragFrom_) return;
    const POINT now = messagePoint();
    shown_.left = dragStart_.left + (now.x - dragFrom_->x);
    shown_.top = dragStart_.top + (now.y - dragFrom_->y);
    SetWindowPos(handle(), nullptr, shown_.left - kFrame, shown_.top - kFrame, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScreenPin::endDrag() {
    if (!dragFrom_) return;
    drag();
    dragFrom_.reset();
    if (GetCapture() == handle()) ReleaseCapture();
}

void ScreenPin::paint() {
    win::PaintDC dc(handle());
    const int width = shown_.width + 2 * kFrame;
    const int height = shown_.height + 2 * kFrame;
    const win::Brush frame(CreateSolidBrush(kFrameColour));
    for (const RECT& edge : {RECT{0, 0, width, kFrame}, RECT{0, height - kFrame, width, height},
                             RECT{0, kFrame, kFrame, height - kFrame},
                             RECT{width - kFrame, kFrame, width, height - kFrame}}) {
        FillRect(dc.get(), &edge, frame.get());
    }
    // The one copy of the picture is drawn at every zoom; a picture of its own per zoom would
    // cost up to sixteen times the capture.
    if (zoom_ == pin::kActualSize) {
        BitBlt(dc.get(), kFrame, kFrame, shown_.width, shown_.height, picture_->dc(), 0, 0,
               SRCCOPY);
        return;
    }
    // Enlarged, each pixel stays a sharp square; reduced, neighbours are averaged.
    const int previousMode =
        SetStretchBltMode(dc.get(), zoom_ > pin::kActualSize ? COLORONCOLOR : HALFTONE);
    SetBrushOrgEx(dc.get(), 0, 0, nullptr);
    StretchBlt(dc.get(), kFrame, kFrame, shown_.width, shown_.height, picture_->dc(), 0, 0,
               picture_->width(), picture_->height(), SRCCOPY);
    SetStretchBltMode(dc.get(), previousMode);
}

void ScreenPin::showMenu(POINT at) {
    PopupMenu menu(CreatePopupMenu());
    if (!menu) return;
    for (const MenuEntry& entry : kMenu) {
        if (entry.command == CloseAllCommand) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu.get(), MF_STRING, entry.command, win::wide(entry.caption).c_str());
    }
    if (zoom_ == pin::kActualSize)
        EnableMenuItem(menu.get(), ActualSizeCommand, MF_BYCOMMAND | MF_GRAYED);
    // The menu's owner must be in front, or a click elsewhere would leave the menu open.
    takeTheKeyboard();
    const UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                       at.x, at.y, 0, handle(), nullptr);
    PostMessageW(handle(), WM_NULL, 0, 0);
    switch (chosen) {
        case CopyCommand:
            copy();
            break;
        case SaveCommand:
            save();
            break;
        case ActualSizeCommand:
            zoomTo(pin::kActualSize, {shown_.left, shown_.top});
            break;
        case CloseCommand:
            requestClose();
            break;
        case CloseAllCommand:
            pins::closeAll();
            break;
        default:
            break;
    }
}

bool ScreenPin::handleKey(const win::KeyEvent& key) {
    switch (key.key) {
        case VK_ESCAPE:
            requestClose();
            return true;
        case 'C':
            if (!ctrlHeld() || key.repeated) return false;
            copy();
            return true;
        case 'S':
            if (!ctrlHeld() || key.repeated) return false;
            save();
            return true;
        default:
            return false;
    }
}

LRESULT ScreenPin::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PIN_CLOSE: {
            // Nothing of this object may be touched once it is gone: the erase comes last.
            if (busy_) return 0;
            auto& open = openPins();
            const auto found =
                std::ranges::find_if(open, [this](const auto& pin) { return pin.get() == this; });
            if (found == open.end()) return 0;
            std::unique_ptr<ScreenPin> self = std::move(*found);
            open.erase(found);
            if (open.empty()) open.shrink_to_fit();
            return 0;  // `self` destroys the window here
        }
        case WM_PIN_ACTIVATE:
            takeTheKeyboard();
            return 0;
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEWHEEL: {
            wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
            const int notches = wheelRest_ / WHEEL_DELTA;
            wheelRest_ %= WHEEL_DELTA;
            if (notches != 0) {
                zoomTo(pin::zoomStep(zoom_, notches), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // From the keyboard (Shift+F10, the menu key): at the picture's corner.
            if (at.x == -1 && at.y == -1) at = {shown_.left, shown_.top};
            showMenu(at);
            return 0;
        }
        case WM_HELP: {
            const auto* request = reinterpret_cast<const HELPINFO*>(lParam);
            int context = kPinHelpContext;
            if (request->iContextType == HELPINFO_MENUITEM) {
                const auto entry = std::ranges::find_if(kMenu, [&](const MenuEntry& e) {
                    return static_cast<int>(e.command) == request->iCtrlId;
                });
                if (entry != std::end(kMenu)) context = entry->helpContext;
            }
            if (services_.help) services_.help(handle(), context, request->MousePos);
            return TRUE;
        }
        case WM_CAPTURECHANGED:
            dragFrom_.reset();
            break;
        // Per monitor, Windows suggests a rescaled size when the pin reaches a screen of another
        // scaling; the pin keeps its pixels, one to one at 100 %.
        case WM_DPICHANGED:
            return 0;
        default:
            break;
    }
    return Window::handleMessage(message, wParam, lParam);
}

namespace pins {

ScreenPin& open(std::unique_ptr<CaptureBitmap> picture, POINT topLeft, PinServices services) {
    auto& open = openPins();
    open.push_back(std::make_unique<ScreenPin>(std::move(picture), topLeft, std::move(services)));
    return *open.back();
}

void closeAll() {
    for (const auto& pin : openPins()) pin->requestClose();
}

void destroyAll() {
    auto& open = openPins();
    // Each pin's window goes with it; the list is emptied first so no message of theirs finds it.
    std::vector<std::unique_ptr<ScreenPin>> closing;
    closing.swap(open);
    closing.clear();
}

std::size_t count() {
    return openPins().size();
}

}  // namespace pins

}  // namespace vps
