// The main window's black-out: boxes drawn over the frozen screen become black in the snapshot,
// so every action and the miniature use the blacked-out picture.
#include "app/uPrintScreen.h"
#include "capture/FrozenScreenWindow.h"
#include "capture/uBlackOut.h"

namespace vps {

void TfmKestrelPrintScreen::BlackOut1Click() {
    // Ctrl+B reaches a window only while it is shown, but a hide can come between.
    if (!visible() || Snapshot.empty() || FrozenScreenWindow::running()) return;
    std::vector<AreaRect> boxes;
    {
        // Made for the round and gone after it, with its screen-sized picture.
        TfmBlackOut window(handle());
        boxes = window.BlackOut(Snapshot, AllRect);
    }
    // A hide during the round (the window closed from outside) took the snapshot away.
    if (boxes.empty() || Snapshot.empty()) return;
    // A filter still reading the pixels ends first; the next draw filters the new ones.
    SmoothMiniature.forget();
    BlackOutSnapshot(Snapshot, boxes);
    BlackedOutBoxes.insert(BlackedOutBoxes.end(), boxes.begin(), boxes.end());
    // The miniature shows the boxes too, with the chosen area's outline over it again.
    outlineChosenArea();
}

}  // namespace vps
