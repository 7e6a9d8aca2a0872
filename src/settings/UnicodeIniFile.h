// Keeps the settings file in the one form in which the profile functions keep every character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/SettingsFileText.h"

// The wide profile functions keep any character only in a file that starts with the UTF-16LE
// byte-order mark; into a file without it they write in the ANSI code page, and a Cyrillic
// value written on an English system comes back as question marks. They read the other forms
// an editor saves (UTF-16BE, UTF-8) as ANSI. Earlier versions wrote the file in the code page,
// and read the marked file still (their ANSI calls get each value in the code page). Which form
// a file is in is decided by core/SettingsFileText.
namespace vps::ini {

// The ANSI code page's text as UTF-16: the files of earlier versions.
std::u16string decodeAnsi(std::string_view bytes);

// The form of the file at `path`; nothing when it is missing or cannot be read.
std::optional<FileEncoding> encodingOfFile(const std::wstring& path);

// Before a read: a file the profile functions would misread (UTF-16BE, UTF-8) is converted to
// UTF-16LE as prepareUnicodeFile does. A file that cannot be converted is read as it is.
void prepareForReading(const std::wstring& path);

// Makes the file at `path` start with the mark before the program writes to it: a missing file
// is created holding just the mark; a file in another form is rewritten once as UTF-16LE,
// through a temporary file beside it that then takes its place, so the old file stays as it was
// should anything fail. False when the file must not be written: a missing file could not be
// created (its folder is missing, say), its form cannot be told, or a file that is no ANSI
// could not be converted (the profile functions would write ANSI into it). An ANSI file that
// could not be converted is left as it is and written as before.
bool prepareUnicodeFile(const std::wstring& path);

// The temporary file the conversion writes before it replaces the old one.
std::wstring conversionFileFor(const std::wstring& path);

}  // namespace vps::ini
