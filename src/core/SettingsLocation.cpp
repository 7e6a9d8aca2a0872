/*
 * Decides which settings file a run uses from the folders and the on-disk facts the caller
 * gathered, without touching the disk itself, and builds the notice shown when the Windows
 * directory's file was passed over. chooseSettingsLocation fills passedOver and passedOverFile,
 * which passedOverNotice then reads together with path.
 */
#include "core/SettingsLocation.h"

namespace vps::ini {

// An empty folder yields the bare name; a folder already ending in either slash gets no second
// separator, so "C:\Windows\" and "x.ini" give "C:\Windows\x.ini".
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

SettingsLocation chooseSettingsLocation(const SettingsFolders& folders,
                                        const SettingsFacts& facts) {
    const std::string windowsFile = joinPath(folders.windowsDirectory, folders.fileName);
    const bool windowsFileUsable =
        facts.windowsFileWritable && !facts.windowsFileHeld && !facts.windowsFileUnreadable;
    // The Windows directory wins when there is no application-data folder at all, even if its file
    // is held or unreadable, or when its file is usable and no per-user file exists yet.
    if (folders.appData.empty() || (windowsFileUsable && !facts.perUserFileExists)) {
        return {windowsFile, folders.windowsDirectory, {}};
    }
    const std::string folder = joinPath(folders.appData, kPerUserFolderName);
    SettingsLocation location{joinPath(folder, folders.fileName), folder, {}};
    if (facts.perUserFileExists) return location;
    // A held or unreadable file is never copied; the user is told instead, and held is reported
    // when both are true.
    if (facts.windowsFileHeld || facts.windowsFileUnreadable) {
        location.passedOver = facts.windowsFileHeld ? PassedOver::Held : PassedOver::Unreadable;
        location.passedOverFile = windowsFile;
    } else if (facts.windowsFileExists) {
        // Copied only while the per-user file does not exist yet: later starts must not
        // overwrite what the user has changed since with the old values.
        location.copyFrom = windowsFile;
    }
    return location;
}

std::string passedOverNotice(const SettingsLocation& location) {
    switch (location.passedOver) {
        case PassedOver::No:
            return {};
        case PassedOver::Held:
            return "The settings file " + location.passedOverFile +
                   " is in use by another program, so this run starts with the default "
                   "settings.\r\n\r\nChanges you make are kept in " + location.path +
                   ", where every later start finds them.";
        case PassedOver::Unreadable:
            return "The settings file " + location.passedOverFile +
                   " is saved in a form that cannot be read, so this run starts with the default "
                   "settings and leaves that file as it is.\r\n\r\nChanges you make are kept in " +
                   location.path + ", where every later start finds them.";
    }
    return {};
}

}  // namespace vps::ini
