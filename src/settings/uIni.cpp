// The settings store: the program's INI file, read and written value by value through the profile
// functions.
#include "settings/uIni.h"

#include <windows.h>

#include <stdexcept>

#include "core/IniValues.h"
#include "core/StoredChoice.h"
#include "core/Utf8.h"
#include "settings/SettingsFile.h"
#include "settings/UnicodeIniFile.h"
#include "win/Application.h"
#include "win/MessageDialog.h"
#include "win/WideText.h"

namespace vps {

namespace {

// The warning offers only Ignore, and closing it also ignores, so the caller always goes on with
// its default.
void warnInvalidSetting(const std::string& section, const std::string& key, const std::string& value) {
    win::showMessageDialog(GetActiveWindow(),
                           {.text = "Invalid setting in " + SettingsFileName() + "\r\nSection:  " +
                                    section + "\r\nKeyName:  " + key + "\r\nValue:  " + value +
                                    "\r\nThis setting will be ignored.",
                            .caption = "Warning",
                            .kind = win::DialogKind::Warning,
                            .buttons = {{"&Ignore", IDIGNORE}},
                            .defaultResult = IDIGNORE,
                            .cancelResult = IDIGNORE});
}

// Integer and Enumeration properties are both stored as their ordinal in digits; an ItemIndex of 2
// is written as "2".
std::string propertyAsText(const win::PropertyAccess& access) {
    switch (access.kind) {
        case win::PropertyKind::Integer:
        case win::PropertyKind::Enumeration:
            return std::to_string(access.getOrdinal());
        case win::PropertyKind::String:
            return access.getText();
    }
    return {};
}

}  // namespace

// The name is worked out once from the executable's path and cached for the rest of the run.
const std::string& SettingsFileName() {
    static const std::string name = ini::settingsFileNameFor(win::Application::exePath());
    return name;
}

// prepareForReading runs before each read, so a UTF-8 or UTF-16BE file is turned into UTF-16LE
// before the profile function misreads it.
std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) {
    const std::wstring wideSection = win::wide(section);
    const std::wstring wideKey = win::wide(key);
    const std::wstring wideDefault = win::wide(defaultValue);
    const std::wstring path = win::wide(SettingsLocationOfThisRun().path);
    ini::prepareForReading(path);
    // The system answers with the size of the buffer less one when the value did not fit.
    std::wstring buffer(256, L'\0');
    // The buffer doubles until the answer is at least two short of its size. For example, a
    // 300-character value in the 256 buffer returns 255, so the buffer grows to 512, then returns
    // 300 and is cut to it.
    for (;;) {
        const DWORD length = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(),
                                                      wideDefault.c_str(), buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), path.c_str());
        if (length + 1 < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    // Walks whole characters with utf8::next and stops after kMaxValueLength of them; a shorter
    // value comes back whole.
    const std::string value = win::narrow(buffer);
    // Cut on a whole character, as many characters as earlier versions read back.
    std::size_t end = 0;
    for (std::size_t count = 0; count < ini::kMaxValueLength && end < value.size(); ++count) {
        utf8::next(value, end);
    }
    return value.substr(0, end);
}

std::string ReadString(const std::string& section, const std::string& key) {
    return ReadString(section, key, "");
}

// A missing value reads as "", which does not parse, so both a missing and a malformed value
// silently give the default, without the warning ReadIntegerWithin shows.
int ReadInteger(const std::string& section, const std::string& key, int defaultValue) {
    return ini::parseInteger(ReadString(section, key)).value_or(defaultValue);
}

int ReadIntegerWithin(const std::string& section, const std::string& key, int low, int high,
                      int defaultValue) {
    // The kUndefined sentinel as the default tells a missing key (silent default) apart from a
    // present value that is not a number or lies outside low..high (warning, then default).
    const std::string text = ReadString(section, key, std::string(ini::kUndefined));
    if (text == ini::kUndefined) return defaultValue;
    if (const auto value = ini::parseIntegerWithin(text, low, high)) return *value;
    warnInvalidSetting(section, key, text);
    return defaultValue;
}

// Any nonzero number is true, so "2" reads as true; a value that is not a number gives the
// default.
bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// The location comes from SettingsLocationOfThisRun, so every write of this run goes to the same
// file and folder.
void WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const ini::SettingsLocation& location = SettingsLocationOfThisRun();
    const std::wstring path = win::wide(location.path);
    const std::wstring wideSection = win::wide(section);
    const std::wstring wideKey = win::wide(key);
    const std::wstring wideValue = win::wide(value);
    // A file that prepareUnicodeFile refuses is never handed to the profile function.
    const auto write = [&] {
        return ini::prepareUnicodeFile(path) &&
               WritePrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideValue.c_str(),
                                          path.c_str());
    };
    // A per-user folder is made by the first write that needs it, not at start: a user who never
    // changes a setting leaves nothing behind.
    if (!write() && !(CreateDirectoryW(win::wide(location.folder).c_str(), nullptr) && write())) {
        // CreateDirectoryW fails on a folder that already exists, so a write failing there throws
        // without a second try. Callers such as the dialogs' OK handlers receive this exception.
        throw std::runtime_error("Unable to write to " + SettingsFileName());
    }
}

