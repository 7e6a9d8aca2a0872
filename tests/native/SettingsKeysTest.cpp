#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/IniValues.h"
#include "core/SettingsKeys.h"

namespace vps::settings {
namespace {

// The profile functions match sections and keys without regard to case, so two entries that
// differ only in case would read and write one value.
TEST(SettingsKeys, NoTwoEntriesShareAValue) {
    std::set<std::string> seen;
    for (const Setting& setting : All) {
        std::string name = std::string(setting.section) + "/" + std::string(setting.key);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

// A numeric value's design value is what a reader without a control uses: it must be a number.
TEST(SettingsKeys, NumericDesignValuesAreNumbers) {
    for (const Setting& setting : All) {
        const bool numeric = setting.key == "ItemIndex" || setting.key == "Position" ||
                             setting.key == "Checked" || setting.key == "FontSize" ||
                             setting.key == "FormVersion";
        if (!numeric || setting.designValue.empty()) continue;
        EXPECT_TRUE(ini::parseInteger(setting.designValue).has_value()) << setting.section;
    }
}

// The delayed capture's wait and the pointer box are read at every use with no control of their
// own; their design values are what a fresh program does: wait 5 seconds, leave the pointer out.
TEST(SettingsKeys, DelayAndPointerAreInTheTableWithTheirDesignValues) {
    const struct {
        Setting setting;
        std::string_view section;
        std::string_view designValue;
    } cases[] = {{CaptureDelay, "CaptureDelay", "1"}, {IncludePointer, "IncludePointer", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(c.setting.section, c.section);
        EXPECT_EQ(c.setting.designValue, c.designValue);
        EXPECT_TRUE(std::ranges::any_of(All, [&](const Setting& s) {
            return s.section == c.setting.section && s.key == c.setting.key;
        }));
    }
}

}  // namespace
}  // namespace vps::settings
