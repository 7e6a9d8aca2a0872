#include <gtest/gtest.h>

#include "core/CaptureChoices.h"
#include "core/CaptureDelay.h"
#include "core/ResetPolicy.h"
#include "core/StoredChoice.h"

namespace vps::settings {
namespace {

// A stored index counts only when it names a choice; anything else the store warns about and
// replaces with the design value.
TEST(StoredChoice, OnlyAnIndexOfOneOfTheChoicesCounts) {
    const struct {
        const char* text;
        const Setting& setting;
        std::optional<int> choice;
    } cases[] = {
        {"5", Action, 5},         {"6", Action, std::nullopt},        {"-5", Action, std::nullopt},
        {"0x3", ScreenArea, 3},   {"4", ScreenArea, std::nullopt},    {"-1", FileFormat, std::nullopt},
        {"4", JPEGQuality, 4},    {"9", EmailJPEGQuality, std::nullopt}, {"-7", ScreenToCapture, std::nullopt},
        {"2", ScreenToCapture, 2}, {"3", Orientation, std::nullopt},  {"3", ResetToDefaultsAfter, 3},
        {"abc", Action, std::nullopt}, {"", Action, std::nullopt},     {"1", PrintTitle, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting.section) + "=" + c.text);
        EXPECT_EQ(choiceFrom(c.setting, c.text), c.choice);
    }
}

// The table's counts follow the choices the program offers, so a new action or area cannot be
// refused as out of range (or an old one's index be let through) when it is stored.
TEST(StoredChoice, EachChoiceCountMatchesWhatTheProgramOffersAndTheDesignValueIsOneOfThem) {
    const struct {
        const Setting& setting;
        int offered;
    } cases[] = {
        {ScreenArea, options::indexOf(options::ScreenAreaChoice::Selected) + 1},
        {Action, options::indexOf(options::ActionChoice::PinToScreen) + 1},
        {FileFormat, options::indexOf(options::FileFormatChoice::Jpg) + 1},
        {JPEGQuality, static_cast<int>(options::QualityTexts.size())},
        {EmailJPEGQuality, static_cast<int>(options::QualityTexts.size())},
        {ScreenToCapture, options::indexOf(options::ScreenToCaptureChoice::AllScreens) + 1},
        {ResetToDefaultsAfter, policy::indexOf(policy::ResetPolicy::Never) + 1},
        {CaptureDelay, static_cast<int>(delay::kChoiceSeconds.size())},
        {Orientation, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.section);
        EXPECT_EQ(c.setting.choices, c.offered);
        EXPECT_EQ(choiceFrom(c.setting, c.setting.designValue), designChoice(c.setting));
    }
}

}  // namespace
}  // namespace vps::settings