// An empty section falls back to the component's name and an empty key to the property's name. A
// component without the property is skipped silently.
void SaveProperty(win::Component& component, const std::string& property, const std::string& section,
                  const std::string& key) {
    const auto access = component.property(property);
    if (!access) return;
    WriteString(section.empty() ? component.componentName() : section, key.empty() ? property : key,
                propertyAsText(*access));
}

// A key absent from the file leaves the control as it is, so it keeps its design value.
void LoadProperty(win::Component& component, const std::string& property, const std::string& section,
                  const std::string& key) {
    const auto access = component.property(property);
    if (!access) return;
    const std::string& sectionName = section.empty() ? component.componentName() : section;
    const std::string& keyName = key.empty() ? property : key;
    const std::string text = ReadString(sectionName, keyName, std::string(ini::kUndefined));
    if (text == ini::kUndefined) return;

    // A value that cannot be taken, including one whose change handler fails, is reported and
    // ignored: the caller goes on with its next property.
    try {
        // A string property takes the text as it stands; any other kind needs the text to parse as
        // an integer, and anything else falls through to the warning.
        if (access->kind == win::PropertyKind::String) {
            access->setText(text);
            return;
        }
        if (const auto value = ini::parseInteger(text)) {
            access->setOrdinal(*value);
            return;
        }
    } catch (const std::exception&) {
    }
    warnInvalidSetting(sectionName, keyName, text);
}

// The property name defaults to the setting's key, and the section always comes from the setting.
void SaveProperty(win::Component& component, const settings::Setting& setting,
                  const std::string& property) {
    const std::string key(setting.key);
    SaveProperty(component, property.empty() ? key : property, std::string(setting.section), key);
}

// A choice setting whose control cannot take an ordinal is skipped.
void LoadProperty(win::Component& component, const settings::Setting& setting,
                  const std::string& property) {
    const std::string key(setting.key);
    const std::string propertyName = property.empty() ? key : property;
    if (!settings::isChoice(setting)) {
        LoadProperty(component, propertyName, std::string(setting.section), key);
        return;
    }
    const auto access = component.property(propertyName);
    if (!access || !access->setOrdinal) return;
    const std::string section(setting.section);
    const std::string text = ReadString(section, key, std::string(ini::kUndefined));
    if (text == ini::kUndefined) return;
    // An unrecognised choice still sets the control, to the design choice, before the warning. The
    // plain path leaves the control unchanged instead.
    const auto choice = settings::choiceFrom(setting, text);
    try {
        access->setOrdinal(choice.value_or(settings::designChoice(setting)));
        if (choice) return;
    } catch (const std::exception&) {
    }
    warnInvalidSetting(section, key, text);
}

// Properties load in the order given, each one warning on its own, so a bad value stops none of
// the others.
void LoadProperties(std::span<const StoredProperty> properties) {
    for (const auto& stored : properties) LoadProperty(stored.component, stored.setting, stored.property);
}

// Each save goes through WriteString, so the first one that cannot write throws and the rest are
// not saved.
void SaveProperties(std::span<const StoredProperty> properties) {
    for (const auto& stored : properties) SaveProperty(stored.component, stored.setting, stored.property);
}

// A missing key reads as the setting's design value.
std::string ReadString(const settings::Setting& setting) {
    return ReadString(std::string(setting.section), std::string(setting.key),
                      std::string(setting.designValue));
}

int ReadInteger(const settings::Setting& setting) {
    // A choice is kept within 0 to choices-1; with 3 choices, "5" warns and gives the design
    // choice.
    if (settings::isChoice(setting)) {
        return ReadIntegerWithin(std::string(setting.section), std::string(setting.key), 0,
                                 setting.choices - 1, settings::designChoice(setting));
    }
    // A design value that is not a number makes 0 the default.
    return ReadInteger(std::string(setting.section), std::string(setting.key),
                       ini::parseInteger(setting.designValue).value_or(0));
}

// ReadBool goes through ReadInteger, so a choice setting gets the same range check.
bool ReadBool(const settings::Setting& setting) { return ReadInteger(setting) != 0; }

// The section and key come from the setting, so its value lands where LoadProperty and ReadString
// look for it.
void WriteString(const settings::Setting& setting, const std::string& value) {
    WriteString(std::string(setting.section), std::string(setting.key), value);
}

}  // namespace vps
