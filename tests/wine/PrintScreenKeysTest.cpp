/*
 * Tests how the program takes the Print Screen keys system-wide and what it tells the user when it
 * cannot. They cover refusal and retries in PrintScreenKeys, the notice shown at start, the button
 * that turns off Windows' own use of the key, and the general options dialog that stores the
 * notice switch. PrintScreenHolder takes plain Print Screen for a message-only window, as another
 * program would. WindowsSettingValue writes the per-user registry value that
 * windowsTakesPrintScreen() is checked against, and deletes it when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "app/PrintScreenKeys.h"
#include "guidance/WindowsPrintScreenSetting.h"
#include "settings/uGeneralOptions.h"

namespace vps {
namespace {

// Another program's hold on Print Screen alone, as a cloud-storage client takes it.
class PrintScreenHolder {
public:
    // HWND_MESSAGE makes a message-only window, never shown, which is enough to own a hot key.
    PrintScreenHolder()
        : window_(CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr)) {
        // Hot key id 1 with no modifier. held_ is false if the key could not be registered.
        held_ = RegisterHotKey(window_, 1, 0, VK_SNAPSHOT);
    }
    ~PrintScreenHolder() {
        release();
        DestroyWindow(window_);
    }
    bool held() const { return held_; }
    void release() {
        // The key is unregistered only while held, and the flag is then cleared, so the
        // destructor's release() does nothing after an earlier call.
        if (held_) UnregisterHotKey(window_, 1);
        held_ = false;
    }

private:
    HWND window_;
    bool held_ = false;
};

// Windows 11's own use of Print Screen, switched for the test's user and removed afterwards.
class WindowsSettingValue {
public:
    explicit WindowsSettingValue(DWORD value) {
        RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Keyboard",
                        "PrintScreenKeyForSnippingEnabled", REG_DWORD, &value, sizeof value);
    }
    ~WindowsSettingValue() {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Keyboard",
                           "PrintScreenKeyForSnippingEnabled");
    }
    static DWORD read() {
        // The result starts at 99, so a check for 0 passes only if the call wrote 0.
        DWORD value = 99;
        DWORD size = sizeof value;
        RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Keyboard",
                     "PrintScreenKeyForSnippingEnabled", RRF_RT_REG_DWORD, nullptr, &value, &size);
        return value;
    }
};

TEST(PrintScreenKeys, AKeyHeldElsewhereIsRefusedUntilARetryFindsItFree) {
    PrintScreenHolder holder;
    ASSERT_TRUE(holder.held());
    HWND window = CreateWindowExA(0, "STATIC", "keys", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    {
        PrintScreenKeys keys(window);
        // The first entry is plain Print Screen, which the holder has. A retry while it is still
        // held leaves it refused, and a retry after the release takes it.
        EXPECT_EQ(keys.refused(), (std::array<bool, 3>{true, false, false}));
        keys.retryRefused();
        EXPECT_EQ(keys.refused(), (std::array<bool, 3>{true, false, false}));
        holder.release();
        keys.retryRefused();
        EXPECT_EQ(keys.refused(), (std::array<bool, 3>{false, false, false}));
    }
    // Gone with its owner: another program can take every key again.
    EXPECT_TRUE(RegisterHotKey(window, 5, 0, VK_SNAPSHOT));
    EXPECT_TRUE(RegisterHotKey(window, 6, MOD_ALT, VK_SNAPSHOT));
    UnregisterHotKey(window, 5);
    UnregisterHotKey(window, 6);
    DestroyWindow(window);
}

class HotKeyNoticeAtStart : public testing::Test {
public:
    test::FreshSettingsFile settings;
    std::optional<test::RunningProgram> program;

    void start(const std::string& settingsText = "") {
        // Each start puts test::kNoCheatSheet before any extra settings the test passes.
        test::FreshSettingsFile::write(test::kNoCheatSheet + settingsText);
        program.emplace();
    }
    // Null when the program created no notice.
    TfmHotKeyNotice* notice() const { return fmKestrelPrintScreen->HotKeyNotice.get(); }
};

TEST_F(HotKeyNoticeAtStart, NothingShowsWhileEveryKeyReachesTheProgram) {
    start();
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(HotKeyNoticeAtStart, AHeldKeyIsNamedAndTakenBackAtTheNextWakeUp) {
    PrintScreenHolder holder;
    start();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(IsWindowVisible(notice()->handle()));
    // Compares the message only up to its first line break.
    EXPECT_EQ(notice()->lbMessage.text().substr(0, notice()->lbMessage.text().find('\r')),
              "These keys do not reach Vantaro Print Screen: Print Screen.");
    // The button that changes the Windows setting stays hidden when another program holds the key.
    EXPECT_FALSE(notice()->buTurnOffWindowsSetting.visible());

    holder.release();
    // The wake-up message retries the refused keys, and now finds Print Screen free.
    SendMessageA(fmKestrelPrintScreen->handle(), WM_WAKEUP, 0, 0);
    EXPECT_EQ(fmKestrelPrintScreen->HotKeys->refused(), (std::array<bool, 3>{false, false, false}));
}

TEST_F(HotKeyNoticeAtStart, ASettingsChangeRetriesTheHeldKeysWithoutAWakeUp) {
    PrintScreenHolder holder;
    start();
    holder.release();
    // A settings change retries as well, without showing the main window.
    SendMessageA(fmKestrelPrintScreen->handle(), WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(fmKestrelPrintScreen->HotKeys->refused(), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(IsWindowVisible(fmKestrelPrintScreen->handle()));
}

TEST_F(HotKeyNoticeAtStart, DoNotTellMeAgainIsStoredAndKeepsTheNextStartQuiet) {
    PrintScreenHolder holder;
    start();
    ASSERT_NE(notice(), nullptr);
    // Clicking the check box stores it at once.
    SendMessageA(notice()->HotKeyNoticeOff.handle(), BM_CLICK, 0, 0);
    EXPECT_NE(test::FreshSettingsFile::contents().find("[HotKeyNoticeOff]\r\nChecked=1"),
              std::string::npos);

    // The program is rebuilt with emplace instead of start(), so that the stored switch is not
    // overwritten by a new file.
    program.reset();
    program.emplace();
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(HotKeyNoticeAtStart, WindowsOwnUseOfTheKeyOffersTheButtonThatTurnsItOff) {
    // Value 1 turns Windows' use of the key on; the destructor removes it when the test ends.
    WindowsSettingValue on(1);
    ASSERT_TRUE(windowsTakesPrintScreen());
    start();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->buTurnOffWindowsSetting.visible());
    EXPECT_NE(
        notice()->lbMessage.text().find("\"Use the Print screen key to open screen capture\""),
        std::string::npos);

    SendMessageA(notice()->buTurnOffWindowsSetting.handle(), BM_CLICK, 0, 0);
    // The button writes 0 to the registry and is then disabled.
    EXPECT_EQ(WindowsSettingValue::read(), 0u);
    EXPECT_FALSE(windowsTakesPrintScreen());
    EXPECT_FALSE(notice()->buTurnOffWindowsSetting.enabled());
}

class GeneralOptionsDialog : public testing::Test {
public:
    test::FreshSettingsFile settings;
};

TEST_F(GeneralOptionsDialog, ShowsTheStoredSwitchAndOnlyOkStoresIt) {
    test::FreshSettingsFile::write("[HotKeyNoticeOff]\r\nChecked=1\r\n");
    {
        TfmGeneralOptions dialog(nullptr);
        dialog.show();
        EXPECT_EQ(dialog.text(), "General Options");
        EXPECT_TRUE(dialog.HotKeyNoticeOff.checked());
        dialog.HotKeyNoticeOff.setChecked(false);
    }  // closed without OK
    EXPECT_NE(test::FreshSettingsFile::contents().find("Checked=1"), std::string::npos);

    TfmGeneralOptions dialog(nullptr);
    dialog.show();
    dialog.HotKeyNoticeOff.setChecked(false);
    // Only OK writes the unchecked switch.
    dialog.buOK.click();
    EXPECT_NE(test::FreshSettingsFile::contents().find("[HotKeyNoticeOff]\r\nChecked=0"),
              std::string::npos);
}

}  // namespace
}  // namespace vps
