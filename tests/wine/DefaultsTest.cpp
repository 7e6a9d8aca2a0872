/*
 * Tests the Defaults dialog and the reset policy it sets. Most tests build the dialog directly
 * over a settings file written by the test, then check what the lists show, which controls are
 * enabled, and what OK or Cancel store. One test opens it through the running program's menu
 * instead. The last fixture shows, hides and shows the main window again, to see when the stored
 * action comes back. Each fixture declares its settings file first, so it is set up before the
 * dialog or program and torn down after them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "core/CaptureChoices.h"
#include "settings/uDefaults.h"
#include "settings/uIni.h"

namespace vps {
namespace {

class DefaultsDialog : public testing::Test {
public:
    test::FreshSettingsFile settings;
    std::unique_ptr<TfmDefaults> dialog;

    // make_unique builds the new dialog before the assignment destroys any earlier one, so a test
    // can open the dialog again after OK.
    TfmDefaults& open() {
        dialog = std::make_unique<TfmDefaults>(nullptr);
        dialog->show();
        return *dialog;
    }
};

TEST_F(DefaultsDialog, AFreshInstallationShowsTheDesignValuesWithTheIntervalRowOff) {
    TfmDefaults& d = open();
    EXPECT_EQ(d.ScreenArea.itemText(d.ScreenArea.itemIndex()), "All");
    // What the main window falls back to when nothing is stored, so OK changes nothing.
    EXPECT_EQ(d.Action.itemText(d.Action.itemIndex()), "Save as a File");
    EXPECT_EQ(d.FileFormat.itemText(d.FileFormat.itemIndex()), "BMP - Bitmap");
    EXPECT_EQ(d.JPEGQuality.itemText(d.JPEGQuality.itemIndex()), "Good");
    EXPECT_EQ(d.EmailJPEGQuality.itemText(d.EmailJPEGQuality.itemIndex()), "Good");
    EXPECT_EQ(d.ResetToDefaultsAfter.itemText(d.ResetToDefaultsAfter.itemIndex()), "Restart");
    EXPECT_EQ(d.SpecifiedTime.value(), 1);
    EXPECT_FALSE(d.SpecifiedTime.enabled());
    EXPECT_FALSE(d.lbSpecifiedTime.enabled());
    EXPECT_FALSE(d.lbMinutes.enabled());
    EXPECT_EQ(d.text(), "Defaults");
    // OK is called directly; with nothing stored it must write the index of Save as a File.
    d.buOKClick();
    EXPECT_EQ(ReadInteger(settings::Action), options::indexOf(options::ActionChoice::SaveAsFile));
}

TEST_F(DefaultsDialog, OnlySpecifiedTimeEnablesTheIntervalRow) {
    TfmDefaults& d = open();
    // The order 2, 3, 2, 0 turns the row on, off, on and off again, so both directions are
    // checked. CB_SETCURSEL sends no CBN_SELCHANGE, which is why the notification is sent by hand.
    for (int policy : {2, 3, 2, 0}) {
        SendMessageA(d.ResetToDefaultsAfter.handle(), CB_SETCURSEL, static_cast<WPARAM>(policy), 0);
        SendMessageA(d.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(d.ResetToDefaultsAfter.handle()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(d.ResetToDefaultsAfter.handle()));
        EXPECT_EQ(d.SpecifiedTime.enabled(), policy == 2) << policy;
        EXPECT_EQ(d.lbMinutes.enabled(), policy == 2) << policy;
    }
}

TEST_F(DefaultsDialog, OkWritesSevenKeysInPlaceAndCancelNone) {
    open();
    // Destroying the dialog without OK stands in for Cancel; no settings file may appear.
    dialog.reset();  // Cancel: closing stores nothing
    EXPECT_FALSE(test::FreshSettingsFile::exists());

    test::FreshSettingsFile::write(
        "[ScreenArea]\r\nItemIndex=2\r\n[Action]\r\nItemIndex=3\r\n[FileFormat]\r\nItemIndex=1\r\n"
        "[JPEGQuality]\r\nPosition=4\r\n[EmailJPEGQuality]\r\nPosition=0\r\n"
        "[ResetToDefaultsAfter]\r\nItemIndex=2\r\n[SpecifiedTime]\r\nValue=45\r\n");
    // A byte-for-byte comparison, so OK must rewrite the same seven values without reordering or
    // reformatting anything.
    const std::string before = test::FreshSettingsFile::contents();
    open().buOKClick();
    EXPECT_EQ(test::FreshSettingsFile::contents(), before);  // unchanged, the mail quality included
}

// A list would show nothing chosen, and OK would then store -1: instead the stored value is
// reported and the list shows the value the main window would fall back to.
TEST_F(DefaultsDialog, AStoredIndexOutsideAListWarnsAndShowsTheDesignValue) {
    const struct {
        const char* file;
        const char* value;
        const char* action;
        const char* quality;
    } cases[] = {
        {"[Action]\r\nItemIndex=7\r\n", "7", "Save as a File", "Good"},
        {"[Action]\r\nItemIndex=-5\r\n", "-5", "Save as a File", "Good"},
        {"[JPEGQuality]\r\nPosition=9\r\n", "9", "Save as a File", "Good"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::FreshSettingsFile fresh;
        // A leading-zero policy is added to every case, so each case also checks how "02" is read.
        test::FreshSettingsFile::write(std::string(c.file) + "[ResetToDefaultsAfter]\r\nItemIndex=02\r\n");
        test::WarningRecorder warnings;
        TfmDefaults& d = open();
        // Only the bad key warns, and it warns once.
        ASSERT_EQ(warnings.texts().size(), 1u);
        EXPECT_NE(warnings.texts()[0].find(std::string("\r\nValue:  ") + c.value + "\r\n"), std::string::npos);
        EXPECT_EQ(d.Action.itemText(d.Action.itemIndex()), c.action);
        EXPECT_EQ(d.JPEGQuality.itemText(d.JPEGQuality.itemIndex()), c.quality);
        EXPECT_EQ(d.ResetToDefaultsAfter.itemIndex(), 2);  // "02" reads as the number 2 here
        EXPECT_TRUE(d.SpecifiedTime.enabled());
        d.buOKClick();
        // OK stores the shown design value, and writes the policy back as "2" rather than "02".
        EXPECT_EQ(ReadString("Action", "ItemIndex"), "2");
        EXPECT_EQ(ReadString("JPEGQuality", "Position"), "2");
        EXPECT_EQ(ReadString("ResetToDefaultsAfter", "ItemIndex"), "2");
        dialog.reset();
    }
}

TEST_F(DefaultsDialog, OffersThePinAndKeepsAStoredOne) {
    test::FreshSettingsFile::write("[Action]\r\nItemIndex=5\r\n");
    TfmDefaults& d = open();
    EXPECT_EQ(d.Action.itemIndex(), 5);
    EXPECT_EQ(d.Action.itemText(5), "Pin to Screen");
    d.buOKClick();
    EXPECT_EQ(ReadString("Action", "ItemIndex"), "5");
}

TEST_F(DefaultsDialog, TheIntervalStaysWithinOneTo99999) {
    TfmDefaults& d = open();
    struct Case {
        const char* typed;
        int value;
        const char* shownAfterLeaving;
    } cases[] = {{"0", 1, "1"}, {"250000", 99999, "99999"}, {"", 1, ""}, {"30", 30, "30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.SpecifiedTime.setText(c.typed);
        EXPECT_EQ(d.SpecifiedTime.value(), c.value);
        // EN_KILLFOCUS is sent by hand, standing in for the user leaving the field.
        SendMessageA(d.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(d.SpecifiedTime.handle()), EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(d.SpecifiedTime.handle()));
        EXPECT_EQ(d.SpecifiedTime.text(), c.shownAfterLeaving);
    }
}

TEST_F(DefaultsDialog, TheMenuOpensAFreshDialogEachTimeAndLeavesNoneBehind) {
    test::RunningProgram program;
    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        // The Cancel click is posted, so it is handled by the dialog's own message loop once
        // pressMenu opens it.
        test::whenWindowAppears("TfmDefaults", "Defaults", [&](HWND d) {
            seen = true;
            PostMessageA(test::findChildByCaption(d, "&Cancel"), BM_CLICK, 0, 0);
        });
        program.pressMenu("Defaults1");
        EXPECT_TRUE(seen);
        // After each round, no dialog window of that class is left open.
        EXPECT_EQ(FindWindowA("TfmDefaults", nullptr), nullptr);
    }
    EXPECT_FALSE(test::FreshSettingsFile::exists());
}

class ResetPolicyOnShow : public testing::Test {
public:
    test::FreshSettingsFile settings;
    test::RunningProgram program;
    // Bound after program is constructed, because program is declared first.
    TfmKestrelPrintScreen& main = program.main();

    // Changes the action as the user would, hides the window, and shows it again after
    // `secondsLater` seconds have passed since the previous show.
    int actionAfterReshow(int secondsLater) {
        // Button 3 stands for the user's own choice, so it can be told apart from the stored 4.
        SendMessageA(main.Action.button(3), BM_CLICK, 0, 0);
        main.HideCapture();
        // Backdating the last show makes `secondsLater` seconds seem to have passed, without
        // waiting.
        main.LastShowTick = GetTickCount64() - static_cast<unsigned long long>(secondsLater) * 1000;
        main.ShowCapture();
        return main.Action.itemIndex();
    }
};

TEST_F(ResetPolicyOnShow, WhenTheStoredChoicesComeBack) {
    struct Case {
        const char* policy;
        const char* minutes;
        int secondsLater;
        // Policy 1 restores on every show. With policy 2 and 1 minute, the stored action returns
        // between 59 and 61 s. An empty interval does not restore by 290 s; a negative one does by
        // 310 s. "02" behaves like policy 0 here, although the dialog reads it as 2.
        int expectedAction;  // 4 is the stored one, 3 the user's change
    } cases[] = {
        {"0", "", 3600, 3},  {"1", "", 1, 4},     {"2", "1", 59, 3}, {"2", "1", 61, 4},
        {"2", "", 290, 3},   {"2", "-5", 310, 4}, {"02", "1", 3600, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "policy " << c.policy << ", minutes '" << c.minutes << "', "
                                        << c.secondsLater << " s");
        WriteString("Action", "ItemIndex", "4");
        WriteString("ResetToDefaultsAfter", "ItemIndex", c.policy);
        WriteString("SpecifiedTime", "Value", c.minutes);
        // This show loads the stored action 4, which the ASSERT relies on.
        main.ShowCapture();
        ASSERT_EQ(main.Action.itemIndex(), 4);
        EXPECT_EQ(actionAfterReshow(c.secondsLater), c.expectedAction);
        main.HideCapture();
        // Clearing the tick lets the next case's first show start without an earlier show time.
        main.LastShowTick = 0;
    }
}

}  // namespace
}  // namespace vps
