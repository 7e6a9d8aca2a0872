#include "capture/FrozenScreenWindow.h"

#include <utility>

#include "help/HelpViewer.h"
#include "win/Application.h"
#include "win/UniqueHandle.h"

namespace vps {

LRESULT FrozenScreenImage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // Everything but Enter and Escape: those the dialog manager turns into the hidden
            // buttons' clicks.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_SETCURSOR:
            // The cross-hair is the image's own cursor; an application-wide one still wins.
            if (!win::Application::cursorOverride() && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, win::systemResource(IDC_CROSS)));
                return TRUE;
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            // A release lets the mouse go itself; that is the drag ending, not a loss.
            releasing_ = true;
            const win::ScopeExit released([this] { releasing_ = false; });
            return win::Image::handleMessage(message, wParam, lParam);
        }
        case WM_CAPTURECHANGED:
            if (!releasing_ && reinterpret_cast<HWND>(lParam) != handle() && OnMouseLost) {
                OnMouseLost();
            }
            break;
        default:
            break;
    }
    return win::Image::handleMessage(message, wParam, lParam);
}

// Keys with Alt, and F10, go on to the system as in any window (Alt+F4 among them).
bool FrozenScreenImage::handleKey(const win::KeyEvent& key) {
    return !key.system;
}

SelectionKey selectionKeyOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return SelectionKey::Left;
        case VK_UP:
            return SelectionKey::Up;
        case VK_RIGHT:
            return SelectionKey::Right;
        case VK_DOWN:
            return SelectionKey::Down;
        default:
            return SelectionKey::Other;
    }
}

FrozenScreenWindow::FrozenScreenWindow(const char* className, const std::string& name,
                                       const std::string& caption, int helpContext, HWND owner)
    : Form({.className = className,
            .name = name,
            .caption = caption,
            .clientWidth = 0,
            .clientHeight = 0,
            .style = WS_POPUP,
            .exStyle = WS_EX_TOPMOST,
            .owner = owner,
            // Spread over monitors of mixed scaling, it must stay exactly over the captured area.
            .followsDpiMoves = false}),
      buOK(*this, {.name = "buOK", .bounds = {0, 0, 75, 0}, .caption = "OK"},
           {.tabStop = false, .isDefault = true}),
      buCancel(*this, {.name = "buCancel", .bounds = {80, 0, 75, 0}, .caption = "Cancel"},
               {.tabStop = false}),
      helpContext_(helpContext) {
    setHelpContext(helpContext);
    setDefaultButton(&buOK);
    setCancelButton(&buCancel);
    buOK.OnClick = [this] { confirm(); };
    buCancel.OnClick = [this] { cancel(); };
    OnHelp = [this](const HELPINFO&) { showHelpTopic(); };
    // Alt+F4 or another program's WM_CLOSE would only hide the window and leave the round's loop
    // running unseen, with every hot key ignored until it ends: a close is a cancel.
    OnClose = [this] { cancel(); };
}

void FrozenScreenWindow::attach(FrozenScreenImage& surface) {
    surface_ = &surface;
    surface.setAlign(win::Align::Client);
    for (win::Window* each :
         {static_cast<win::Window*>(this), static_cast<win::Window*>(&surface)}) {
        each->OnMouseDown = [this](const win::MouseEvent& event) { mouseDown(event); };
        each->OnMouseMove = [this](const win::MouseEvent& event) { mouseMove(event); };
        each->OnMouseUp = [this](const win::MouseEvent& event) { mouseUp(event); };
    }
    surface.OnKeyDown = [this](const win::KeyEvent& key) {
        if (!key.system) keyDown(key);
    };
    // Keys reach the round only through the surface, so it takes any focus the window gets.
    onMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        SetFocus(surface_->handle());
        return 0;
    });
}

SelectionPoint FrozenScreenWindow::showOver(const AreaRect& captured,
                                            const std::function<void()>& paintPicture) {
    running_ = this;
    const Size size{static_cast<std::int32_t>(captured.width()),
                    static_cast<std::int32_t>(captured.height())};
    setScreenBounds({captured.Left, captured.Top, size.width, size.height});
    surface_->setPicture(win::Bitmap(size.width, size.height));
    paintPicture();
    // Nothing of the window underneath may act while the round runs: a click, a key or a
    // switch to it would start something over a picture the user is still drawing on.
    const HWND owner = GetWindow(handle(), GW_OWNER);
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabledOwner_ = owner;
    }
    show();
    takeTheKeyboard();
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(surface_->handle(), &at);
    return {at.x, at.y};
}

void FrozenScreenWindow::runUntil(const std::function<bool()>& ended) {
    while (!win::Application::terminated() && !ended()) {
        // Sleep until something arrives instead of polling: the outline's steps and every input
        // are messages, so nothing is missed, and an idle round costs no processor time.
        // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-msgwaitformultipleobjectsex
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        win::Application::processMessages();
    }
}

void FrozenScreenWindow::takeTheKeyboard() {
    SetForegroundWindow(handle());
    SetFocus(surface_->handle());
}

void FrozenScreenWindow::endRound() {
    if (running_ == this) running_ = nullptr;
    letTheMouseGo();
    // Before the hide, so the activation goes back to the owner and not to another program.
    if (disabledOwner_) EnableWindow(std::exchange(disabledOwner_, nullptr), TRUE);
    hide();
    surface_->setPicture(win::Bitmap());
}

Size FrozenScreenWindow::pictureSize() const {
    return {surface_->picture().width(), surface_->picture().height()};
}

void FrozenScreenWindow::showHelpTopic() {
    showHelp(handle(), win::Application::helpFile(), HELP_CONTEXT, helpContext_);
}

void FrozenScreenWindow::holdTheMouse() {
    SetCapture(surface_->handle());
}

void FrozenScreenWindow::letTheMouseGo() {
    if (GetCapture() == surface_->handle()) ReleaseCapture();
}

}  // namespace vps
