/*
 * Turns mouse and key events over a frozen screen into a rectangle held as StartPoint and
 * EndPoint. Each call returns a SelectionResponse asking for a cursor, a redraw or a beep. Moves
 * with no drag only hover, which finds the edge or corner handle the pointer is near, or whether
 * it is inside. A left press then confirms when inside, grabs the handle, or starts a new
 * rectangle at the pointer. mouseUp ends the drag and puts the corners in order; once ended()
 * holds, every event changes nothing.
 */
#include "core/AreaSelection.h"

#include <algorithm>
#include <utility>

namespace vps {

namespace {

// How close a moved edge may come to the opposite one: a handle drag never makes the
// rectangle thinner than this.
constexpr std::int32_t kMinimumGap = 5;
// Half the width of a handle's zone; a small rectangle gets narrower zones so its inside
// stays reachable.
constexpr std::int32_t kTolerance = 6;
// A release this close to the press on both axes was a click, not a drag.
constexpr std::int32_t kClickExtent = 5;

// A zero-size screen gives the range 0..0 rather than a high bound below the low one.
SelectionPoint clampToScreen(SelectionPoint at, Size screen) {
    return {std::clamp(at.x, 0, std::max(screen.width - 1, 0)),
            std::clamp(at.y, 0, std::max(screen.height - 1, 0))};
}

// A zone is at most half the span: a width of 8 gives 4 instead of 6, so opposite edges' zones
// meet in the middle rather than overlap.
std::int32_t toleranceFor(std::int32_t extent) {
    return extent >= 2 * kTolerance ? kTolerance : extent / 2;
}

bool within(std::int32_t v, std::int32_t low, std::int32_t high) {
    return low <= v && v <= high;
}

void nudge(SelectionPoint& point, SelectionKey key, Size screen) {
    switch (key) {
        case SelectionKey::Left:
            if (point.x > 0) --point.x;
            break;
        case SelectionKey::Up:
            if (point.y > 0) --point.y;
            break;
        case SelectionKey::Right:
            if (point.x < screen.width - 1) ++point.x;
            break;
        case SelectionKey::Down:
            if (point.y < screen.height - 1) ++point.y;
            break;
        case SelectionKey::Other:
            break;
    }
}

}  // namespace

// With no handle, a hand shows that a click inside confirms, and a cross shows that a drag draws
// anew.
SelectionCursor cursorFor(Handle handle, bool pointerInside) {
    switch (handle) {
        case hdTopLeft:
        case hdBottomRight:
            return SelectionCursor::SizeNorthWestSouthEast;
        case hdTop:
        case hdBottom:
            return SelectionCursor::SizeNorthSouth;
        case hdTopRight:
        case hdBottomLeft:
            return SelectionCursor::SizeNorthEastSouthWest;
        case hdLeft:
        case hdRight:
            return SelectionCursor::SizeWestEast;
        case hdNone:
            break;
    }
    return pointerInside ? SelectionCursor::Hand : SelectionCursor::Cross;
}

void AreaSelection::reset() {
    *this = AreaSelection{};
}

// An unconfirmed selection gives the all-default rectangle.
AreaRect AreaSelection::result() const {
    if (!Confirmed) return {};
    return corners().ordered();
}

void AreaSelection::orderCorners() {
    if (EndPoint.x < StartPoint.x) std::swap(StartPoint.x, EndPoint.x);
    if (EndPoint.y < StartPoint.y) std::swap(StartPoint.y, EndPoint.y);
}

SelectionResponse AreaSelection::mouseDown(bool leftButton, SelectionPoint at, Size screen) {
    if (!leftButton || ended()) return {};
    // PointerInside comes from the last hover, so a left press inside the rectangle confirms it.
    if (PointerInside) {
        Confirmed = true;
        return {};
    }
    Dragging = true;
    // A grabbed handle keeps the corners as they are; dragTo then moves only that handle's edges.
    if (ActiveHandle != hdNone) return {};
    at = clampToScreen(at, screen);
    // Kept so that a press and release that turns out to be a click can bring the old rectangle
    // back.
    SavedRect = corners();
    StartPoint = at;
    EndPoint = at;
    return {};
}

SelectionResponse AreaSelection::mouseMove(SelectionPoint at, Size screen) {
    if (ended()) return {};
    at = clampToScreen(at, screen);
    if (!Dragging) return hover(at);
    dragTo(at);
    // Redrawn even when no edge moved; the cursor keeps the shape it had when the drag began.
    return {.redraw = true};
}

// An edge follows the pointer only while it stays more than kMinimumGap from the opposite edge.
// With L=100 and R=200, the left handle dragged to x=194 moves there, but at x=196 it stays where
// it was.
void AreaSelection::dragTo(SelectionPoint at) {
    const auto [L, T, R, B] = corners();
    const bool movesLeft = at.x < R - kMinimumGap;
    const bool movesTop = at.y < B - kMinimumGap;
    const bool movesRight = at.x > L + kMinimumGap;
    const bool movesBottom = at.y > T + kMinimumGap;
    switch (ActiveHandle) {
        case hdNone:
            EndPoint = at;
            break;
        case hdTopLeft:
            if (movesLeft) StartPoint.x = at.x;
            if (movesTop) StartPoint.y = at.y;
            break;
        case hdTop:
            if (movesTop) StartPoint.y = at.y;
            break;
        case hdTopRight:
            if (movesRight) EndPoint.x = at.x;
            if (movesTop) StartPoint.y = at.y;
            break;
        case hdLeft:
            if (movesLeft) StartPoint.x = at.x;
            break;
        case hdRight:
            if (movesRight) EndPoint.x = at.x;
            break;
        case hdBottomLeft:
            if (movesLeft) StartPoint.x = at.x;
            if (movesBottom) EndPoint.y = at.y;
            break;
        case hdBottom:
            if (movesBottom) EndPoint.y = at.y;
            break;
        case hdBottomRight:
            if (movesRight) EndPoint.x = at.x;
            if (movesBottom) EndPoint.y = at.y;
            break;
    }
}

SelectionResponse AreaSelection::hover(SelectionPoint at) {
    ActiveHandle = hdNone;
    PointerInside = false;
    const auto [L, T, R, B] = corners();
    // With L=100, T=100, R=200 and B=150, both tolerances are 6. A pointer at (103, 102) is near
    // the top and left but not along the width (106..194), so it gets hdTopLeft.
    const std::int32_t tx = toleranceFor(R - L);
    const std::int32_t ty = toleranceFor(B - T);
    const auto [X, Y] = at;
    if (R > L && B > T) {
        const bool nearTop = within(Y, T - ty, T + ty);
        const bool nearBottom = within(Y, B - ty, B + ty);
        const bool nearLeft = within(X, L - tx, L + tx);
        const bool nearRight = within(X, R - tx, R + tx);
        const bool alongWidth = within(X, L + tx, R - tx);
        const bool alongHeight = within(Y, T + ty, B - ty);
        // Later tests win, so a corner takes the ends of the edges' zones.
        const std::pair<bool, Handle> tests[] = {
            {nearTop && alongWidth, hdTop},         {nearBottom && alongWidth, hdBottom},
            {nearLeft && alongHeight, hdLeft},      {nearRight && alongHeight, hdRight},
            {nearTop && nearLeft, hdTopLeft},       {nearTop && nearRight, hdTopRight},
            {nearBottom && nearLeft, hdBottomLeft}, {nearBottom && nearRight, hdBottomRight},
        };
        for (const auto& [holds, handle] : tests) {
            if (holds) ActiveHandle = handle;
        }
    }
    // Inside counts only when no handle is hit, over the columns L..R-1 and rows T..B-1.
    if (ActiveHandle == hdNone && L <= X && X < R && T <= Y && Y < B) PointerInside = true;
    return {.cursor = cursorFor(ActiveHandle, PointerInside)};
}

SelectionResponse AreaSelection::mouseUp() {
    if (ended()) return {};
    Dragging = false;
    orderCorners();
    // Measured after ordering, so neither extent is negative. A release within 4 pixels of the
    // press on both axes restores SavedRect and is refused.
    const bool click =
        EndPoint.x - StartPoint.x < kClickExtent && EndPoint.y - StartPoint.y < kClickExtent;
    if (!click) return {};
    StartPoint = {SavedRect.Left, SavedRect.Top};
    EndPoint = {SavedRect.Right, SavedRect.Bottom};
    return {.redraw = true, .refusedClick = true};
}

SelectionResponse AreaSelection::keyDown(SelectionKey key, KeyModifiers modifiers, Size screen) {
    if (ended()) return {};
    // Shift moves only the start corner, Ctrl only the end corner, and neither moves the whole
    // rectangle, each stopping at the screen's edge.
    if (modifiers.shift) {
        nudge(StartPoint, key, screen);
    } else if (modifiers.ctrl) {
        nudge(EndPoint, key, screen);
    } else {
        nudge(StartPoint, key, screen);
        nudge(EndPoint, key, screen);
    }
    return {.cursor = SelectionCursor::Cross, .redraw = true};
}

}  // namespace vps
