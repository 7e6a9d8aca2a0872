// The one check every stored choice passes: an index the settings file holds must name one of
// the setting's choices.
#pragma once

#include <optional>
#include <string_view>

#include "core/SettingsKeys.h"

namespace vps::settings {

// Whether the setting is stored as the index of one of a fixed list of choices.
constexpr bool isChoice(const Setting& setting) {
    return setting.choices > 0;
}

// The index that the stored text names, read by the integer rules (core/IniValues.h), when it
// is one of the setting's choices; nothing for any other text. A control would clamp an index
// past its last item to that item, or show nothing chosen, without a word; the store instead
// warns and uses the design value.
std::optional<int> choiceFrom(const Setting& setting, std::string_view text);

// The choice the program uses when the stored one is missing or unusable.
int designChoice(const Setting& setting);

}  // namespace vps::settings
