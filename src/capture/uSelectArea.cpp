// The area selection window fmSelectedArea: the frozen screen at full size, a rectangle drawn and
// adjusted over it.
#include "capture/uSelectArea.h"

#include "capture/uAnimatedRectangle.h"
#include "win/Application.h"
#include "win/UniqueHandle.h"

namespace vps {

namespace {

constexpr int kHelpContext = 10000;

HCURSOR systemCursor(SelectionCursor cursor) {
    const char* id = IDC_CROSS;
    switch (cursor) {
        case SelectionCursor::SizeNorthWestSouthEast:
            id = IDC_SIZENWSE;
            break;
        case SelectionCursor::SizeNorthSouth:
            id = IDC_SIZENS;
            break;
        case SelectionCursor::SizeNorthEastSouthWest:
            id = IDC_SIZENESW;
            break;
        case SelectionCursor::SizeWestEast:
            id = IDC_SIZEWE;
            break;
        case SelectionCursor::Cross:
            id = IDC_CROSS;
            break;
        case SelectionCursor::Hand:
            id = IDC_HAND;
            break;
    }
    return LoadCursorW(nullptr, win::systemResource(id));
}

HWND ownerWindow() {
    win::Form* main = win::Application::mainForm();
    return main ? main->handle() : nullptr;
}

}  // namespace

void SelectionImage::paint(HDC dc, const RECT& client) {
    if (!Aids.shown()) {
        win::Image::paint(dc, client);
        return;
    }
    // The picture goes around the aids, not under them: painting it there first would make
    // them flicker at every move.
    const int saved = SaveDC(dc);
    for (const RECT& area : Aids.areas()) {
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    win::Image::paint(dc, client);
    RestoreDC(dc, saved);
    Aids.paint(dc);
}

TfmSelectedArea::TfmSelectedArea()
    : FrozenScreenWindow("TfmSelectedArea", "fmSelectedArea", "Select Area", kHelpContext,
                         ownerWindow()),
      Image(*this, {.name = "Image", .bounds = {0, 0, 0, 0}}, RGB(0, 0, 0)) {
    attach(Image);
}

AreaRect TfmSelectedArea::SelectArea(ScreenSnapshot& snapshot, const AreaRect& captured) {
    Selection.reset();
    ShownSnapshot = &snapshot;
    const HCURSOR rememberedCursor = win::Application::cursorOverride();
    {
        const win::ScopeExit end([&] { endSelection(rememberedCursor); });
        pointer_ = showOver(captured, [this] { paintSnapshot(); });
        // The aids show from the start, where the pointer already is.
        moveAids();
        runUntil([this] { return Selection.ended(); });
    }
    if (win::Application::terminated()) return toScreen({}, captured);
    return toScreen(Selection.result(), captured);
}

AreaRect TfmSelectedArea::SelectArea(ScreenSnapshot& snapshot) {
    const Size screen = primaryScreenSize();
    return SelectArea(snapshot, {0, 0, screen.width - 1, screen.height - 1});
}

void TfmSelectedArea::endSelection(HCURSOR rememberedCursor) {
    if (fmAnimatedRectangle) fmAnimatedRectangle->StopOutline();
    ShownSnapshot = nullptr;
    win::Application::setCursorOverride(rememberedCursor);
    Image.Aids.hide();
    endRound();
}

bool TfmSelectedArea::snapshotCoversThePicture() const {
    const win::Bitmap& surface = Image.picture();
    return ShownSnapshot && ShownSnapshot->width() >= surface.width() &&
           ShownSnapshot->height() >= surface.height();
}

void TfmSelectedArea::paintSnapshot() {
    drawnOutline_.reset();
    const win::Bitmap& surface = Image.picture();
    if (surface.empty()) return;
    // A snapshot smaller than the screen (the display changed since it was taken) leaves black.
    if (!snapshotCoversThePicture()) {
        PatBlt(surface.dc(), 0, 0, surface.width(), surface.height(), BLACKNESS);
    }
    if (ShownSnapshot && !ShownSnapshot->empty()) {
        BitBlt(surface.dc(), 0, 0, ShownSnapshot->width(), ShownSnapshot->height(),
               ShownSnapshot->dc(), 0, 0, SRCCOPY);
    }
    Image.invalidate();
}

void TfmSelectedArea::RedrawSelection() {
    fmAnimatedRectangle->StopOutline();
    if (drawnOutline_ && snapshotCoversThePicture()) {
        // Only the old outline goes back to the snapshot's pixels: copying the whole screen at
        // every mouse move is what would make a drag lag behind the pointer.
        const auto edges = OutlineEdgeRects(*drawnOutline_);
        const win::Bitmap& surface = Image.picture();
        for (const RECT& edge : edges) {
            BitBlt(surface.dc(), edge.left, edge.top, edge.right - edge.left,
                   edge.bottom - edge.top, ShownSnapshot->dc(), edge.left, edge.top, SRCCOPY);
        }
        Image.invalidate(edges);
    } else {
        paintSnapshot();
    }
    const AreaRect corners = Selection.corners();
    drawnOutline_ = OutlineRectangle{corners.Left, corners.Top, corners.Right, corners.Bottom};
    fmAnimatedRectangle->StartOutline(*drawnOutline_, Image);
}

void TfmSelectedArea::carryOut(const SelectionResponse& response) {
    if (response.cursor) win::Application::setCursorOverride(systemCursor(*response.cursor));
    if (response.refusedClick) MessageBeep(0);
    // Before the redraw, whose repaint then brings the aids' new place along in the same pass.
    moveAids();
    if (response.redraw) RedrawSelection();
    if (response.refusedClick) showHelpTopic();
}

void TfmSelectedArea::moveAids() {
    if (!ShownSnapshot || ShownSnapshot->empty()) return;
    const Size bounds{Image.clientWidth(), Image.clientHeight()};
    // Only the aids' old and new places are repainted, as the outline repaints only its edges.
    Image.invalidate(Image.Aids.show(aidStateOf(Selection, pointer_, bounds), bounds, Image.dpi(),
                                     *ShownSnapshot));
}

void TfmSelectedArea::mouseDown(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    const bool left = event.button == win::MouseEvent::Button::Left;
    const SelectionResponse response = Selection.mouseDown(left, {event.x, event.y}, pictureSize());
    if (Selection.Dragging && left) holdTheMouse();
    carryOut(response);
}

void TfmSelectedArea::mouseMove(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    carryOut(Selection.mouseMove({event.x, event.y}, pictureSize()));
}

void TfmSelectedArea::mouseUp(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    letTheMouseGo();
    carryOut(Selection.mouseUp());
}

void TfmSelectedArea::keyDown(const win::KeyEvent& key) {
    const KeyModifiers modifiers{.shift = GetKeyState(VK_SHIFT) < 0,
                                 .ctrl = GetKeyState(VK_CONTROL) < 0};
    carryOut(Selection.keyDown(selectionKeyOf(key.key), modifiers, pictureSize()));
}

}  // namespace vps
