// A capture pinned on the screen: a borderless, always-on-top window showing the picture where
// it was taken, moved by dragging and zoomed with the wheel; and the set of open pins.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/PinZoom.h"
#include "output/CaptureBitmap.h"
#include "win/UniqueHandle.h"
#include "win/Window.h"

namespace vps {

// Help topics of the pin and of its menu's items.
inline constexpr int kPinHelpContext = 1500;
inline constexpr int kPinCopyHelpContext = 1510;
inline constexpr int kPinSaveHelpContext = 1520;
inline constexpr int kPinActualSizeHelpContext = 1530;
inline constexpr int kPinCloseHelpContext = 1540;
inline constexpr int kPinCloseAllHelpContext = 1550;

// What a pin asks of the program that made it: the Save dialog, the file format and quality
// choices and the help file are the program's, not the pin's.
struct PinServices {
    // Asks where to save the picture and saves it, the dialog owned by `owner`.
    std::function<void(HWND owner, const CaptureBitmap& picture)> save;
    // Shows help topic `context` in a pop-up at `at` (screen pixels).
    std::function<void(HWND owner, int context, POINT at)> help;
};

// The window of one pin. Its size and place are screen pixels whatever the display's scaling:
// at 100 % each pixel of the picture is one pixel of the screen.
class ScreenPin : public win::Window {
public:
    // Width of the frame that tells the pin from the screen beneath it, in pixels.
    static constexpr int kFrame = 2;

    // Shows `picture` with its top-left pixel at `topLeft`, in front of every other window.
    ScreenPin(std::unique_ptr<CaptureBitmap> picture, POINT topLeft, PinServices services);
    ~ScreenPin() override;

    int zoom() const { return zoom_; }
    // Where the picture is shown, its frame left out.
    pin::ShownPicture shown() const { return shown_; }

    void copy();
    void save();
    void zoomTo(int percent, pin::ScreenPoint around);
    // Hides the pin at once; it goes when the message loop next looks, or when a dialog it opened
    // returns.
    void requestClose();

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool handleKey(const win::KeyEvent& key) override;

private:
    void paint();
    // Brings the pin in front with the keyboard's focus, so Escape, Ctrl+C and Ctrl+S reach it.
    void takeTheKeyboard();
    void showMenu(POINT at);
    void placeWindow();
    void beginDrag(const win::MouseEvent& event);
    void drag();
    void endDrag();

    std::unique_ptr<CaptureBitmap> picture_;
    PinServices services_;
    pin::ShownPicture shown_;
    int zoom_ = pin::kActualSize;
    int wheelRest_ = 0;  // wheel movement short of a whole notch
    // While dragging: where the pointer went down and where the picture was then.
    std::optional<POINT> dragFrom_;
    pin::ShownPicture dragStart_;
    // A dialog of the pin's own is open: a close waits for it to return.
    bool busy_ = false;
    bool closePending_ = false;
};

// The open pins of this process. None exists until the first pin is opened; the last one's
// close frees all they held.
namespace pins {

ScreenPin& open(std::unique_ptr<CaptureBitmap> picture, POINT topLeft, PinServices services);
void closeAll();
// Destroys every pin at once (the program is ending).
void destroyAll();
std::size_t count();

}  // namespace pins

}  // namespace vps
