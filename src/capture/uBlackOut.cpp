// The black-out window fmBlackOut: the frozen screen at full size, on which boxes are drawn that
// become solid black in the snapshot itself.
#include "capture/uBlackOut.h"

#include <algorithm>

#include "help/HelpViewer.h"
#include "win/Application.h"
#include "win/UniqueHandle.h"

namespace vps {

namespace {

SelectionKey selectionKey(WPARAM key) {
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

// A box's pixels as a GDI rectangle, one more pixel all round for the live box's frame.
RECT withMargin(const AreaRect& box) {
    return {box.Left - 1, box.Top - 1, box.Right + 2, box.Bottom + 2};
}

void include(RECT& area, const RECT& more) {
    if (IsRectEmpty(&area)) {
        area = more;
    } else {
        UnionRect(&area, &area, &more);
    }
}

}  // namespace

void BlackOutSnapshot(ScreenSnapshot& snapshot, const std::vector<AreaRect>& boxes) {
    if (snapshot.empty()) return;
    for (const AreaRect& box : boxes) {
        // BLACKNESS sets every bit of the pixel to 0: exactly black, whatever the brush.
        PatBlt(snapshot.dc(), box.Left, box.Top, static_cast<int>(box.width()),
               static_cast<int>(box.height()), BLACKNESS);
    }
    // The miniature's filter reads the pixels in place, not through GDI.
    GdiFlush();
}

LRESULT BlackOutImage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, win::systemResource(IDC_CROSS)));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return win::Image::handleMessage(message, wParam, lParam);
}

// Keys with Alt, and F10, go on to the system as in any window (Alt+F4 among them).
bool BlackOutImage::handleKey(const win::KeyEvent& key) {
    return !key.system;
}

TfmBlackOut::TfmBlackOut(HWND owner)
    : Form({.className = "TfmBlackOut",
            .name = "fmBlackOut",
            .caption = "Black Out",
            .clientWidth = 0,
            .clientHeight = 0,
            .style = WS_POPUP,
            .exStyle = WS_EX_TOPMOST,
            .owner = owner}),
      Image(*this, {.name = "Image", .bounds = {0, 0, 0, 0}}, RGB(0, 0, 0)),
      buOK(*this, {.name = "buOK", .bounds = {0, 0, 75, 0}, .caption = "OK"},
           {.tabStop = false, .isDefault = true}),
      buCancel(*this, {.name = "buCancel", .bounds = {80, 0, 75, 0}, .caption = "Cancel"},
               {.tabStop = false}) {
    setHelpContext(kBlackOutHelpContext);
    // Never seen, but still pressed by Enter and Escape.
    setDefaultButton(&buOK);
    setCancelButton(&buCancel);
    Image.setAlign(win::Align::Client);
    buOK.OnClick = [this] { confirmed_ = true; };
    buCancel.OnClick = [this] { CancelBlackOut(); };
    for (win::Window* surface :
         {static_cast<win::Window*>(this), static_cast<win::Window*>(&Image)}) {
        surface->OnMouseDown = [this](const win::MouseEvent& event) { FormMouseDown(event); };
        surface->OnMouseMove = [this](const win::MouseEvent& event) { FormMouseMove(event); };
        surface->OnMouseUp = [this](const win::MouseEvent& event) { FormMouseUp(event); };
    }
    Image.OnKeyDown = [this](const win::KeyEvent& key) { FormKeyDown(key); };
    OnHelp = [this](const HELPINFO&) { showHelpTopic(); };
    // A close from outside would only hide the window and leave the round's loop running unseen.
    OnClose = [this] { CancelBlackOut(); };
    onMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        SetFocus(Image.handle());
        return 0;
    });
}

TfmBlackOut::~TfmBlackOut() {
    if (fmBlackOut == this) fmBlackOut = nullptr;
}

