#pragma once
// Where the mouse pointer's image lands in a snapshot: its hot spot on the pointer's position,
// its size scaled to the monitor it is on, and the part of it inside the snapshot.

#include <cstdint>

#include "core/AreaRect.h"

namespace vps::pointer {

// The pointer's image as the platform hands it over: its size in pixels, its hot spot, and the
// DPI it was made for.
struct PointerImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t hotX = 0;
    std::int32_t hotY = 0;
    std::int32_t imageDpi = 96;
};

struct Placement {
    // Where the whole image is drawn, in snapshot pixels (right and bottom exclusive); it may
    // reach past the snapshot's edges.
    ExclusiveRect image;
    // The part of the snapshot it covers; empty (right <= left) when it covers none.
    ExclusiveRect visible;
    bool drawn() const { return visible.right > visible.left && visible.bottom > visible.top; }
};

// The image shown with its hot spot at `pointerX`, `pointerY` (screen coordinates) on a monitor
// of `monitorDpi`, in a snapshot of the screen area `captured` (whose top-left is the snapshot's
// pixel (0, 0)). The image grows or shrinks by monitorDpi / imageDpi, as the system shows it
// there, at least to one pixel.
Placement placePointer(const PointerImage& image, std::int32_t pointerX, std::int32_t pointerY,
                       std::int32_t monitorDpi, const AreaRect& captured);

}  // namespace vps::pointer
