// The black-out window fmBlackOut: the frozen screen at full size, on which boxes are drawn that
// become solid black in the snapshot itself.
#include "capture/uBlackOut.h"

#include <algorithm>

#include "win/Application.h"
#include "win/UniqueHandle.h"

namespace vps {

namespace {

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

TfmBlackOut::TfmBlackOut(HWND owner)
    : FrozenScreenWindow("TfmBlackOut", "fmBlackOut", "Black Out", kBlackOutHelpContext, owner),
      Image(*this, {.name = "Image", .bounds = {0, 0, 0, 0}}, RGB(0, 0, 0)) {
    attach(Image);
    Image.OnMouseLost = [this] { dragLost(); };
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
            endRound();
        });
        pointer_ = showOver(captured, [&] {
            paintArea(
                {0, 0, static_cast<LONG>(captured.width()), static_cast<LONG>(captured.height())});
        });
        runUntil([this] { return confirmed_ || cancelled_; });
    }
    if (win::Application::terminated() || cancelled_) return {};
    return Boxes.boxes();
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

void TfmBlackOut::mouseDown(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    Boxes.mouseDown(event.button == win::MouseEvent::Button::Left, pointer_, pictureSize());
    if (Boxes.dragging()) holdTheMouse();
    redrawSince(before, liveBefore);
}

void TfmBlackOut::mouseMove(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    // Most moves cross the window with no drag: nothing to copy or compare then.
    if (!Boxes.dragging()) return;
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    if (Boxes.mouseMove(pointer_, pictureSize()).redraw) redrawSince(before, liveBefore);
}

void TfmBlackOut::mouseUp(const win::MouseEvent& event) {
    pointer_ = {event.x, event.y};
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    Boxes.mouseUp(event.button == win::MouseEvent::Button::Left);
    // Another button's release leaves the drag, and the mouse held for it, as they were.
    if (!Boxes.dragging()) letTheMouseGo();
    redrawSince(before, liveBefore);
}

void TfmBlackOut::dragLost() {
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    if (Boxes.dragLost().redraw) redrawSince(before, liveBefore);
}

void TfmBlackOut::keyDown(const win::KeyEvent& key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto before = Boxes.boxes();
    const auto liveBefore = Boxes.live();
    if (key.key == 'Z' && ctrl) {
        Boxes.undo();
    } else if (key.key == VK_SPACE) {
        Boxes.finishBox();
    } else {
        Boxes.keyDown(selectionKeyOf(key.key), {.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = ctrl},
                      pointer_, pictureSize());
    }
    redrawSince(before, liveBefore);
}

}  // namespace vps
