#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/FileNaming.h"
#include "core/TextUtil.h"
#include "core/Utf8.h"

namespace vps {
namespace {

enum class Kind { File, Folder };

// A folder's entries with their kinds, asked the way the Save dialog's caller asks the disk.
ExistingFileTest filesIn(std::map<std::string, Kind> entries) {
    return [entries = std::move(entries)](const std::string& name) {
        const auto found = entries.find(name);
        return found != entries.end() && found->second == Kind::File;
    };
}

std::map<std::string, Kind> printScreenBmpAndNumbered(int last) {
    std::map<std::string, Kind> entries{{"Print Screen.bmp", Kind::File}};
    for (int n = 1; n <= last; ++n) {
        char name[40];
        std::snprintf(name, sizeof name, "Print Screen%03d.bmp", n);
        entries[name] = Kind::File;
    }
    return entries;
}

TEST(NextFreeFileName, TakesTheFirstFreeNameOfTheSequence) {
    struct Case {
        const char* what;
        std::string base;
        std::string extension;
        std::map<std::string, Kind> entries;
        std::string expected;
    } cases[] = {
        {"empty folder", "Print Screen", ".bmp", {}, "Print Screen.bmp"},
        {"two taken",
         "Print Screen",
         ".bmp",
         {{"Print Screen.bmp", Kind::File}, {"Print Screen001.bmp", Kind::File}},
         "Print Screen002.bmp"},
        {"a gap at the start is used",
         "Print Screen",
         ".bmp",
         {{"Print Screen001.bmp", Kind::File}},
         "Print Screen.bmp"},
        {"a folder of the first name does not count",
         "Print Screen",
         ".bmp",
         {{"Print Screen.bmp", Kind::Folder}},
         "Print Screen.bmp"},
        {"a folder further on does not count either",
         "Print Screen",
         ".bmp",
         {{"Print Screen.bmp", Kind::File}, {"Print Screen001.bmp", Kind::Folder}},
         "Print Screen001.bmp"},
        {"past 999 the counter grows a digit", "Print Screen", ".bmp",
         printScreenBmpAndNumbered(999), "Print Screen1000.bmp"},
        {"98 taken", "Print Screen", ".bmp", printScreenBmpAndNumbered(98), "Print Screen099.bmp"},
        {"empty base", "", ".bmp", {}, ".bmp"},
        {"empty base taken", "", ".bmp", {{".bmp", Kind::File}}, "001.bmp"},
        {"other extension is another name",
         "Print Screen",
         ".jpg",
         {{"Print Screen.bmp", Kind::File}},
         "Print Screen.jpg"},
        {"base with a folder",
         "C:\\Pictures\\Report Q1Q2 final",
         ".jpg",
         {{"C:\\Pictures\\Report Q1Q2 final.jpg", Kind::File}},
         "C:\\Pictures\\Report Q1Q2 final001.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NextFreeFileName(c.base, c.extension, filesIn(c.entries)), c.expected);
    }
}

TEST(NextFreeFileName, AsksAboutEachCandidateOnceInOrder) {
    std::vector<std::string> asked;
    const std::set<std::string> taken{"a.bmp", "a001.bmp"};
    const auto result = NextFreeFileName("a", ".bmp", [&](const std::string& name) {
        asked.push_back(name);
        return taken.contains(name);
    });
    EXPECT_EQ(result, "a002.bmp");
    EXPECT_EQ(asked, (std::vector<std::string>{"a.bmp", "a001.bmp", "a002.bmp"}));
}

TEST(FolderOf, KeepsTheFolderWithItsTrailingSeparator) {
    struct Case {
        std::string path;
        std::string folder;
    } cases[] = {
        {"C:\\Users\\me\\Pictures\\Print Screen.bmp", "C:\\Users\\me\\Pictures\\"},
        {"C:\\Print Screen.bmp", "C:\\"},
        {"Z:/tmp/out.jpg", "Z:/tmp/"},
        {"\\\\server\\share\\x.bmp", "\\\\server\\share\\"},
        {"C:x.bmp", "C:"},
        {"C:\\Pictures\\", "C:\\Pictures\\"},
        {"x.bmp", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

// A window's title as the program reads it, through the cleaning, to the proposal's base. Long
// titles once overran the Save dialog's own buffers: 250 characters crashed it, 20,000 ended the
// program without a crash report.
TEST(ProposedBaseName, CutsLongTitlesAndFallsBackForTitlesWithNothingLeft) {
    const std::string letters(300, 'a');
    struct Case {
        const char* what;
        std::string title;
        std::string base;
    } cases[] = {
        {"a plain title", "Report: Q1/Q2 (final)", "Report Q1Q2 final"},
        {"no title", "", "Print Screen"},
        {"forbidden characters only", "<>:\"/\\|?*.", "Print Screen"},
        {"letters beyond ASCII", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"symbols and emoji only", "\xE2\x80\x94 \xF0\x9F\x93\xB7 \xE2\x80\x94", "Print Screen"},
        {"a Cyrillic letter as the last character", std::string(kMaxTitleCharactersInName - 1, 'd') + "\xD0\x96",
         std::string(kMaxTitleCharactersInName - 1, 'd') + "\xD0\x96"},
        {"spaces only once cleaned", " (:) ", "Print Screen"},
        {"exactly the limit", std::string(kMaxTitleCharactersInName, 'b'), std::string(kMaxTitleCharactersInName, 'b')},
        {"one past the limit", std::string(kMaxTitleCharactersInName + 1, 'b'), std::string(kMaxTitleCharactersInName, 'b')},
        {"250 characters", letters.substr(0, 250), letters.substr(0, kMaxTitleCharactersInName)},
        {"20,000 characters", std::string(20000, 'z'), std::string(kMaxTitleCharactersInName, 'z')},
        {"a space where the cut falls", std::string(kMaxTitleCharactersInName - 1, 'c') + " tail",
         std::string(kMaxTitleCharactersInName - 1, 'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProposedBaseName(cleanWindowTitle(c.title)), c.base);
    }
}

std::string repeated(const std::string& character, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += character;
    return text;
}

// The cut counts characters (code points), as the help promises "about 100 characters" in any
// script: counted in UTF-8 bytes it kept 50 Cyrillic letters or 33 ideographs. A character
// beyond U+FFFF is one character and is kept or dropped whole.
TEST(ProposedBaseName, CutsAtAHundredCharactersInAnyScript) {
    const std::string zhe = "\xD0\x96";                // Cyrillic, 2 bytes
    const std::string ideograph = "\xE5\xA0\xB1";      // CJK, 3 bytes
    const std::string extensionB = "\xF0\xA0\x80\x80";  // U+20000, a pair in UTF-16
    const std::string acute = "\xCC\x81";              // a combining mark
    const std::size_t limit = kMaxTitleCharactersInName;
    struct Case {
        const char* what;
        std::string title;
        std::string base;
    } cases[] = {
        {"150 Cyrillic letters", repeated(zhe, 150), repeated(zhe, limit)},
        {"150 ideographs", repeated(ideograph, 150), repeated(ideograph, limit)},
        {"a character beyond U+FFFF as the last one", std::string(limit - 1, 'x') + extensionB + "yz",
         std::string(limit - 1, 'x') + extensionB},
        {"a character beyond U+FFFF just past the cut", std::string(limit, 'x') + extensionB,
         std::string(limit, 'x')},
        {"mixed scripts at the limit", repeated(zhe + ideograph + extensionB + "a", limit / 4),
         repeated(zhe + ideograph + extensionB + "a", limit / 4)},
        {"a combining mark just past the cut goes by itself", std::string(limit, 'e') + acute,
         std::string(limit, 'e')},
        {"a combining mark inside the cut counts as a character",
         "e" + acute + std::string(limit, 'f'), "e" + acute + std::string(limit - 2, 'f')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProposedBaseName(c.title), c.base);
    }
}

// Windows drops trailing spaces and dots from a name; a Save dialog that found no extension in
// "spaces.bmp   " appended its own, and the file was saved as "spaces.bmp   .bmp".
TEST(WithoutTrailingSpacesAndDots, NamesTheFileAsWindowsWould) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"C:\\a\\spaces.bmp   .bmp", "C:\\a\\spaces.bmp"},
        {"C:\\a\\spaces.bmp   .jpg", "C:\\a\\spaces.bmp"},
        {"C:\\a\\shot.png  .bmp", "C:\\a\\shot.png"},
        {"C:\\a\\shot   .bmp", "C:\\a\\shot.bmp"},
        {"C:\\a\\shot. . .bmp", "C:\\a\\shot.bmp"},
        {"C:\\a\\shot.bmp   ", "C:\\a\\shot.bmp"},
        {"C:\\a\\shot.", "C:\\a\\shot"},
        {"C:\\a\\shot.bmp. .", "C:\\a\\shot.bmp"},
        {"shot   .bmp", "shot.bmp"},
        // Left as they are: nothing trails, or the dots were the user's own.
        {"C:\\a\\shot.bmp", "C:\\a\\shot.bmp"},
        {"C:\\a\\my shot.bmp", "C:\\a\\my shot.bmp"},
        {"C:\\a\\shot...bmp", "C:\\a\\shot...bmp"},
        {"C:\\a b\\shot.bmp", "C:\\a b\\shot.bmp"},
        {"C:\\a.\\shot.bmp", "C:\\a.\\shot.bmp"},
        {"C:\\a\\.bmp", "C:\\a\\.bmp"},
        // Nothing would be left of the name.
        {"C:\\a\\   .bmp", "C:\\a\\   .bmp"},
        {"C:\\a\\ . ", "C:\\a\\ . "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(WithoutTrailingSpacesAndDots(c.chosen), c.written);
    }
}

// A remembered folder without its trailing separator once glued the proposal to the folder's
// last part ("C:\\PicturesPrint Screen.jpg", in the folder above).
TEST(InFolder, PutsTheNameInsideTheFolder) {
    struct Case {
        std::string folder;
        std::string path;
    } cases[] = {
        {"C:\\Pictures\\", "C:\\Pictures\\Print Screen"},
        {"C:\\Pictures", "C:\\Pictures\\Print Screen"},
        {"Z:/tmp/", "Z:/tmp/Print Screen"},
        {"C:", "C:Print Screen"},
        {"", "Print Screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(InFolder(c.folder, "Print Screen"), c.path);
    }
}

// Wine's Save dialog copies the path it makes of the proposal into a buffer of MAX_PATH and ran
// past it: a remembered folder of 248 characters, a title of 100 and "001.jpg" are 357. The
// title gives way, never the folder.
TEST(FreeNameWithinDialogPath, CutsTheBaseSoTheWholePathFitsTheDialog) {
    const std::string folder248 = "C:\\" + std::string(245, 'f') + "\\";  // 248 and its "\\"
    const std::string title100(100, 't');
    const std::string camera = "\xF0\x9F\x93\xB7";  // two UTF-16 units
    const std::string zhe = "\xD0\x96";              // one unit, two bytes
    struct Case {
        const char* what;
        std::string folder;
        std::string base;
        std::vector<std::string> taken;
        std::string name;
        std::string extension = ".jpg";
    } cases[] = {
        {"a short folder leaves the title whole", "C:\\shots\\", title100, {}, title100 + ".jpg"},
        {"a folder of 248 and a title of 100", folder248, title100, {title100 + ".jpg"}, "tttttt.jpg"},
        {"a counter takes its room from the base", folder248, title100, {"tttttt.jpg", "ttt.jpg"},
         "ttt001.jpg"},
        {"no folder: the name alone must fit", "", std::string(300, 'n'), {}, std::string(255, 'n') + ".jpg"},
        {"counted in UTF-16 units, not bytes", folder248, repeated(zhe, 100), {}, repeated(zhe, 6) + ".jpg"},
        {"a pair the cut would split goes whole", folder248, "ttttt" + camera, {}, "ttttt.jpg"},
        {"spaces the cut leaves at the end go", folder248, "abcd  efgh", {}, "abcd.jpg"},
        {"exactly the longest path", "C:\\" + std::string(251, 'x') + "\\", "abcdef", {}, "abcd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, Kind> entries;
        for (const auto& name : c.taken) entries[InFolder(c.folder, name)] = Kind::File;
        const ExistingFileTest exists = filesIn(entries);
        const std::string name = FreeNameWithinDialogPath(
            c.folder, c.base, c.extension, [&](const std::string& n) { return exists(InFolder(c.folder, n)); });
        EXPECT_EQ(name, c.name);
        EXPECT_LE(utf8::utf16Length(InFolder(c.folder, name)), kLongestSaveDialogPath);
    }
}

// What the dialog builds of a typed name before it can refuse it: its folder and the name, with
// the file type's extension when the name has none.
TEST(SaveDialogPath, IsThePathTheDialogBuildsOfATypedName) {
    struct Case {
        const char* typed;
        std::string path;
    } cases[] = {
        {"shot.bmp", "C:\\shots\\shot.bmp"},
        {"shot", "C:\\shots\\shot.bmp"},
        {"shot.png", "C:\\shots\\shot.png"},
        {"shot.v2 final", "C:\\shots\\shot.v2 final.bmp"},
        {"sub\\shot", "C:\\shots\\sub\\shot.bmp"},
        {"..\\shot.bmp", "C:\\shots\\..\\shot.bmp"},
        {"D:\\elsewhere\\shot.bmp", "D:\\elsewhere\\shot.bmp"},
        {"D:shot", "D:shot.bmp"},
        {"\\top\\shot.bmp", "C:\\top\\shot.bmp"},
        {"", "C:\\shots\\.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SaveDialogPath("C:\\shots", c.typed, "bmp"), c.path);
    }
    EXPECT_EQ(SaveDialogPath("C:\\shots\\", "shot", ""), "C:\\shots\\shot");
}

}  // namespace
}  // namespace vps
