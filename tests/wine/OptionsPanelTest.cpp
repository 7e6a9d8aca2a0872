/*
 * Tests the capture-options panel of the running program's main window. They cover how the chosen
 * action shows and enables the format and quality controls and the quality label, and when choices
 * are read from and written to the settings file. They also cover how bad stored values are
 * reported, what a second queued OK does, and the tab order. The fixture keeps a fresh settings
 * file for each test and starts the program only when start() is called, so a test can write the
 * file first. Tests that loop over cases reset program at the end of each pass, so the next
 * start() builds a new program that reads the file again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "settings/uIni.h"

namespace vps {
namespace {

class OptionsPanel : public testing::Test {
public:
    test::FreshSettingsFile settings;
    // Optional so that a test can start the program after preparing the settings file, and destroy
    // it with reset() to check what shutting down stores or to start again.
    std::optional<test::RunningProgram> program;
    // Null until start(). It points into the object held by program, so it dangles after
    // program.reset() until start() runs again.
    TfmKestrelPrintScreen* main = nullptr;

    void start() {
        // emplace destroys any program still held before it builds the new one, so calling start()
        // twice leaves exactly one program running.
        program.emplace();
        main = &program->main();
    }
    // A click on one of a radio group's buttons, as the user makes it.
    void clickItem(win::RadioGroup& group, int index) {
        // SendMessageA returns only after the button has handled the click, so the group's handler
        // has already run when the test checks its effects.
        SendMessageA(group.button(index), BM_CLICK, 0, 0);
    }
};

// With no settings file, the first show must give the design values (areas 0, action 2, format 0,
// both quality bars at 2), raise no warning and create no file.
TEST_F(OptionsPanel, FreshInstallationShowsTheDesignValuesWithoutAMessage) {
    test::WarningRecorder warnings;
    start();
    main->ShowCapture();
    EXPECT_EQ(main->ScreenArea.itemIndex(), 0);
    EXPECT_EQ(main->Action.itemIndex(), 2);
    EXPECT_EQ(main->FileFormat.itemIndex(), 0);
    EXPECT_EQ(main->JPEGQuality.position(), 2);
    EXPECT_EQ(main->EmailJPEGQuality.position(), 2);
    EXPECT_TRUE(main->FileFormat.enabled());
    EXPECT_TRUE(main->JPEGQuality.visible());
    // The JPEG bar is visible but disabled because format 0 is chosen. The label still names
    // position 2 as "Good" but is disabled.
    EXPECT_FALSE(main->JPEGQuality.enabled());
    EXPECT_FALSE(main->EmailJPEGQuality.visible());
    EXPECT_FALSE(main->tbBitmap.visible());
    EXPECT_FALSE(main->lbQualityInfo.enabled());
    EXPECT_EQ(main->lbQualityInfo.text(), "Good");
    EXPECT_TRUE(warnings.texts().empty());
    // Showing the window alone writes nothing.
    EXPECT_FALSE(test::FreshSettingsFile::exists());
}

TEST_F(OptionsPanel, EachActionShowsAndEnablesItsControls) {
    start();
    // Each row is the format clicked, the action clicked, and the state expected afterwards. Only
    // actions 2 and 5 enable the format group. Only those actions with format 1 enable the JPEG
    // bar. Only action 4 swaps in the email bar, whose position 4 gives "Excellent".
    struct Case {
        int action, format;
        bool formatOn, jpegShown, jpegOn, emailShown, labelOn;
        const char* label;
    } cases[] = {
        {0, 1, false, true, false, false, false, "Very Good"},
        {1, 1, false, true, false, false, false, "Very Good"},
        {2, 0, true, true, false, false, false, "Very Good"},
        {2, 1, true, true, true, false, true, "Very Good"},
        {3, 1, false, true, false, false, false, "Very Good"},
        {4, 1, false, false, false, true, true, "Excellent"},
        // A pin saves with Ctrl+S in the chosen format and quality.
        {5, 0, true, true, false, false, false, "Very Good"},
        {5, 1, true, true, true, false, true, "Very Good"},
    };
    // The bars are moved once, to different positions, so the label's text shows which bar it
    // follows: 3 reads "Very Good" and 4 reads "Excellent".
    main->JPEGQuality.setPosition(3);
    main->EmailJPEGQuality.setPosition(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << ", format " << c.format);
        // The format is clicked before the action, so each row checks the state that the action's
        // click leaves with that format already chosen.
        clickItem(main->FileFormat, c.format);
        clickItem(main->Action, c.action);
        EXPECT_EQ(main->FileFormat.enabled(), c.formatOn);
        EXPECT_EQ(main->JPEGQuality.visible(), c.jpegShown);
        EXPECT_EQ(main->JPEGQuality.enabled(), c.jpegOn);
        EXPECT_EQ(main->EmailJPEGQuality.visible(), c.emailShown);
        // The email bar stays enabled in every row; only its visibility changes.
        EXPECT_TRUE(main->EmailJPEGQuality.enabled());
        EXPECT_EQ(main->lbQualityInfo.enabled(), c.labelOn);
        EXPECT_EQ(main->lbQualityInfo.text(), c.label);
        EXPECT_FALSE(main->tbBitmap.visible());
    }
}

// Each bar keeps its own position. Setting the email bar to 0 under action 4 does not move the
// JPEG bar, which is back at its design 2 ("Good") under action 2. Moving tbBitmap to 1 rewrites
// the label as "Monochrome".
TEST_F(OptionsPanel, EachQualityBarKeepsItsOwnPosition) {
    start();
    clickItem(main->Action, 4);
    main->EmailJPEGQuality.setPosition(0);
    EXPECT_EQ(main->lbQualityInfo.text(), "Very Poor (Very Small File)");
    clickItem(main->Action, 2);
    EXPECT_EQ(main->JPEGQuality.position(), 2);
    EXPECT_EQ(main->lbQualityInfo.text(), "Good");
    main->tbBitmap.setPosition(1);
    EXPECT_EQ(main->lbQualityInfo.text(), "Monochrome");
}

TEST_F(OptionsPanel, ChoicesAreStoredAtOnceOnlyUnderThePolicyNever) {
    // Only the exact text "3" counts as the policy that stores choices at once. "03" is expected
    // to behave like the other values.
    for (const char* policy : {"0", "1", "2", "3", "03"}) {
        SCOPED_TRACE(policy);
        // A settings file of its own for each pass, so each policy starts from an empty file.
        test::FreshSettingsFile fresh;
        WriteString("ResetToDefaultsAfter", "ItemIndex", policy);
        start();
        // The window is shown first, because choices are stored only after the first load.
        main->ShowCapture();
        // A snapshot of the whole file, so that any write at all is detected.
        const std::string before = test::FreshSettingsFile::contents();
        clickItem(main->Action, 3);
        const bool never = std::string(policy) == "3";
        EXPECT_EQ(ReadString("Action", "ItemIndex"), never ? "3" : "");
        EXPECT_EQ(test::FreshSettingsFile::contents() != before, never);
        if (never) {
            // Storing the one changed choice under policy 3 also writes every other choice, here
            // with its design value.
            for (const char* section : {"ScreenArea", "FileFormat"}) {
                EXPECT_EQ(ReadString(section, "ItemIndex"), "0") << section;
            }
            EXPECT_EQ(ReadString("JPEGQuality", "Position"), "2");
            EXPECT_EQ(ReadString("EmailJPEGQuality", "Position"), "2");
        }
        // The program of this pass is destroyed, so that the next pass writes its own policy
        // before a new program starts.
        program.reset();
    }
}

// Even under policy 3, a click before the first show stores nothing. The written Action "4" stays,
// and FileFormat reads as empty because it was never written.
TEST_F(OptionsPanel, NothingIsStoredBeforeTheFirstLoad) {
    WriteString("ResetToDefaultsAfter", "ItemIndex", "3");
    WriteString("Action", "ItemIndex", "4");
    start();
    clickItem(main->FileFormat, 1);  // before the window was ever shown
    EXPECT_EQ(ReadString("Action", "ItemIndex"), "4");
    EXPECT_EQ(ReadString("FileFormat", "ItemIndex"), "");
}

TEST_F(OptionsPanel, TheFirstShowLoadsTheStoredChoices) {
    // Position "0x3" must load as 3, so a hexadecimal prefix is accepted. The stored Action 4
    // makes the email bar visible, and its position 4 gives the label "Excellent".
    test::FreshSettingsFile::write(
        "[ScreenArea]\r\nItemIndex=2\r\n[Action]\r\nItemIndex=4\r\n[FileFormat]\r\nItemIndex=1\r\n"
        "[JPEGQuality]\r\nPosition=0x3\r\n[EmailJPEGQuality]\r\nPosition=4\r\n");
    start();
    main->ShowCapture();
    EXPECT_EQ(main->ScreenArea.itemIndex(), 2);
    EXPECT_EQ(main->Action.itemIndex(), 4);
    EXPECT_EQ(main->FileFormat.itemIndex(), 1);
    EXPECT_EQ(main->JPEGQuality.position(), 3);
    EXPECT_EQ(main->EmailJPEGQuality.position(), 4);
    EXPECT_TRUE(main->EmailJPEGQuality.visible());
    EXPECT_EQ(main->lbQualityInfo.text(), "Excellent");
}

TEST_F(OptionsPanel, ABadStoredValueWarnsOnceAndTheOthersStillLoad) {
    // Only ScreenArea holds a value that is not a number. Every other section holds a valid choice
    // that must still load.
    test::FreshSettingsFile::write(
        "[ScreenArea]\r\nItemIndex=abc\r\n[Action]\r\nItemIndex=3\r\n[FileFormat]\r\nItemIndex=1\r\n"
        "[JPEGQuality]\r\nPosition=1\r\n[EmailJPEGQuality]\r\nPosition=0\r\n");
    test::WarningRecorder warnings;
    start();
    main->ShowCapture();
    ASSERT_EQ(warnings.texts().size(), 1u);
    // The warning quotes the bad value after "Value:" and two spaces.
    EXPECT_NE(warnings.texts()[0].find("Value:  abc"), std::string::npos);
    // The bad entry leaves ScreenArea at its design index 0.
    EXPECT_EQ(main->ScreenArea.itemIndex(), 0);
    EXPECT_EQ(main->Action.itemIndex(), 3);
    EXPECT_EQ(main->FileFormat.itemIndex(), 1);
    EXPECT_EQ(main->JPEGQuality.position(), 1);
    EXPECT_EQ(main->EmailJPEGQuality.position(), 0);
    // Hiding and showing again must not reread the file, so the warning count stays at one.
    main->HideCapture();
    main->ShowCapture();  // only the first show loads
    EXPECT_EQ(warnings.texts().size(), 1u);
}

TEST_F(OptionsPanel, AStoredPinIsValidAndComesBack) {
    // Action index 5 is the last valid choice. It must load without a warning.
    test::FreshSettingsFile::write("[Action]\r\nItemIndex=5\r\n");
    test::WarningRecorder warnings;
    start();
    main->ShowCapture();
    EXPECT_TRUE(warnings.texts().empty());
    EXPECT_EQ(main->Action.itemIndex(), 5);
    // Button 5 is the pin action; the & in its caption marks the underlined access key.
    EXPECT_EQ(win::windowText(main->Action.button(5)), "Pi&n to Screen");
    main->HideCapture();
}

// Past the last choice a radio group would pick its last item and a slider its end, without a
// word; every stored choice instead warns and takes the window's design value.
TEST_F(OptionsPanel, AStoredChoiceOutOfRangeWarnsAndTheDesignValueIsUsed) {
    // Each case is the file's text and the value that the warning must quote.
    const struct {
        const char* file;
        const char* value;
    } cases[] = {
        {"[Action]\r\nItemIndex=6\r\n", "6"},
        {"[Action]\r\nItemIndex=-5\r\n", "-5"},
        {"[ScreenArea]\r\nItemIndex=9\r\n", "9"},
        {"[FileFormat]\r\nItemIndex=2\r\n", "2"},
        {"[EmailJPEGQuality]\r\nPosition=9\r\n", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::FreshSettingsFile::write(c.file);
        test::WarningRecorder warnings;
        start();
        main->ShowCapture();
        ASSERT_EQ(warnings.texts().size(), 1u);
        // The value must stand alone between CR LF pairs, so that, for example, "9" is not found
        // inside a longer number.
        EXPECT_NE(warnings.texts()[0].find(std::string("\r\nValue:  ") + c.value + "\r\n"), std::string::npos);
        // Every choice is checked against its design value, including those absent from the file,
        // so one bad entry changes nothing else.
        EXPECT_EQ(main->ScreenArea.itemIndex(), 0);
        EXPECT_EQ(main->Action.itemIndex(), 2);
        EXPECT_EQ(main->FileFormat.itemIndex(), 0);
        EXPECT_EQ(main->EmailJPEGQuality.position(), 2);
        main->HideCapture();
        // The program is destroyed so that the next pass starts one that reads its own file.
        program.reset();
    }
}

TEST_F(OptionsPanel, AStoredNoChoiceIsAnInvalidValueAndTheDesignChoiceStays) {
    // -1 is what a list shows for "nothing chosen"; in the main window OK would then do nothing.
    struct Case {
        const char* section;
        // Pointer to the radio group that the pass checks, applied to main with ->* below.
        win::RadioGroup TfmKestrelPrintScreen::*group;
        int designIndex;
    };
    // The design indexes 0, 2 and 0 are the same as those of a fresh installation.
    for (const Case& c : {Case{"ScreenArea", &TfmKestrelPrintScreen::ScreenArea, 0},
                          Case{"Action", &TfmKestrelPrintScreen::Action, 2},
                          Case{"FileFormat", &TfmKestrelPrintScreen::FileFormat, 0}}) {
        SCOPED_TRACE(c.section);
        test::FreshSettingsFile::write(std::string("[") + c.section + "]\r\nItemIndex=-1\r\n");
        test::WarningRecorder warnings;
        start();
        main->ShowCapture();
        ASSERT_EQ(warnings.texts().size(), 1u);
        EXPECT_NE(warnings.texts()[0].find("Value:  -1"), std::string::npos);
        EXPECT_EQ((main->*c.group).itemIndex(), c.designIndex);
        main->HideCapture();
        program.reset();
    }
}

TEST_F(OptionsPanel, ASecondOkQueuedBehindTheFirstIsHeardAfterTheHideAndDoesNothing) {
    start();
    test::RecordedErrors errors;
    main->ShowCapture();
    // Action 3 completes without a dialog, so the first OK can finish and hide the window while
    // the second is still queued.
    main->Action.setItemIndex(3);  // Copy to Clipboard: carried out without a dialog
    for (int click = 0; click < 2; ++click) {
        // Both clicks are posted to the OK button's parent panel, not sent, so both wait in the
        // queue before either is handled. The second is handled only after the first has hidden
        // the window.
        PostMessageA(main->paBottom.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(main->buOK.handle()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(main->buOK.handle()));
    }
    // Pumping lets both queued commands run.
    test::pumpMessagesFor(200);
    EXPECT_FALSE(main->visible());
    // The streamed front() is evaluated only when the expectation fails, that is, only when there
    // is at least one message.
    EXPECT_TRUE(errors.messages().empty()) << errors.messages().front();
    // A bitmap on the clipboard shows that the first OK carried out the copy.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(OptionsPanel, ShowCheatSheetIsToggledStoredAndReadAtStart) {
    start();
    // The menu item starts checked when no setting is stored.
    win::MenuItem& item = main->MainMenu1.item("ShowCheatSheet1");
    EXPECT_TRUE(item.checked());
    program->pressMenu("ShowCheatSheet1");
    EXPECT_FALSE(item.checked());
    // Pressing the item writes "0" at once, without waiting for shut-down.
    EXPECT_EQ(ReadString("ShowCheatSheet1", "Checked"), "0");
    program.reset();

    // A second program reads the stored "0" at start, and pressing the item again stores "1" and
    // shows the cheat sheet.
    start();
    EXPECT_FALSE(main->MainMenu1.item("ShowCheatSheet1").checked());
    program->pressMenu("ShowCheatSheet1");
    EXPECT_EQ(ReadString("ShowCheatSheet1", "Checked"), "1");
    EXPECT_TRUE(IsWindowVisible(fmCheatSheet->handle()));
}

TEST_F(OptionsPanel, TheSaveFolderIsRestoredAtShowAndStoredAtShutDown) {
    // The stored folder has spaces on both sides, which must be trimmed when it is read.
    test::FreshSettingsFile::write("[TfmKestrelPrintScreen]\r\nSaveDialog_InitialDir= C:\\Shots \r\n");
    start();
    main->ShowCapture();
    EXPECT_EQ(main->SaveDialog.InitialDir, "C:\\Shots");
    main->SaveDialog.InitialDir = "C:\\Elsewhere";
    // WM_ENDSESSION with wParam 1 (the session is ending) is what stores the folder and a
    // FormVersion of "0".
    SendMessageA(main->handle(), WM_ENDSESSION, 1, 0);
    EXPECT_EQ(ReadString("TfmKestrelPrintScreen", "SaveDialog_InitialDir"), "C:\\Elsewhere");
    EXPECT_EQ(ReadString("TfmKestrelPrintScreen", "FormVersion"), "0");
}

// The dialog's folder was read back from the file at every show, and the file is written only at
// shut-down: after a save into another folder, the next wake-up opened the dialog where the
// first save of the run went.
TEST_F(OptionsPanel, TheFolderOfTheLastSaveOutlivesTheNextWakeUp) {
    test::FreshSettingsFile::write("[TfmKestrelPrintScreen]\r\nSaveDialog_InitialDir=C:\\A\\\r\n");
    start();
    main->ShowCapture();
    EXPECT_EQ(main->SaveDialog.InitialDir, "C:\\A\\");
    main->SaveDialog.InitialDir = "C:\\B\\";  // as a save into B leaves it
    // Hiding and showing again must keep the folder in memory instead of rereading the file, which
    // still holds A.
    main->HideCapture();
    main->ShowCapture();
    EXPECT_EQ(main->SaveDialog.InitialDir, "C:\\B\\");
    SendMessageA(main->handle(), WM_ENDSESSION, 1, 0);
    EXPECT_EQ(ReadString("TfmKestrelPrintScreen", "SaveDialog_InitialDir"), "C:\\B\\");
}

TEST_F(OptionsPanel, AProgramNeverShownStoresNoFolder) {
    start();
    // Destroying a program whose window was never shown must not create the settings file.
    program.reset();
    EXPECT_FALSE(test::FreshSettingsFile::exists());
}

TEST_F(OptionsPanel, TabOrderFollowsThePanel) {
    start();
    main->ShowCapture();
    // A JPEG format is chosen so that the quality bar is enabled and can be a tab stop.
    clickItem(main->FileFormat, 1);  // JPEG, so the quality bar is enabled and takes the focus
    // Walk the tab stops from the screen-area group's first button.
    std::vector<HWND> order;
    // The walk starts at ScreenArea's first button, which is checked by design.
    HWND start = main->ScreenArea.button(0);
    HWND at = start;
    do {
        order.push_back(at);
        // FALSE asks for the next tab stop, not the previous one.
        at = GetNextDlgTabItem(main->handle(), at, FALSE);
    } while (at && at != start && order.size() < 20);
    // Radio groups are entered at their checked button.
    const std::vector<HWND> expected = {
        main->ScreenArea.button(0), main->Action.button(2), main->FileFormat.button(1),
        main->buOK.handle(), main->buCancel.handle(), main->buSelect.handle(),
        main->JPEGQuality.handle(), main->buHelp.handle()};
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace vps
