// The one check every stored choice passes.
#include "core/StoredChoice.h"

#include "core/IniValues.h"

namespace vps::settings {

std::optional<int> choiceFrom(const Setting& setting, std::string_view text) {
    if (!isChoice(setting)) return std::nullopt;
    return ini::parseIntegerWithin(text, 0, setting.choices - 1);
}

int designChoice(const Setting& setting) {
    return ini::parseInteger(setting.designValue).value_or(0);
}

}  // namespace vps::settings
