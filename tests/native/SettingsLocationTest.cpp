/*
 * Checks chooseSettingsLocation, which picks the settings file to use and its folder from the
 * folder names and a set of facts about the existing files. It also picks a file to copy old
 * values from when a new per-user file is started. passedOverNotice turns that choice into the
 * message shown when the Windows-directory file is skipped. joinPath joins a folder and a file
 * name.
 */
#include <gtest/gtest.h>

#include "core/SettingsLocation.h"

namespace vps::ini {
namespace {

// Fixed folder names make every expected path an exact string; the per-user folder is a subfolder
// under appData.
const SettingsFolders kFolders{"C:\\WINDOWS", "C:\\Users\\ann\\AppData\\Roaming",
                               "VantaroPrintScreen.INI"};
constexpr const char* kWindowsFile = "C:\\WINDOWS\\VantaroPrintScreen.INI";
constexpr const char* kPerUserFolder = "C:\\Users\\ann\\AppData\\Roaming\\Vantaro Print Screen";
constexpr const char* kPerUserFile =
    "C:\\Users\\ann\\AppData\\Roaming\\Vantaro Print Screen\\VantaroPrintScreen.INI";

TEST(SettingsLocation, WritableWindowsDirectoryKeepsTheFileElseThePerUserFileTakesOver) {
    struct Case {
        const char* name;
        // Read by the cases, the facts are: the Windows directory is writable, a file exists
        // there, a per-user file exists, and optionally the Windows file is held by another
        // program or cannot be read. Every case with a per-user file uses it. A held or unreadable
        // Windows file sends the program to the per-user file without copying. A read-only
        // directory's file is copied only when no per-user file exists yet, and an empty copyFrom
        // means no copy.
        SettingsFacts facts;
        const char* path;
        const char* folder;
        const char* copyFrom;
    } cases[] = {
        {"writable, no file yet", {true, false, false}, kWindowsFile, "C:\\WINDOWS", ""},
        {"writable, but a per-user file exists: the changes an earlier run made there are found",
         {true, true, true},
         kPerUserFile,
         kPerUserFolder,
         ""},
        {"writable but held by another program: nothing can be copied",
         {true, true, false, true, false},
         kPerUserFile,
         kPerUserFolder,
         ""},
        {"writable but in a form that cannot be read: nothing is copied",
         {true, true, false, false, true},
         kPerUserFile,
         kPerUserFolder,
         ""},
        {"held, but the per-user file a held run made is found",
         {true, true, true, true, false},
         kPerUserFile,
         kPerUserFolder,
         ""},
        {"read-only, first use: the old values come along",
         {false, true, false},
         kPerUserFile,
         kPerUserFolder,
         kWindowsFile},
        {"read-only, nothing to copy", {false, false, false}, kPerUserFile, kPerUserFolder, ""},
        {"read-only, later starts never copy over the user's own file",
         {false, true, true},
         kPerUserFile,
         kPerUserFolder,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsLocation location = chooseSettingsLocation(kFolders, c.facts);
        EXPECT_EQ(location.path, c.path);
        EXPECT_EQ(location.folder, c.folder);
        EXPECT_EQ(location.copyFrom, c.copyFrom);
    }
}

// The user is told once which file was passed over and where the changes go; a file merely
// read-only for a standard user, or a per-user file already in use, is nothing to tell.
TEST(SettingsLocation, APassedOverFileIsNamedWithWhereChangesGo) {
    const struct {
        const char* name;
        SettingsFacts facts;
        const char* says;  // empty: no notice
    } cases[] = {
        {"held", {true, true, false, true, false}, "is in use by another program"},
        {"unreadable", {true, true, false, false, true}, "cannot be read"},
        {"read-only", {false, true, false}, ""},
        {"held, per-user file already in use", {true, true, true, true, false}, ""},
    };
    // Only a held or unreadable Windows file with no per-user file yet gives a notice, and it must
    // name both the skipped file and the per-user file. Every other case gives an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string notice = passedOverNotice(chooseSettingsLocation(kFolders, c.facts));
        if (*c.says == '\0') {
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
        EXPECT_NE(notice.find(kWindowsFile), std::string::npos) << notice;
        EXPECT_NE(notice.find(kPerUserFile), std::string::npos) << notice;
    }
}

// With appData empty there is no per-user place, so even a read-only Windows directory keeps the
// file there.
TEST(SettingsLocation, WithoutAnApplicationDataFolderTheWindowsDirectoryStays) {
    SettingsFolders folders = kFolders;
    folders.appData.clear();
    EXPECT_EQ(chooseSettingsLocation(folders, {false, true, false}).path, kWindowsFile);
}

// A separator is added only when the folder does not already end in one, and an empty folder
// leaves the name alone.
TEST(SettingsLocation, JoinPathPutsExactlyOneSeparator) {
    EXPECT_EQ(joinPath("C:\\", "a.INI"), "C:\\a.INI");
    EXPECT_EQ(joinPath("C:\\WINDOWS", "a.INI"), "C:\\WINDOWS\\a.INI");
    EXPECT_EQ(joinPath("", "a.INI"), "a.INI");
}

}  // namespace
}  // namespace vps::ini
