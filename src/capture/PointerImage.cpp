// The mouse pointer drawn into a snapshot as the screen showed it at the moment of capture.
#include "capture/PointerImage.h"

#include "core/PointerPlacement.h"
#include "win/Dpi.h"
#include "win/Gdi.h"
#include "win/Window.h"

namespace vps {

namespace {

bool askTheSystem(CURSORINFO& shown) {
    // https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-getcursorinfo
    shown.cbSize = sizeof shown;
    return GetCursorInfo(&shown) != FALSE;
}

HCURSOR standardArrow() {
    return LoadCursorW(nullptr, win::systemResource(IDC_ARROW));
}

}  // namespace

void drawPointer(ScreenSnapshot& snapshot, const AreaRect& captured) {
    CURSORINFO shown{};
    if (!(shownPointer ? shownPointer : askTheSystem)(shown) || !(shown.flags & CURSOR_SHOWING)) return;
    // Showing, yet no image named (a system that does not say which): the standard arrow.
    HCURSOR cursor = shown.hCursor ? shown.hCursor : standardArrow();
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info)) {
        // The image of a pointer another program set cannot always be read (Wine refuses it),
        // and that is where a user points: the standard arrow there beats no pointer at all.
        cursor = standardArrow();
        if (!cursor || !GetIconInfo(cursor, &info)) return;
    }
    // GetIconInfo makes both bitmaps for the caller.
    const win::BitmapHandle mask(info.hbmMask);
    const win::BitmapHandle colour(info.hbmColor);
    BITMAP maskBits{};
    if (!mask || !GetObjectW(mask.get(), sizeof maskBits, &maskBits)) return;
    // A monochrome pointer keeps its AND and XOR masks one above the other in the mask.
    const pointer::PointerImage image{maskBits.bmWidth,
                                      colour ? maskBits.bmHeight : maskBits.bmHeight / 2,
                                      static_cast<std::int32_t>(info.xHotspot),
                                      static_cast<std::int32_t>(info.yHotspot), win::systemDpi()};
    const pointer::Placement placement =
        pointer::placePointer(image, shown.ptScreenPos.x, shown.ptScreenPos.y,
                              win::dpiForPoint(shown.ptScreenPos), captured);
    if (!placement.drawn()) return;
    // Drawn whole at its place; the bitmap's own bounds cut what lies outside the snapshot.
    DrawIconEx(snapshot.dc(), placement.image.left, placement.image.top, cursor,
               placement.image.right - placement.image.left,
               placement.image.bottom - placement.image.top, 0, nullptr, DI_NORMAL);
}

}  // namespace vps
