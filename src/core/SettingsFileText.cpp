// The settings file's bytes: which encoding they are in, their lines, and the one form the
// program writes back.
#include "core/SettingsFileText.h"

#include <algorithm>

#include "core/Utf8.h"

namespace vps::ini {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A text shorter than the mark compares only its own bytes and fails, so an empty file matches no
// mark.
bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The units after the mark, or nothing when they are no UTF-16 a file should hold.
std::optional<std::u16string> utf16Units(std::string_view bytes, bool bigEndian) {
    // An odd byte count leaves half a unit, so the bytes are not taken as UTF-16.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // The mark decides which byte of each pair is the high one.
        const auto unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        // A NUL unit rejects the text, the same rule the UTF-8 forms keep.
        if (unit == 0) return std::nullopt;
        text += unit;
    }
    // A second pass, over whole units: a high surrogate followed by a low one is skipped as a
    // pair, and any other surrogate rejects the text.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            ++at;
        } else if (isHighSurrogate(text[at]) || isLowSurrogate(text[at])) {
            return std::nullopt;
        }
    }
    return text;
}

// True when every byte belongs to a valid, shortest UTF-8 sequence and none is NUL.
bool isValidUtf8(std::string_view bytes) {
    constexpr std::string_view kEncodedReplacement = "\xEF\xBF\xBD";
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\0') return false;
        const std::size_t start = at;
        // next reports every malformed sequence as U+FFFD, so a replacement counts as an error
        // only when the bytes it read are not the encoded U+FFFD itself.
        if (utf8::next(bytes, at) == utf8::kReplacement &&
            bytes.substr(start, kEncodedReplacement.size()) != kEncodedReplacement) {
            return false;
        }
    }
    return true;
}

