/*
 * Runs a top-level window whose client area is its design size scaled to its DPI. It keeps that
 * rule at creation, when a menu is attached, when the design size changes and when the window
 * moves to a monitor with another DPI. WM_COMMAND from Enter, Escape and menus becomes a click on
 * the default button, the cancel button or a menu item. translateShortcut turns Ctrl keys into
 * menu clicks for the message loop. showModal pumps messages through
 * Application::handleNextMessage until modalResult_ turns non-zero, and close() decides whether
 * closing ends the modal loop, the application or only hides the form.
 */
#include "win/Form.h"

#include "win/Application.h"
#include "win/Button.h"
#include "win/Control.h"
#include "win/Dpi.h"
#include "win/Menu.h"

namespace win {

Form::Form(const FormDescription& description)
    : Window(description.name),
      designClientSize_{description.clientWidth, description.clientHeight},
      minimumSize_(description.minimumSize),
      dialogKeys_(description.dialogKeys),
      followsDpiMoves_(description.followsDpiMoves) {
    // A dialog opens over its owner, a window without one on the primary monitor.
    setInitialDpi(description.owner ? dpiForWindow(description.owner) : systemDpi());
    // The DPI is set first because scaled() works from it. No menu exists yet, so the frame has no
    // menu bar; setMenu adds room for one later.
    RECT outer{0, 0, scaled(description.clientWidth), scaled(description.clientHeight)};
    adjustWindowRectForDpi(outer, description.style, false, description.exStyle, dpi());
    // WS_EX_CONTROLPARENT lets the dialog manager tab into controls nested inside child windows.
    // The position is left to the system until centreOnOwner or setScreenBounds moves it.
    createOwn(description.className, CS_DBLCLKS, description.style, description.exStyle | WS_EX_CONTROLPARENT, description.owner,
              {CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top},
              description.caption);
    fitClientTo(scaled(description.clientWidth), scaled(description.clientHeight));
    // The font is chosen only after the size is fitted.
    setFont(FontDescription{.face = description.fontFace, .height = description.fontHeight});
}

void Form::fitClientTo(int width, int height) {
    // The system's own frame can differ by a pixel or two from what the adjustment computed at
    // a DPI other than 96; measured, the client area comes out exactly as wanted.
    RECT client{};
    GetClientRect(handle(), &client);
    // For example, if 300 wide is wanted and the client measures 298, dx is 2 and the outer width
    // grows by 2. The window's position is kept.
    const int dx = width - client.right;
    const int dy = height - client.bottom;
    if (dx == 0 && dy == 0) return;
    const Box outer = bounds();
    SetWindowPos(handle(), nullptr, 0, 0, outer.width + dx, outer.height + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setDesignClientSize(int width, int height) {
    designClientSize_ = {width, height};
    RECT outer{0, 0, scaled(width), scaled(height)};
    // The frame is computed from the window's current styles and whether a menu bar is attached.
    // fitClientTo then corrects any pixel left over.
    adjustWindowRectForDpi(outer, GetWindowLongW(handle(), GWL_STYLE), menu_ != nullptr,
                           GetWindowLongW(handle(), GWL_EXSTYLE), dpi());
    SetWindowPos(handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientTo(scaled(width), scaled(height));
}

void Form::moveToDpi(int dpi, const RECT& suggested) {
    // Scaling switches to the new DPI before anything is laid out. Without followsDpiMoves_, the
    // system's suggested rectangle is ignored and the window keeps its outer size and place.
    applyDpi(dpi);
    if (followsDpiMoves_) {
        SetWindowPos(handle(), nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Children whose own size stayed the same got no WM_SIZE, yet their insides moved.
    relayoutTree();
    if (OnResize) OnResize();
}

void Form::setMenu(MainMenu& menu) {
    menu_ = &menu;
    menu.attached_ = true;
    // The bar takes room from the client area; keep the client size the form was designed with.
    RECT client{};
    // The client is measured before the bar is attached, because the bar shrinks it. The frame
    // recomputed with a menu then restores it. Unlike setDesignClientSize, no fitClientTo pass
    // follows.
    GetClientRect(handle(), &client);
    SetMenu(handle(), menu.handle());
    RECT outer = client;
    adjustWindowRectForDpi(outer, GetWindowLongW(handle(), GWL_STYLE), true,
                           GetWindowLongW(handle(), GWL_EXSTYLE), dpi());
    SetWindowPos(handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::onMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    // One handler per message, and a later call replaces the earlier one. handleMessage runs it
    // before every built-in case, so taking WM_SIZE or WM_CLOSE here gives up their layout or
    // close handling.
    messageHandlers_[message] = std::move(handler);
}

void Form::show() {
    if (!visible()) {
        if (OnShow) OnShow();
        ShowWindow(handle(), SW_SHOW);
        // When focus is already inside the form, focusFirstControl leaves it there.
        focusFirstControl();
    }
}

void Form::hide() { ShowWindow(handle(), SW_HIDE); }

void Form::close() {
    // OnCloseQuery returning false vetoes the close before OnClose runs.
    if (OnCloseQuery && !OnCloseQuery()) return;
    if (OnClose) OnClose();
    if (modal_) {
        // A result already set, such as IDOK, is kept. Either way the non-zero result ends
        // showModal's loop, which hides the form.
        if (modalResult_ == 0) modalResult_ = IDCANCEL;
    } else if (Application::mainForm() == this) {
        Application::terminate();
    } else {
        // A form that is neither modal nor the main form is only hidden; it stays alive for the
        // next show().
        hide();
    }
}

int Form::showModal() {
    HWND owner = GetWindow(handle(), GW_OWNER);
    // The owner is disabled only if it was enabled, so a nested modal form never re-enables an
    // owner that an outer modal loop had disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    modal_ = true;
    modalResult_ = 0;
    show();
    SetForegroundWindow(handle());
    while (modalResult_ == 0 && !Application::terminated()) {
        // The loop also ends on WM_QUIT or Application::terminate(). The result is then IDCANCEL
        // unless one was already set.
        if (!Application::handleNextMessage()) break;
    }
    // Enable the owner before hiding, so the activation returns to it and not elsewhere.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    hide();
    modal_ = false;
    return modalResult_ ? modalResult_ : IDCANCEL;
}

void Form::setScreenBounds(const Box& b) {
    SetWindowPos(handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::centreOnOwner() {
    HWND owner = GetWindow(handle(), GW_OWNER);
    RECT area{};
    // With no visible owner, the primary monitor's work area is used. For example, an owner
    // spanning 100..700 and a form 300 wide puts the form's left edge at (100 + 700 − 300) / 2 =
    // 250.
    if (owner && IsWindowVisible(owner)) {
        GetWindowRect(owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    const Box outer = bounds();
    setScreenBounds({(area.left + area.right - outer.width) / 2, (area.top + area.bottom - outer.height) / 2,
                     outer.width, outer.height});
}

void Form::focusFirstControl() {
    HWND focus = GetFocus();
    if (focus && IsChild(handle(), focus)) return;
    // The default button takes the focus only while enabled. Otherwise focus goes to the first
    // control with a tab stop, if there is one.
    if (defaultButton_ && defaultButton_->enabled()) {
        SetFocus(defaultButton_->handle());
    } else if (HWND first = GetNextDlgTabItem(handle(), nullptr, FALSE)) SetFocus(first);
}

bool Form::translateShortcut(const MSG& message) {
    if (!menu_ || message.message != WM_KEYDOWN) return false;
    // Held down, the key would choose the item again at every repeat.
    if (message.lParam & (1 << 30)) return false;
    // Only Ctrl without Alt chooses a menu item; Shift is passed on as part of the shortcut.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
    MenuItem* item = menu_->findByShortcut(static_cast<WORD>(message.wParam), GetKeyState(VK_SHIFT) < 0);
    // While a modal form has disabled this one, its shortcuts do nothing and the key goes on as
    // usual.
    if (!item || !IsWindowEnabled(handle())) return false;
    item->click();
    return true;
}

bool Form::handleCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Escape and Enter arrive from the dialog manager as IDCANCEL and IDOK.
    if (id == IDCANCEL && cancelButton_) {
        // The command is consumed even when the button is disabled or hidden, so Escape or Enter
        // then does nothing at all.
        if (cancelButton_->enabled() && cancelButton_->visible()) cancelButton_->click();
        return true;
    }
    if (id == IDOK && defaultButton_) {
        if (defaultButton_->enabled() && defaultButton_->visible()) defaultButton_->click();
        return true;
    }
    // A zero lParam with notification code 0 is a menu choice, not a control notification or an
    // accelerator.
    if (lParam == 0 && HIWORD(wParam) == 0 && menu_) {
        if (MenuItem* item = menu_->findById(id)) {
            item->click();
            return true;
        }
    }
    return false;
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto handler = messageHandlers_.find(message); handler != messageHandlers_.end()) {
        return handler->second(wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            layoutChildren();
            if (OnResize) OnResize();
            return 0;
        case WM_CLOSE:
            // Routed through close() so the veto, the modal result and the main-form rule apply,
            // instead of the default handling destroying the window.
            close();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // The minimum is an outer size; only its client part scales, the frame is the
            // system's own at this DPI (it does not grow as much as the rest).
            const LONG style = GetWindowLongW(handle(), GWL_STYLE);
            const LONG exStyle = GetWindowLongW(handle(), GWL_EXSTYLE);
            RECT designFrame{}, frame{};
            // For example, with a minimum of 400, a design frame of 16 and a frame of 20 at this
            // DPI, the client part 384 is scaled and 20 is added.
            adjustWindowRectForDpi(designFrame, style, menu_ != nullptr, exStyle, vps::dpi::kDesignDpi);
            adjustWindowRectForDpi(frame, style, menu_ != nullptr, exStyle, dpi());
            const auto outer = [&](LONG design, LONG designFrameSize, LONG frameSize) {
                return scaled(design - designFrameSize) + frameSize;
            };
            // A zero on either axis leaves the system's minimum on that axis untouched.
            if (minimumSize_.cx) {
                info->ptMinTrackSize.x = outer(minimumSize_.cx, designFrame.right - designFrame.left,
                                               frame.right - frame.left);
            }
            if (minimumSize_.cy) {
                info->ptMinTrackSize.y = outer(minimumSize_.cy, designFrame.bottom - designFrame.top,
                                               frame.bottom - frame.top);
            }
            return 0;
        }
        case WM_DPICHANGED:
            // https://learn.microsoft.com/windows/win32/hidpi/wm-dpichanged
            moveToDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_COMMAND:
            if (handleCommand(wParam, lParam)) return 0;
            break;
        case WM_HELP:
            if (OnHelp) {
                OnHelp(*reinterpret_cast<const HELPINFO*>(lParam));
            } else {
                Application::requestHelp(handle(), *reinterpret_cast<const HELPINFO*>(lParam));
            }
            // TRUE tells the sender the help request was handled.
            return TRUE;
        case DM_GETDEFID:
            if (defaultButton_) {
                // The dialog manager asks this to learn which button Enter presses. A form without
                // a default button answers 0.
                return MAKELRESULT(GetDlgCtrlID(defaultButton_->handle()), DC_HASDEFID);
            }
            return 0;
        default:
            break;
    }
    return Window::handleMessage(message, wParam, lParam);
}

}  // namespace win
