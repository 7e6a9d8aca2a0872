// Loading the DLLs and starting the programs of Windows from its own folders only.
#include "win/SystemLibrary.h"

#include "win/SystemFunction.h"

namespace win {

namespace {

// A call that fills a buffer with a folder and answers its length, or the size needed with its
// NUL when the buffer was too small, or 0 on failure.
template <typename Call>
std::wstring folderPath(Call call, const wchar_t* name) {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = call(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) {
        folder.resize(length);
        length = call(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length >= folder.size()) return {};
    folder.resize(length);
    if (folder.back() != L'\\') folder += L'\\';
    return folder + name;
}

}  // namespace

void searchDllsInSystemFolderOnly() {
    // From Windows 8, and on 7 with its update KB2533623.
    // https://learn.microsoft.com/windows/win32/api/libloaderapi/nf-libloaderapi-setdefaultdlldirectories
    using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories =
        systemFunction<SetDefaultDllDirectoriesCall>(L"kernel32.dll", "SetDefaultDllDirectories");
    if (setDefaultDllDirectories && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    // Without it the program's folder stays first in the search; the current folder at least
    // goes, and every DLL the program loads itself is loaded by its full path.
    SetDllDirectoryW(L"");
}

std::wstring systemFolderPath(const wchar_t* name) {
    return folderPath([](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); },
                      name);
}

std::wstring windowsFolderPath(const wchar_t* name) {
    // The Windows folder of this user's session; GetWindowsDirectory answers a private one on a
    // terminal server.
    return folderPath(
        [](wchar_t* buffer, UINT size) { return GetSystemWindowsDirectoryW(buffer, size); }, name);
}

HMODULE loadSystemLibrary(const wchar_t* name) {
    const std::wstring path = systemFolderPath(name);
    return path.empty() ? nullptr : LoadLibraryW(path.c_str());
}

}  // namespace win
