#pragma once
// The mouse pointer drawn into a snapshot as the screen showed it at the moment of capture.

#include <functional>

#include "capture/ScreenSnapshot.h"
#include "core/AreaRect.h"

namespace vps {

// What the system says the pointer shows now, as GetCursorInfo answers; replaceable so a test can
// play a pointer whose image this program cannot read.
inline std::function<bool(CURSORINFO&)> shownPointer;

// Draws the pointer's current image into `snapshot`, a capture of the screen area `captured`:
// at the pointer's place with its hot spot there, at the size the system shows it on the
// pointer's monitor, cut at the snapshot's edges; the standard arrow where that image cannot be
// read. Nothing when the pointer is hidden or lies outside the area.
void drawPointer(ScreenSnapshot& snapshot, const AreaRect& captured);

}  // namespace vps
