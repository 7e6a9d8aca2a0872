#pragma once

// The check the Save dialog gets before its own OK: a name that would make a path longer than
// the dialog can build is refused with a message, and the dialog stays open for a shorter one.

#include <windows.h>

#include <string>

#include "win/UniqueHandle.h"

namespace win {

// While it lives, watches for the next Save dialog this thread opens. Wine's dialog copies the
// path it makes of a typed name into a buffer of MAX_PATH before it checks anything, so a longer
// name (a pasted folder and 251 letters, say) ran past it and ended the program; no buffer of the
// caller's can stop that, only a check that comes first.
class SaveDialogNameCheck {
public:
    // `defaultExtension` without its dot: what the dialog appends to a name without one.
    explicit SaveDialogNameCheck(std::string defaultExtension);
    ~SaveDialogNameCheck();
    SaveDialogNameCheck(const SaveDialogNameCheck&) = delete;
    SaveDialogNameCheck& operator=(const SaveDialogNameCheck&) = delete;

    // The message for a path of `units` UTF-16 units.
    static std::string tooLongMessage(std::size_t units);

private:
    static LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK dialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    void watch(HWND window);
    // True when OK must not reach the dialog; the message is shown then.
    bool refusesOk(HWND dialog) const;

    std::string defaultExtension_;
    HWND dialog_ = nullptr;
    UniqueHandle<HHOOK, &UnhookWindowsHookEx> hook_;
};

}  // namespace win
