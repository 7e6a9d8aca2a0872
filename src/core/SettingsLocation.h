#pragma once

#include <string>

// Where the settings file lives. The Windows directory keeps it as long as it can be written
// there (old installations, elevated users, Wine); a standard user on today's Windows cannot
// write there, so the file moves to the user's own application-data folder instead. Once the
// per-user file exists it stays the settings file, so a start always finds the changes where the
// runs before it wrote them.
namespace vps::ini {

// The folder below the user's application-data folder that holds the per-user file.
inline constexpr const char* kPerUserFolderName = "Vantaro Print Screen";

struct SettingsFolders {
    std::string windowsDirectory;  // as GetWindowsDirectory reports it
    std::string appData;           // the user's roaming application-data folder; empty if unknown
    std::string fileName;          // the bare settings file name
};

// What is true on disk at start, found out by the caller.
struct SettingsFacts {
    bool windowsFileWritable = false;
    bool windowsFileExists = false;
    bool perUserFileExists = false;
    // Another program kept the Windows directory's file open without sharing it, even after
    // the program waited a little: it can be neither read nor written this run.
    bool windowsFileHeld = false;
    // The Windows directory's file is in a form that cannot be told (core/SettingsFileText):
    // writing to it could destroy it, and copying it could not keep its values.
    bool windowsFileUnreadable = false;
};

// Why this run passed over the Windows directory's file, which it would otherwise have used.
enum class PassedOver { No, Held, Unreadable };

struct SettingsLocation {
    std::string path;      // the full path every reader and writer uses
    std::string folder;    // the folder that holds it; made on the first write if missing
    std::string copyFrom;  // a file whose values the new per-user file starts with; or empty
    PassedOver passedOver = PassedOver::No;  // what the user is told about at start
    std::string passedOverFile;              // the Windows directory's file, when passed over
};

// The per-user file once it exists; else the Windows directory while its file can be written,
// is not held and can be read; else the per-user file. The first use of the per-user file copies
// the values of the Windows directory's file, so nobody loses them (not from a held or unreadable
// file, whose values cannot be had). Without an application-data folder there is nowhere else to
// go: the Windows directory stays.
SettingsLocation chooseSettingsLocation(const SettingsFolders& folders, const SettingsFacts& facts);

// What the user is told at start when the Windows directory's file was passed over; empty when
// it was not. It names the file and where this run keeps its changes.
std::string passedOverNotice(const SettingsLocation& location);

// `folder` and `name` joined by exactly one backslash.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace vps::ini
