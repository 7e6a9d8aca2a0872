// The settings file's bytes: which encoding they are in, their lines, and the one form the
// program writes back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file is typed by hand as often as the program writes it, and every editor saves it in a
// form of its own. The wide profile functions keep any character only in UTF-16LE with its mark,
// so a file in any other form is converted once; a file whose form cannot be told is left alone,
// since converting it on a guess would lose every setting in it.
namespace vps::ini {

enum class FileEncoding {
    Utf16Le,       // starts FF FE
    Utf16Be,       // starts FE FF
    Utf8WithMark,  // starts EF BB BF
    Utf8,          // no mark, valid UTF-8 holding at least one multi-byte character
    Ansi,          // no mark, anything else: the code page the earlier versions wrote in
    Unknown,       // none of the above can be trusted: the file is neither read nor written
};

// The rule, first match wins:
// - FF FE or FE FF: UTF-16 in that byte order, if what follows is an even number of bytes that
//   holds no NUL character and no surrogate without its pair; else Unknown.
// - EF BB BF: UTF-8, if what follows is valid UTF-8 without a NUL; else Unknown.
// - no mark and a NUL byte anywhere: Unknown (UTF-16 or UTF-32 without a mark, or no text).
// - no mark, valid UTF-8 holding a multi-byte sequence: Utf8. ANSI text almost never forms one.
// - otherwise (the empty file included): Ansi.
FileEncoding recogniseEncoding(std::string_view bytes);

// Decodes the ANSI code page. A parameter, so the core needs no platform call to decode it.
using AnsiDecoder = std::function<std::u16string(std::string_view bytes)>;

// The file's text without its mark, as UTF-16; nothing for an Unknown file.
std::optional<std::u16string> decodeSettingsFile(std::string_view bytes, const AnsiDecoder& ansi);

// The text as the profile functions keep it: the UTF-16LE mark, then the text.
std::string encodeUtf16LeWithMark(std::u16string_view text);

// The file's text as lines, each with the line end it had ("\r\n", "\n", "\r" or none for the
// last), so joining them gives the text back byte for byte.
std::vector<std::u16string> splitLines(std::u16string_view text);
std::u16string joinLines(const std::vector<std::u16string>& lines);

// The key's value within one of the lines, as the profile functions find it: the section line
// "[name]" and the line "key=value", names matched without regard to ASCII case and blanks
// around them; nothing when the key is missing.
std::optional<std::u16string> valueIn(const std::vector<std::u16string>& lines,
                                      std::u16string_view section, std::u16string_view key);

// Writes one value as the profile functions do: the key's line is replaced, keeping its line end;
// a missing key is added after the last line of its section, a missing section at the end. Every
// other line stays exactly as it was.
void setValue(std::vector<std::u16string>& lines, std::u16string_view section,
              std::u16string_view key, std::u16string_view value);

}  // namespace vps::ini
