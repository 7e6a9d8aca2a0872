// The black-out window fmBlackOut: the frozen screen at full size, on which boxes are drawn that
// become solid black in the snapshot itself.
#pragma once

#include <optional>
#include <vector>

#include "capture/FrozenScreenWindow.h"
#include "capture/ScreenSnapshot.h"
#include "core/AreaRect.h"
#include "core/BlackoutBoxes.h"

namespace vps {

// The help topic of the black-out window and of the menu item that opens it.
inline constexpr int kBlackOutHelpContext = 1310;

class TfmBlackOut : public FrozenScreenWindow {
public:
    explicit TfmBlackOut(HWND owner);
    ~TfmBlackOut() override;

    // Runs one round over the snapshot, shown exactly over `captured` (the screen area it was
    // taken of). Returns the boxes in the snapshot's pixels when Enter keeps them; none when the
    // round was cancelled or the application is ending. Returns only then.
    std::vector<AreaRect> BlackOut(const ScreenSnapshot& snapshot, const AreaRect& captured);
    // Ends a running round as cancelled; BlackOut returns as soon as its loop looks again.
    void CancelBlackOut() { cancelled_ = true; }

    BlackoutBoxes Boxes;
    FrozenScreenImage Image;

private:
    void confirm() override { confirmed_ = true; }
    void cancel() override { CancelBlackOut(); }
    void mouseDown(const win::MouseEvent& event) override;
    void mouseMove(const win::MouseEvent& event) override;
    void mouseUp(const win::MouseEvent& event) override;
    void keyDown(const win::KeyEvent& key) override;
    // The mouse was taken away mid-drag: the box being dragged goes.
    void dragLost();

    // Brings the picture up to the boxes as they are now, repainting only where they changed
    // since `before` (and where the live box's frame was or is).
    void redrawSince(const std::vector<AreaRect>& before,
                     const std::optional<AreaRect>& liveBefore);
    void paintArea(const RECT& area);

    // Not owned; set only while a round runs.
    const ScreenSnapshot* shown_ = nullptr;
    bool confirmed_ = false;
    bool cancelled_ = false;
    SelectionPoint pointer_;
};

// The window of the round now running; null between rounds. While one runs, an activation is
// ignored (the screen shows the frozen picture) and a hide cancels it.
inline TfmBlackOut* fmBlackOut = nullptr;

// Paints the boxes (snapshot pixels, edges inclusive) solid black into the snapshot's own pixels,
// so every use of the picture after it shows them.
void BlackOutSnapshot(ScreenSnapshot& snapshot, const std::vector<AreaRect>& boxes);

}  // namespace vps
