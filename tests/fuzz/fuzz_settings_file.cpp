// The settings file is typed by hand and saved by any editor: whatever its bytes, reading them
// never crashes, and for every file that can be read the conversion the program writes back
// keeps its text whole, and a change to one key leaves every other line as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/SettingsFileText.h"

namespace {

using Lines = std::vector<std::u16string>;

// Latin-1 as a stand-in for the ANSI code page.
std::u16string latin1(std::string_view bytes) {
    std::u16string text;
    for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
}

std::u16string_view content(std::u16string_view line) {
    while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) line.remove_suffix(1);
    return line;
}

// True when `after` is `before` with at most `added` lines put in and at most one line
// replaced, line ends aside (a last line without one may have gained it).
bool onlyOneLineChanged(const Lines& before, const Lines& after) {
    if (after.size() < before.size() || after.size() > before.size() + 2) return false;
    std::size_t b = 0;
    std::size_t a = 0;
    std::size_t differences = 0;
    while (b < before.size() && a < after.size()) {
        if (content(before[b]) == content(after[a])) {
            ++b;
            ++a;
            continue;
        }
        ++differences;
        if (after.size() == before.size()) ++b;  // replaced in place
        ++a;
    }
    return b == before.size() && differences <= 1;
}

struct Target {
    std::u16string_view section;
    std::u16string_view key;
};
constexpr Target kTargets[] = {
    {u"Action", u"ItemIndex"},
    {u"ScreenArea", u"ItemIndex"},
    {u"JPEGQuality", u"Position"},
    {u"ReportTitle", u"Text"},
    {u"New", u"Key"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const vps::ini::FileEncoding encoding = vps::ini::recogniseEncoding(bytes);
    const auto text = vps::ini::decodeSettingsFile(bytes, latin1);
    FUZZ_CHECK(text.has_value() == (encoding != vps::ini::FileEncoding::Unknown));
    if (!text) return 0;

    // The form the program converts a file to reads back as the same text.
    const std::string converted = vps::ini::encodeUtf16LeWithMark(*text);
    FUZZ_CHECK(vps::ini::recogniseEncoding(converted) == vps::ini::FileEncoding::Utf16Le);
    FUZZ_CHECK(vps::ini::decodeSettingsFile(converted, latin1) == text);

    const Lines lines = vps::ini::splitLines(*text);
    FUZZ_CHECK(vps::ini::joinLines(lines) == *text);

    Lines changed = lines;
    vps::ini::setValue(changed, target.section, target.key, u"7");
    FUZZ_CHECK(vps::ini::valueIn(changed, target.section, target.key) == u"7");
    FUZZ_CHECK(onlyOneLineChanged(lines, changed));
    return 0;
}
