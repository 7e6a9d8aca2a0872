#include "win/SaveDialogNameCheck.h"

#include <commctrl.h>
// After <windows.h>: CDM_GETFOLDERPATH.
#include <commdlg.h>
#include <dlgs.h>

#include "core/FileNaming.h"
#include "win/Application.h"
#include "win/WideText.h"
#include "win/Window.h"

namespace win {

namespace {

// The check of the dialog now being opened on this thread: one dialog at a time is modal.
thread_local SaveDialogNameCheck* opening = nullptr;

constexpr UINT_PTR kSubclassId = 1;

// The file name box: a plain edit in older dialogs, a combo box in newer ones.
HWND fileNameBox(HWND dialog) {
    if (HWND edit = GetDlgItem(dialog, edt1)) return edit;
    return GetDlgItem(dialog, cmb13);
}

bool isFileDialog(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring_view(className) == L"#32770" && fileNameBox(window);
}

// The folder the dialog shows; empty when it cannot tell, as for a virtual folder.
std::string shownFolder(HWND dialog) {
    std::wstring folder(32768, L'\0');
    const LRESULT answer = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                        reinterpret_cast<LPARAM>(folder.data()));
    if (answer <= 0) return {};
    folder.resize(wcsnlen(folder.c_str(), folder.size()));
    return narrow(folder);
}

}  // namespace

SaveDialogNameCheck::SaveDialogNameCheck(std::string defaultExtension)
    : defaultExtension_(std::move(defaultExtension)),
      hook_(SetWindowsHookExW(WH_CBT, onWindowEvent, nullptr, GetCurrentThreadId())) {
    opening = this;
}

SaveDialogNameCheck::~SaveDialogNameCheck() {
    opening = nullptr;
    if (dialog_ && IsWindow(dialog_)) RemoveWindowSubclass(dialog_, dialogMessage, kSubclassId);
}

std::string SaveDialogNameCheck::tooLongMessage(std::size_t units) {
    return "This name is too long: with its folder it makes a path of " + std::to_string(units) +
           " characters, and a file's path can have at most " +
           std::to_string(vps::kLongestSaveDialogPath) +
           ".\r\nPlease choose a shorter name or a folder nearer the top of the drive.";
}

LRESULT CALLBACK SaveDialogNameCheck::onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    // Activation comes once the dialog is made and filled: its controls are there to be found.
    if (code == HCBT_ACTIVATE && opening) opening->watch(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void SaveDialogNameCheck::watch(HWND window) {
    if (dialog_ || !isFileDialog(window)) return;
    if (SetWindowSubclass(window, dialogMessage, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        dialog_ = window;
    }
}

LRESULT CALLBACK SaveDialogNameCheck::dialogMessage(HWND dialog, UINT message, WPARAM wParam,
                                                    LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    // Enter and the Save button both arrive as IDOK.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK &&
        reinterpret_cast<const SaveDialogNameCheck*>(self)->refusesOk(dialog)) {
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, dialogMessage, id);
    return DefSubclassProc(dialog, message, wParam, lParam);
}

bool SaveDialogNameCheck::refusesOk(HWND dialog) const {
    const std::string typed = windowText(fileNameBox(dialog));
    // An empty box makes no path: OK then opens the folder chosen in the list, if any.
    if (typed.empty()) return false;
    const std::string path = vps::SaveDialogPath(shownFolder(dialog), typed, defaultExtension_);
    const std::size_t units = wide(path).size();
    if (units <= vps::kLongestSaveDialogPath) return false;
    MessageBoxW(dialog, wide(tooLongMessage(units)).c_str(), wide(Application::title()).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    return true;
}

}  // namespace win
