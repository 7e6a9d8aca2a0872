// /UNINSTALL's removal of the program's folders: entries that a plain Win32 path cannot reach.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/FolderRemoval.h"
#include "win/UniqueHandle.h"
#include "win/WideText.h"

namespace vps {
namespace {

// The "\\?\" form makes the names exactly as written, as another program (or the user's Unix
// side of Wine) may have; a plain path would trim the trailing dot and space.
std::wstring literal(const std::string& path) {
    return L"\\\\?\\" + win::wide(path);
}

void makeFolder(const std::string& path) {
    ASSERT_TRUE(CreateDirectoryW(literal(path).c_str(), nullptr)) << path << " " << GetLastError();
}

void makeFile(const std::string& path) {
    const win::FileHandle file(CreateFileW(literal(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path << " " << GetLastError();
}

bool exists(const std::string& path) {
    return GetFileAttributesW(literal(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opened by plain paths, "name." and "name " were looked for as "name", not found and so taken
// for gone, and their folder then could not go: "The directory is not empty". A path past
// MAX_PATH characters could not be opened at all.
TEST(Uninstall, RemovesNamesEndingInADotOrASpaceAndPathsPastMaxPath) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::string profile = win::narrow(temp);
    if (!profile.empty() && profile.back() == '\\') profile.pop_back();
    profile += "\\vps-removal-" + std::to_string(GetCurrentProcessId());
    const std::string own = profile + "\\Vantaro Print Screen";
    makeFolder(profile);
    makeFolder(own);
    makeFile(own + "\\report.");
    makeFile(own + "\\report ");
    makeFolder(own + "\\Crashes.");
    makeFile(own + "\\Crashes.\\dump ");
    std::string deep = own;
    while (deep.size() <= MAX_PATH) {
        deep += "\\" + std::string(60, 'd');
        makeFolder(deep);
    }
    makeFile(deep + "\\report.txt");
    ASSERT_TRUE(exists(own + "\\report."));

    RemovalFailures failures;
    removeOwn(own, failures);
    EXPECT_FALSE(failures.any()) << failures.lines();
    EXPECT_FALSE(exists(own));
    EXPECT_TRUE(exists(profile));
    RemoveDirectoryW(literal(profile).c_str());
}

}  // namespace
}  // namespace vps
