#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vps {

// The base of every proposed name but that of a window's title.
inline constexpr std::string_view kDefaultBaseName = "Print Screen";

// At most this many characters of a window's title go into a proposed name: enough to tell
// windows apart, short enough that most folders, the counter and the extension still fit in a
// path. A character is a Unicode code point, the unit a reader counts in any script ("Отчёт" is
// five, an emoji one); a combining mark counts by itself, and one that falls just past the cut
// goes, leaving its letter bare.
inline constexpr std::size_t kMaxTitleCharactersInName = 100;

// The longest path, in UTF-16 units, that the system's Save dialog builds of a name: MAX_PATH
// less its terminating NUL. Wine's dialog copies the folder and the name into buffers of
// MAX_PATH, at its start (the proposal) and at OK (what was typed), with nothing to stop a longer
// one running past them; this program cannot write a longer path either.
inline constexpr std::size_t kLongestSaveDialogPath = 260 - 1;

// Answers whether a file (not a folder) of that name exists.
using ExistingFileTest = std::function<bool(const std::string& name)>;

// The first of base + extension, base + "001" + extension, base + "002" + extension, … that
// is not an existing file. The counter has at least three digits: …, 999, 1000, 1001, …
std::string NextFreeFileName(std::string_view base, std::string_view extension,
                             const ExistingFileTest& isExistingFile);

// The base of the name proposed for a capture of the window in front, from its title as
// cleanWindowTitle left it: cut to kMaxTitleCharactersInName characters, without the spaces the
// cut (or the title) leaves at its end. A title with nothing left, empty or of forbidden
// characters only, gives kDefaultBaseName, as the other areas do.
std::string ProposedBaseName(std::string_view cleanedTitle);

// NextFreeFileName in `folder`, kept within what the Save dialog takes: the path it makes of the
// folder and the name is at most kLongestSaveDialogPath UTF-16 units. The base is shortened at
// its end as far as that needs, on whole characters and without the spaces the cut leaves; the
// folder is never cut. Returns the name without the folder; `isExistingFile` is asked about such
// names. An empty folder stands for none: the name alone must fit.
std::string FreeNameWithinDialogPath(std::string_view folder, std::string_view base,
                                     std::string_view extension,
                                     const ExistingFileTest& isExistingFile);

// The path the Save dialog makes of a name typed in its file name box while it shows `folder`:
// a full path ("C:\shots\a.bmp", "C:a.bmp") as it stands, one from the root ("\shots\a.bmp")
// on the folder's drive, any other inside the folder; with "." and `defaultExtension` appended
// when the name has no extension of its own (as the dialog appends the file type's, which is as
// long as the default one here). Counted before "." and ".." are resolved, as the dialog copies
// it before it resolves them.
std::string SaveDialogPath(std::string_view folder, std::string_view typed,
                           std::string_view defaultExtension);

// The name Windows makes of a typed one: trailing spaces and dots are dropped from its last part
// ("shot.bmp   " is "shot.bmp", "shot." is "shot"). A Save dialog that found no extension in a
// name with trailing spaces appended its own; that extension then follows the trimmed name
// unless the trimmed name has an extension of its own ("shot   .bmp" is "shot.bmp", but
// "shot.bmp   .bmp" is "shot.bmp" too). A user who types spaces before an extension on purpose
// cannot be told apart from that and loses them as well. A path whose last part would be left
// empty is returned unchanged.
std::string WithoutTrailingSpacesAndDots(std::string_view path);

// The folder part of a path, with its trailing separator ("\", "/" or a drive's ":"); empty
// when the path names no folder.
std::string FolderOf(std::string_view path);

// A name inside a folder. The folder is used as it stands when it already ends in a separator
// (as every folder this program remembers does); one that does not, typed into the settings
// file by hand, gets a "\", so the name lands inside it rather than glued to its last part.
std::string InFolder(std::string_view folder, std::string_view name);

}  // namespace vps
