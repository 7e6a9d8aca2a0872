#pragma once

#include <optional>
#include <vector>

#include "core/AreaRect.h"
#include "core/AreaSelection.h"

namespace vps {

// The boxes of one black-out round over the frozen screen, and how the mouse and the keys make
// and take them back. Coordinates are the snapshot's pixels; `screen` is its size.
//
// A drag with the left button makes a box; a release that was only a click makes none. Only the
// left button's release ends the drag (another button pressed and let go meanwhile changes
// nothing), and a drag whose mouse was taken away leaves no box at all. The box
// made last stays live: the arrow keys adjust it as they adjust the area selection (alone they
// move it, with Shift its top-left corner, with Ctrl its bottom-right one). Without a live box an
// arrow key starts one of a single pixel at the pointer. Space finishes the live box, so the keys
// go on with a new one. Undo takes back the live box, else the one finished last.
class BlackoutBoxes {
public:
    // A new round: no box.
    void reset();

    SelectionResponse mouseDown(bool leftButton, SelectionPoint at, Size screen);
    SelectionResponse mouseMove(SelectionPoint at, Size screen);
    // The release of a button; only the left one, which started the drag, ends it.
    SelectionResponse mouseUp(bool leftButton);
    // The mouse was taken away in the middle of a drag (another window took it, the user
    // switched away): the box being dragged goes, as if the drag had never begun.
    SelectionResponse dragLost();
    SelectionResponse keyDown(SelectionKey key, KeyModifiers modifiers, SelectionPoint pointer,
                              Size screen);
    // Space: the live box becomes a finished one. False when there was none.
    bool finishBox();
    // Ctrl+Z. False when there was nothing to take back (or a drag is under way).
    bool undo();

    bool dragging() const { return drag_.Dragging; }
    // Every box of the round, the finished ones first, then the live one, then one being
    // dragged; each with its corners in order.
    std::vector<AreaRect> boxes() const;
    // The box the keys adjust, if any.
    std::optional<AreaRect> live() const;

private:
    std::vector<AreaRect> finished_;
    AreaSelection live_;
    bool hasLive_ = false;
    AreaSelection drag_;
};

// Whether any of the boxes covers a pixel of `area` (all edges inclusive, in order).
bool anyBoxTouches(const std::vector<AreaRect>& boxes, const AreaRect& area);

}  // namespace vps
