#include "settings/SettingsFile.h"

#include <shlobj.h>
#include <windows.h>

#include "settings/UnicodeIniFile.h"
#include "settings/uIni.h"
#include "win/Application.h"
#include "win/Error.h"
#include "win/MessageDialog.h"
#include "win/UniqueHandle.h"
#include "win/WideText.h"

namespace vps {

namespace {

bool fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string windowsDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // Too small a buffer gets the size needed, its NUL included.
        const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return "";
        if (length < buffer.size()) {
            buffer.resize(length);
            return win::narrow(buffer);
        }
        buffer.resize(length);
    }
}

std::string roamingAppData() {
    wchar_t buffer[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))
               ? win::narrow(buffer)
               : "";
}

// An editor or a backup tool may hold the file for a moment as it saves or copies it; a start
// waits half a second for it before it passes the file over, short enough not to hold it up.
constexpr int kHeldFileTries = 11;
constexpr DWORD kHeldFileWaitMs = 50;

bool isHeldByAnotherProgram(const std::string& path) {
    const win::FileHandle file(CreateFileW(win::wide(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return false;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool staysHeld(const std::string& path) {
    for (int tries = 1; isHeldByAnotherProgram(path); ++tries) {
        if (tries == kHeldFileTries) return true;
        Sleep(kHeldFileWaitMs);
    }
    return false;
}

bool isUnreadable(const std::string& path) {
    return ini::encodingOfFile(win::wide(path)) == ini::FileEncoding::Unknown;
}

}  // namespace

// An open for writing that changes nothing: an existing file is opened without truncating it,
// a missing one is created and deleted again as the handle closes. Unlike a trial write of a
// value, this also works before the file exists and leaves its time stamp alone. On Windows
// without elevation both are refused in the Windows directory (the program asks for no
// elevation, so the system does not redirect the write elsewhere either).
bool canWriteFile(const std::string& path) {
    const bool exists = fileExists(path);
    const win::FileHandle file(CreateFileW(
        win::wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, exists ? OPEN_EXISTING : CREATE_NEW,
        exists ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(file);
}

ini::SettingsLocation settleSettingsFile(const ini::SettingsFolders& folders,
                                         const WriteProbe& canWrite) {
    const std::string windowsFile = ini::joinPath(folders.windowsDirectory, folders.fileName);
    const std::string perUserFile =
        ini::joinPath(ini::joinPath(folders.appData, ini::kPerUserFolderName), folders.fileName);
    const bool perUserFileExists = !folders.appData.empty() && fileExists(perUserFile);
    const bool windowsFileExists = fileExists(windowsFile);
    // Once the per-user file exists the Windows directory's file is not used, so a start neither
    // waits for it nor reads it.
    const bool askAboutWindowsFile = windowsFileExists && !perUserFileExists;
    const bool held = askAboutWindowsFile && staysHeld(windowsFile);
    const ini::SettingsFacts facts{
        .windowsFileWritable = !held && canWrite(windowsFile),
        .windowsFileExists = windowsFileExists,
        .perUserFileExists = perUserFileExists,
        .windowsFileHeld = held,
        .windowsFileUnreadable = askAboutWindowsFile && !held && isUnreadable(windowsFile)};
    ini::SettingsLocation location = ini::chooseSettingsLocation(folders, facts);
    if (!location.copyFrom.empty()) {
        // The copy is the per-user file's first write, so its folder is made now.
        CreateDirectoryW(win::wide(location.folder).c_str(), nullptr);
        // Should the copy fail, the store starts from the defaults; writing then reports it.
        // A read-only mark would come along with the copy and refuse every later write. The copy
        // keeps the file's form (never one that cannot be told: that file is not copied); the
        // first read or write makes it Unicode.
        const std::wstring copy = win::wide(location.path);
        if (CopyFileW(win::wide(location.copyFrom).c_str(), copy.c_str(), TRUE)) {
            SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    return location;
}

ini::SettingsFolders settingsFoldersOfThisUser() {
    return {windowsDirectory(), roamingAppData(), SettingsFileName()};
}

const ini::SettingsLocation& SettingsLocationOfThisRun() {
    static const ini::SettingsLocation location =
        settleSettingsFile(settingsFoldersOfThisUser(), canWriteFile);
    return location;
}

void tellWhereSettingsGo(const ini::SettingsLocation& location) {
    const std::string notice = ini::passedOverNotice(location);
    if (notice.empty()) return;
    win::showMessageDialog(nullptr, {.text = notice,
                                     .caption = win::Application::title(),
                                     .kind = win::DialogKind::Warning,
                                     .buttons = {{"OK", IDOK}},
                                     .defaultResult = IDOK,
                                     .cancelResult = IDOK});
}

}  // namespace vps
