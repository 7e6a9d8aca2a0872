/*
 * Checks the settings-file text layer. recogniseEncoding sorts raw file bytes into an encoding.
 * decodeSettingsFile turns them into UTF-16, calling the supplied function for ANSI bytes and
 * giving nullopt for an unknown encoding. splitLines, setValue, valueIn and joinLines then edit
 * and read that text line by line. Each line keeps its own ending, so split-and-joined text comes
 * back unchanged and a change touches only one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SettingsFileText.h"

namespace vps::ini {
namespace {

using namespace std::string_literals;

// Latin-1 as a stand-in for the ANSI code page: each byte is the character of that number.
std::u16string latin1(std::string_view bytes) {
    // Casting through unsigned char keeps bytes from 0x80 up positive, so 0xE9 becomes U+00E9
    // instead of a sign-extended value.
    std::u16string text;
    for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
}

// Byte strings holding zero bytes use the s suffix so the std::string keeps them; a plain literal
// would end at the first zero. A marked UTF-16 file must have an even length, paired surrogates
// and no NUL character. Unmarked text with valid multi-byte UTF-8 is UTF-8. ASCII, empty text, or
// a byte such as 0xE9 that is no UTF-8 counts as ANSI, while unmarked UTF-16 is unknown.
TEST(SettingsFileText, RecognisesEachEncodingAndRefusesWhatCannotBeKnown) {
    const struct {
        const char* name;
        std::string bytes;
        FileEncoding encoding;
    } cases[] = {
        {"UTF-16LE with its mark", "\xFF\xFE[\0A\0]\0"s, FileEncoding::Utf16Le},
        {"UTF-16BE with its mark", "\xFE\xFF\0[\0A\0]"s, FileEncoding::Utf16Be},
        {"UTF-16BE holding a surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, FileEncoding::Utf16Be},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[A]\r\nB=\xD0\x96\r\n", FileEncoding::Utf8WithMark},
        {"UTF-8 without a mark, Cyrillic", "[A]\r\nB=C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\r\n",
         FileEncoding::Utf8},
        {"plain ASCII is ANSI, as earlier versions wrote it", "[A]\r\nB=1\r\n", FileEncoding::Ansi},
        {"the empty file", "", FileEncoding::Ansi},
        {"ANSI with an accented letter", "[A]\r\nB=caf\xE9\r\n", FileEncoding::Ansi},
        {"a U+FFFD typed in UTF-8 is still UTF-8", "B=\xEF\xBF\xBD", FileEncoding::Utf8},
        {"UTF-16BE of odd length", "\xFE\xFF\0[\0"s, FileEncoding::Unknown},
        {"UTF-16BE with a lone surrogate", "\xFE\xFF\xD8\x3D\0A"s, FileEncoding::Unknown},
        {"UTF-16LE holding a NUL character", "\xFF\xFE[\0\0\0"s, FileEncoding::Unknown},
        {"UTF-16LE of odd length", "\xFF\xFE[\0]"s, FileEncoding::Unknown},
        {"UTF-8 mark over bytes that are no UTF-8", "\xEF\xBB\xBF" "B=\xE9", FileEncoding::Unknown},
        {"UTF-16 without a mark", "[\0A\0]\0"s, FileEncoding::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recogniseEncoding(c.bytes), c.encoding);
    }
}

// All four inputs must decode to the same text. The UTF-16LE input is built from the expected text
// by encodeUtf16LeWithMark, so that case also pairs the encoder with the decoder.
TEST(SettingsFileText, DecodesEveryKnownEncodingToTheSameText) {
    const std::u16string expected = u"[Folder]\r\nPath=C:\\\u041F\u0430\u043F\u043A\u0430\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16LE", encodeUtf16LeWithMark(expected)},
        {"UTF-16BE", "\xFE\xFF\0[\0F\0o\0l\0d\0e\0r\0]\0\r\0\n\0P\0a\0t\0h\0=\0C\0:\0\\"
                     "\x04\x1F\x04\x30\x04\x3F\x04\x3A\x04\x30\0\r\0\n"s},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[Folder]\r\nPath=C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\r\n"},
        {"UTF-8 without a mark", "[Folder]\r\nPath=C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSettingsFile(c.bytes, latin1), expected);
    }
}

TEST(SettingsFileText, AnsiGoesThroughTheCodePageAndUnknownIsNotDecoded) {
    EXPECT_EQ(decodeSettingsFile("B=caf\xE9", latin1), u"B=caf\u00E9");
    // A marked UTF-16BE file of odd length is unknown, so nothing is decoded and the ANSI function
    // is not used as a fallback.
    EXPECT_EQ(decodeSettingsFile("\xFE\xFF\0"s, latin1), std::nullopt);
}

TEST(SettingsFileText, LinesJoinBackByteForByte) {
    // CRLF, LF and a lone CR each end a line: "C=2\r\r\n" splits into "C=2\r" and "\r\n", and the
    // last line keeps no ending.
    const std::u16string text = u"[A]\r\nB=1\nC=2\r\r\n\nlast";
    const auto lines = splitLines(text);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"[A]\r\n", u"B=1\n", u"C=2\r", u"\r\n", u"\n", u"last"}));
    EXPECT_EQ(joinLines(lines), text);
}

TEST(SettingsFileText, SettingOneValueChangesOnlyItsLine) {
    const std::u16string file = u"; note\r\n[Action]\r\nItemIndex=2\r\n\r\n[ScreenArea]\nItemIndex=1";
    const struct {
        const char* name;
        std::u16string_view section;
        std::u16string_view key;
        std::u16string expected;
    } cases[] = {
        {"an existing key, names in another case", u"action", u"ITEMINDEX",
         u"; note\r\n[Action]\r\nITEMINDEX=7\r\n\r\n[ScreenArea]\nItemIndex=1"},
        {"a new key goes after the section's last line, before its blank line", u"Action", u"Other",
         u"; note\r\n[Action]\r\nItemIndex=2\r\nOther=7\r\n\r\n[ScreenArea]\nItemIndex=1"},
        {"a new key in the last section, which had no line end", u"ScreenArea", u"Other",
         u"; note\r\n[Action]\r\nItemIndex=2\r\n\r\n[ScreenArea]\nItemIndex=1\r\nOther=7\r\n"},
        {"a new section at the end", u"New", u"Key",
         u"; note\r\n[Action]\r\nItemIndex=2\r\n\r\n[ScreenArea]\nItemIndex=1\r\n[New]\r\nKey=7\r\n"},
    };
    // Each case starts from a fresh split of the same file. Sections and keys match without regard
    // to case, and an existing line takes the key's spelling as given. A new key goes after the
    // section's last non-blank line, and a missing section is added at the end. New lines end in
    // CRLF, and a last line without an ending gets one first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = splitLines(file);
        setValue(lines, c.section, c.key, u"7");
        EXPECT_EQ(joinLines(lines), c.expected);
        EXPECT_EQ(valueIn(lines, c.section, c.key), u"7");
    }
}

TEST(SettingsFileText, ValueInFindsTheFirstSectionAndKeyAndIgnoresBlanks) {
    // Blanks around brackets, names, the equals sign and the value are ignored. The first matching
    // section and key win, so k=0 in the first [A] beats K = one and K=two in later ones.
    const auto lines = splitLines(u"[A]\r\nk=0\r\n  [ a ]  \r\n  K  =  one  \r\n[A]\r\nK=two\r\n");
    EXPECT_EQ(valueIn(lines, u"A", u"K"), u"0");
    EXPECT_EQ(valueIn(lines, u"A", u"missing"), std::nullopt);
    EXPECT_EQ(valueIn(lines, u"missing", u"K"), std::nullopt);
}

}  // namespace
}  // namespace vps::ini