std::vector<AreaRect> TfmBlackOut::BlackOut(const ScreenSnapshot& snapshot,
                                            const AreaRect& captured) {
    Boxes.reset();
    confirmed_ = false;
    cancelled_ = false;
    shown_ = &snapshot;
    fmBlackOut = this;
    {
        const win::ScopeExit end([this] {
            fmBlackOut = nullptr;
            shown_ = nullptr;
            if (GetCapture() == Image.handle()) ReleaseCapture();
            hide();
            // A copy of the whole screen is too large to keep once the round is over.
            Image.setPicture(win::Bitmap());
        });
        // Exactly over the captured area, so every pixel of the picture sits where it was taken.
        setScreenBounds({captured.Left, captured.Top, static_cast<int>(captured.width()),
                         static_cast<int>(captured.height())});
        Image.setPicture(
            win::Bitmap(static_cast<int>(captured.width()), static_cast<int>(captured.height())));
        paintArea(
            {0, 0, static_cast<LONG>(captured.width()), static_cast<LONG>(captured.height())});
        show();
        SetForegroundWindow(handle());
        SetFocus(Image.handle());
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(Image.handle(), &at);
        pointer_ = {at.x, at.y};
        while (!win::Application::terminated() && !confirmed_ && !cancelled_) {
            // Every input is a message: sleep until one comes.
            MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            win::Application::processMessages();
        }
    }
    if (win::Application::terminated() || cancelled_) return {};
    return Boxes.boxes();
}

Size TfmBlackOut::pictureSize() const {
    return {Image.picture().width(), Image.picture().height()};
}

void TfmBlackOut::paintArea(const RECT& area) {
    const win::Bitmap& surface = Image.picture();
    if (surface.empty()) return;
    const HDC dc = surface.dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // A snapshot smaller than the window (the display changed since) leaves black around it.
    PatBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, BLACKNESS);
    if (shown_ && !shown_->empty()) {
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
               shown_->dc(), area.left, area.top, SRCCOPY);
    }
    for (const AreaRect& box : Boxes.boxes()) {
        PatBlt(dc, box.Left, box.Top, static_cast<int>(box.width()), static_cast<int>(box.height()),
               BLACKNESS);
    }
    // The box the arrow keys move shows a dotted frame just outside it; the snapshot never gets it.
    if (const auto live = Boxes.live()) {
        const RECT frame = withMargin(*live);
        DrawFocusRect(dc, &frame);
    }
    RestoreDC(dc, saved);
    const RECT areas[] = {area};
    Image.invalidate(areas);
}

void TfmBlackOut::redrawSince(const std::vector<AreaRect>& before,
                              const std::optional<AreaRect>& liveBefore) {
    const std::vector<AreaRect> now = Boxes.boxes();
    RECT changed{};
    for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        const bool same = i < before.size() && i < now.size() && before[i] == now[i];
        if (same) continue;
        if (i < before.size()) include(changed, withMargin(before[i]));
        if (i < now.size()) include(changed, withMargin(now[i]));
    }
    const std::optional<AreaRect> liveNow = Boxes.live();
    if (liveBefore != liveNow) {
        if (liveBefore) include(changed, withMargin(*liveBefore));
        if (liveNow) include(changed, withMargin(*liveNow));
    }
    if (!IsRectEmpty(&changed)) paintArea(changed);
}

void TfmBlackOut::FormMouseDown(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    Boxes.mouseDown(event.button == win::MouseEvent::Button::Left, pointer_, pictureSize());
    // Held for the whole drag, so a release beyond the window still ends it here.
    if (Boxes.dragging()) SetCapture(Image.handle());
    redrawSince(before, liveBefore);
}

void TfmBlackOut::FormMouseMove(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    if (Boxes.mouseMove(pointer_, pictureSize()).redraw) redrawSince(before, liveBefore);
}

void TfmBlackOut::FormMouseUp(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    if (GetCapture() == Image.handle()) ReleaseCapture();
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    Boxes.mouseUp();
    redrawSince(before, liveBefore);
}

void TfmBlackOut::FormKeyDown(const win::KeyEvent& key) {
    if (key.system) return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    if (key.key == 'Z' && ctrl) {
        Boxes.undo();
    } else if (key.key == VK_SPACE) {
        Boxes.finishBox();
    } else {
        Boxes.keyDown(selectionKey(key.key), {.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = ctrl},
                      pointer_, pictureSize());
    }
    redrawSince(before, liveBefore);
}

void TfmBlackOut::showHelpTopic() {
    showHelp(handle(), win::Application::helpFile(), HELP_CONTEXT, kBlackOutHelpContext);
}

}  // namespace vps
