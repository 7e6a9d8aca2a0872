/*
 * Makes the names and paths a capture is saved under. It proposes a base from a window title,
 * finds a free name by counting up, and shapes paths as the system's Save dialog shapes them.
 * FreeNameWithinDialogPath joins these: it shortens the base until folder, base, counter and
 * extension fit the dialog's limit, and asks `isExistingFile` through NextFreeFileName. The path
 * helpers split at the last backslash, slash or drive colon.
 */
#include "core/FileNaming.h"

#include <cstdio>

#include "core/Utf8.h"

namespace vps {

std::string NextFreeFileName(std::string_view base, std::string_view extension,
                             const ExistingFileTest& isExistingFile) {
    std::string candidate = std::string(base).append(extension);
    for (long long counter = 1; isExistingFile(candidate); ++counter) {
        char suffix[24];
        // The precision pads with zeros to at least three digits, so 7 gives "007" and 1234 stays
        // "1234"; 24 bytes hold any long long.
        std::snprintf(suffix, sizeof suffix, "%3.3lld", counter);
        candidate = std::string(base).append(suffix).append(extension);
    }
    return candidate;
}

namespace {

bool isTrailingJunk(char c) { return c == ' ' || c == '.'; }

std::string_view withoutTrailing(std::string_view text, bool (*drop)(char)) {
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

// Where the extension of a file name starts, as the Save dialog finds it: the last dot with no
// space after it; npos without one.
std::size_t extensionStart(std::string_view name) {
    const auto dot = name.find_last_of('.');
    // Text after the last dot counts as an extension only if it has no space, so "a.b c" has none.
    if (dot == std::string_view::npos || name.find(' ', dot) != std::string_view::npos) {
        return std::string_view::npos;
    }
    return dot;
}

bool isSpace(char c) { return c == ' '; }

}  // namespace

std::string ProposedBaseName(std::string_view cleanedTitle) {
    const std::string_view base =
        withoutTrailing(utf8::cutToCharacters(cleanedTitle, kMaxTitleCharactersInName), isSpace);
    if (base.empty()) return std::string(kDefaultBaseName);
    return std::string(base);
}

std::string FreeNameWithinDialogPath(std::string_view folder, std::string_view base,
                                     std::string_view extension,
                                     const ExistingFileTest& isExistingFile) {
    // These units never shrink, since the folder is never cut, so `room` is what the base may
    // take.
    const std::size_t fixedUnits = utf8::utf16Length(InFolder(folder, "")) + utf8::utf16Length(extension);
    // First as if no counter were needed; a counter then takes its room from the base, and the
    // shorter base may find a free name with a shorter counter or none.
    std::size_t room = kLongestSaveDialogPath > fixedUnits ? kLongestSaveDialogPath - fixedUnits : 0;
    for (;;) {
        base = withoutTrailing(utf8::cutToUtf16Units(base, room), isSpace);
        std::string name = NextFreeFileName(base, extension, isExistingFile);
        const std::size_t length = utf8::utf16Length(InFolder(folder, name));
        // An empty base ends the loop even when the path is still too long, as nothing is left to
        // cut.
        if (length <= kLongestSaveDialogPath || base.empty()) return name;
        const std::size_t baseUnits = utf8::utf16Length(base);
        const std::size_t excess = length - kLongestSaveDialogPath;
        // For example, take a folder of 240 units with its separator and a ".bmp" extension. The
        // base is first cut to 15 units, and with "001" the path is 262, 3 over, so the next pass
        // cuts the base to 12 and the path is 259.
        room = baseUnits > excess ? baseUnits - excess : 0;
    }
}

std::string SaveDialogPath(std::string_view folder, std::string_view typed,
                           std::string_view defaultExtension) {
    std::string path;
    // A drive and colon, with or without a root after them, are kept as typed.
    if (typed.size() >= 2 && typed[1] == ':') {
        path = typed;
    } else if (!typed.empty() && typed[0] == '\\') {
        // The folder's first two characters stand for its drive, "C:" from "C:\shots\".
        path = std::string(folder.substr(0, 2)).append(typed);
    } else {
        path = InFolder(folder, typed);
    }
    const auto separator = path.find_last_of("\\/");
    const std::string_view name =
        std::string_view(path).substr(separator == std::string::npos ? 0 : separator + 1);
    // Only the last part is looked at, so a dot in a folder's name gives the file no extension.
    if (extensionStart(name) == std::string_view::npos && !defaultExtension.empty()) {
        path.append(".").append(defaultExtension);
    }
    return path;
}

std::string WithoutTrailingSpacesAndDots(std::string_view path) {
    const auto separator = path.find_last_of("\\/:");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    std::string_view name = withoutTrailing(path.substr(nameStart), isTrailingJunk);
    std::string_view appended;
    // A name typed with trailing dots keeps its last dot as its extension, and gets none
    // appended; only trailing spaces hide an extension from the dialog.
    if (const auto dot = extensionStart(name);
        dot != std::string_view::npos && dot > 0 && name[dot - 1] == ' ') {
        // "shot   .bmp" leaves "shot", which has no extension, so ".bmp" follows it: "shot.bmp".
        // "shot.bmp   .bmp" leaves "shot.bmp", which has one, so nothing is appended.
        const std::string_view typed = withoutTrailing(name.substr(0, dot), isTrailingJunk);
        // A name of only spaces and dots before that extension leaves the path unchanged.
        if (typed.empty()) return std::string(path);
        if (extensionStart(typed) == std::string_view::npos) appended = name.substr(dot);
        name = typed;
    }
    if (name.empty()) return std::string(path);
    return std::string(path.substr(0, nameStart)).append(name).append(appended);
}

std::string FolderOf(std::string_view path) {
    const auto separator = path.find_last_of("\\/:");
    if (separator == std::string_view::npos) return {};
    return std::string(path.substr(0, separator + 1));
}

std::string InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && std::string_view("\\/:").find(path.back()) == std::string_view::npos) {
        path += '\\';
    }
    return path.append(name);
}

}  // namespace vps