bool holdsMultiByte(std::string_view bytes) {
    return std::ranges::any_of(bytes,
                               [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char16_t asciiLower(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool sameName(std::u16string_view left, std::u16string_view right) {
    return std::ranges::equal(
        left, right, [](char16_t a, char16_t b) { return asciiLower(a) == asciiLower(b); });
}

std::u16string_view withoutLineEnd(std::u16string_view line) {
    while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.remove_suffix(1);
    return line;
}

// The name of a section line "[name]", or nothing for any other line.
std::optional<std::u16string_view> sectionName(std::u16string_view line) {
    const std::u16string_view text = trimmed(withoutLineEnd(line));
    if (text.empty() || text.front() != u'[') return std::nullopt;
    const std::size_t close = text.find(u']');
    // A missing ']' takes the rest of the line as the name, so "[abc" names section abc.
    return trimmed(
        text.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1));
}

// The key of a line "key=value", or nothing for a line without "=".
std::optional<std::u16string_view> keyName(std::u16string_view line) {
    const std::u16string_view text = withoutLineEnd(line);
    const std::size_t equals = text.find(u'=');
    if (equals == std::u16string_view::npos) return std::nullopt;
    // The key is everything before the first '=', so "a=b=c" has key "a" and, in valueIn, value
    // "b=c".
    return trimmed(text.substr(0, equals));
}

struct SectionLines {
    std::size_t header;  // the "[name]" line
    std::size_t end;     // one past its last line: the next section's line, or the end
};

std::optional<SectionLines> findSection(const std::vector<std::u16string>& lines,
                                        std::u16string_view section) {
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const auto name = sectionName(lines[at]);
        // The first section whose name matches wins; a later section of the same name is never
        // searched.
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = at + 1;
        while (end < lines.size() && !sectionName(lines[end])) ++end;
        return SectionLines{at, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::u16string>& lines,
                                   const SectionLines& within, std::u16string_view key) {
    // Starts after the header; the first matching key line wins.
    for (std::size_t at = within.header + 1; at < within.end; ++at) {
        const auto name = keyName(lines[at]);
        if (name && sameName(*name, key)) return at;
    }
    return std::nullopt;
}

std::u16string_view lineEndOf(std::u16string_view line) {
    return line.substr(withoutLineEnd(line).size());
}

// A line added after `line` needs `line` to end; a last line without its end gets one.
void endLine(std::u16string& line) {
    // A line that already ends, or an empty one, is left as it is; only a line without its end
    // gains "\r\n".
    if (!line.empty() && lineEndOf(line).empty()) line += u"\r\n";
}

std::u16string keyLine(std::u16string_view key, std::u16string_view value,
                       std::u16string_view end) {
    std::u16string line(key);
    line += u'=';
    line += value;
    line += end;
    return line;
}

}  // namespace

FileEncoding recogniseEncoding(std::string_view bytes) {
    // Each mark is checked before the NUL test, since UTF-16 text holds a zero byte in every ASCII
    // unit.
    if (startsWith(bytes, kUtf16LeMark)) {
        return utf16Units(bytes.substr(kUtf16LeMark.size()), false) ? FileEncoding::Utf16Le
                                                                    : FileEncoding::Unknown;
    }
    if (startsWith(bytes, kUtf16BeMark)) {
        return utf16Units(bytes.substr(kUtf16BeMark.size()), true) ? FileEncoding::Utf16Be
                                                                   : FileEncoding::Unknown;
    }
    if (startsWith(bytes, kUtf8Mark)) {
        return isValidUtf8(bytes.substr(kUtf8Mark.size())) ? FileEncoding::Utf8WithMark
                                                           : FileEncoding::Unknown;
    }
    if (bytes.find('\0') != std::string_view::npos) return FileEncoding::Unknown;
    // Text with no byte of 0x80 or above is reported as Ansi, even though it is also valid UTF-8.
    return holdsMultiByte(bytes) && isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Ansi;
}

std::optional<std::u16string> decodeSettingsFile(std::string_view bytes, const AnsiDecoder& ansi) {
    // Marked forms are decoded after their mark, so the text returned never begins with it.
    switch (recogniseEncoding(bytes)) {
        case FileEncoding::Utf16Le:
            return utf16Units(bytes.substr(kUtf16LeMark.size()), false);
        case FileEncoding::Utf16Be:
            return utf16Units(bytes.substr(kUtf16BeMark.size()), true);
        case FileEncoding::Utf8WithMark:
            return utf8::toUtf16(bytes.substr(kUtf8Mark.size()));
        case FileEncoding::Utf8:
            return utf8::toUtf16(bytes);
        case FileEncoding::Ansi:
            // The empty file decodes to empty text without calling the decoder.
            return bytes.empty() ? std::u16string() : ansi(bytes);
        case FileEncoding::Unknown:
            break;
    }
    return std::nullopt;
}

std::string encodeUtf16LeWithMark(std::u16string_view text) {
    std::string bytes(kUtf16LeMark);
    bytes.reserve(bytes.size() + text.size() * 2);
    for (const char16_t unit : text) {
        // Low byte first, matching the FF FE mark put in front.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != u'\r' && text[at] != u'\n') continue;
        // A "\r\n" pair stays together as one line end; a lone '\r' or '\n' also ends a line.
        // Example: "a\r\nb\rc" gives "a\r\n", "b\r" and "c".
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ++at;
        lines.emplace_back(text.substr(start, at + 1 - start));
        start = at + 1;
    }
    // Text after the last line end becomes a line without an end; text that ends in a line end
    // adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) text += line;
    return text;
}

std::optional<std::u16string> valueIn(const std::vector<std::u16string>& lines,
                                      std::u16string_view section, std::u16string_view key) {
    const auto within = findSection(lines, section);
    if (!within) return std::nullopt;
    const auto at = findKey(lines, *within, key);
    if (!at) return std::nullopt;
    const std::u16string_view line = withoutLineEnd(lines[*at]);
    // The value is whatever follows the first '=', trimmed of blanks and without the line end.
    return std::u16string(trimmed(line.substr(line.find(u'=') + 1)));
}

void setValue(std::vector<std::u16string>& lines, std::u16string_view section,
              std::u16string_view key, std::u16string_view value) {
    const auto within = findSection(lines, section);
    if (!within) {
        // A new section goes at the end; the old last line gets an end first so the header starts
        // a line of its own.
        if (!lines.empty()) endLine(lines.back());
        std::u16string header(u"[");
        header += section;
        header += u"]\r\n";
        lines.push_back(std::move(header));
        lines.push_back(keyLine(key, value, u"\r\n"));
        return;
    }
    if (const auto at = findKey(lines, *within, key)) {
        // The key takes the spelling passed in, so its case may change; the old line end is kept.
        lines[*at] = keyLine(key, value, lineEndOf(lines[*at]));
        return;
    }
    // After the section's last line that holds anything, so the blank lines that part it from
    // the next section stay where they are.
    std::size_t last = within->end - 1;
    while (last > within->header && trimmed(withoutLineEnd(lines[last])).empty()) --last;
    // Example: header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4 give end
    // 4; last stops at 2, and the key goes in at 3, before the blank line. In an empty section
    // last stays on the header.
    endLine(lines[last]);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                 keyLine(key, value, u"\r\n"));
}

}  // namespace vps::ini
