// What the area selection and the black-out share: a borderless topmost window laid exactly over
// the captured area, showing the frozen screen at full size, which keeps the keyboard and the
// mouse until Enter, Escape or a close ends its round.
#pragma once

#include <functional>

#include "core/AreaRect.h"
#include "core/AreaSelection.h"
#include "win/Button.h"
#include "win/Form.h"
#include "win/Image.h"

namespace vps {

// The drawing surface. It keeps the focus while a round runs and wants the arrow keys and every
// other key for itself; Enter and Escape still go to the window's hidden OK and Cancel buttons.
class FrozenScreenImage : public win::Image {
public:
    using win::Image::Image;

    // The mouse held for a drag was taken away before the drag's button came up.
    std::function<void()> OnMouseLost;

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool handleKey(const win::KeyEvent& key) override;

private:
    bool releasing_ = false;  // while a button's release is handled
};

// The arrow keys as the selection rules name them; any other key is Other.
SelectionKey selectionKeyOf(WPARAM key);

class FrozenScreenWindow : public win::Form {
public:
    // The round over the screen now, selection or black-out; null between rounds. Only one runs
    // at a time: each covers the whole captured area.
    static FrozenScreenWindow* running() { return running_; }
    // Ends the round as cancelled; it returns as soon as its loop looks again.
    void cancelRound() { cancel(); }
    // Brings the round in front of everything with the keyboard on its surface, where Enter,
    // Escape and the arrow keys work.
    void takeTheKeyboard();

    // Never seen, but still pressed by Enter and Escape.
    win::PushButton buOK;
    win::PushButton buCancel;

protected:
    FrozenScreenWindow(const char* className, const std::string& name, const std::string& caption,
                       int helpContext, HWND owner);

    // Called once by the window's constructor with its surface, which then takes every mouse
    // event of the window and any focus the window gets.
    void attach(FrozenScreenImage& surface);

    // Lays the window exactly over `captured`, wherever on the desktop it lies, so every pixel of
    // the picture sits where it was taken; gives the surface an empty picture of that size, for
    // `paintPicture` to fill before the window shows. Returns where the pointer is, in the
    // surface's pixels.
    SelectionPoint showOver(const AreaRect& captured, const std::function<void()>& paintPicture);
    // Handles messages until `ended` holds or the application ends.
    void runUntil(const std::function<bool()>& ended);
    // Lets the mouse go, hides, and drops the picture: a copy of the whole screen is too large to
    // keep between rounds.
    void endRound();

    Size pictureSize() const;
    void showHelpTopic();
    // Held for a whole drag, so a pointer carried beyond the window, onto another monitor even,
    // still reports its moves and its release here.
    void holdTheMouse();
    void letTheMouseGo();

    // The round's own answers to the window's events.
    virtual void confirm() = 0;
    virtual void cancel() = 0;
    virtual void mouseDown(const win::MouseEvent& event) = 0;
    virtual void mouseMove(const win::MouseEvent& event) = 0;
    virtual void mouseUp(const win::MouseEvent& event) = 0;
    virtual void keyDown(const win::KeyEvent& key) = 0;

private:
    static inline FrozenScreenWindow* running_ = nullptr;
    FrozenScreenImage* surface_ = nullptr;
    // The window this one stands over, disabled for the round as a modal dialog's owner is.
    HWND disabledOwner_ = nullptr;
    int helpContext_;
};

}  // namespace vps
