/*
 * Shows a Print Screen keys notice: a warning icon, the notice's text, a "Do not tell me again"
 * check box, an optional button that turns off the Windows Print Screen setting, and OK. Every
 * position is worked out from the constants below. The check box's state is saved as soon as it is
 * clicked, and OK only hides the box.
 */
#include "guidance/uHotKeyNotice.h"

#include "guidance/WindowsPrintScreenSetting.h"
#include "settings/uIni.h"
#include "win/DialogLayout.h"

namespace vps {

namespace {

constexpr int kClientWidth = 420;
constexpr int kMargin = 12;
// The text starts after a margin, the 32-pixel warning sign and another margin: 12 + 32 + 12 = 56.
constexpr int kTextLeft = kMargin + 32 + kMargin;  // beside the warning sign
// This leaves the same margin on the right: 420 - 56 - 12 = 352 pixels wide.
constexpr int kTextWidth = kClientWidth - kTextLeft - kMargin;
constexpr int kCheckBoxTop = 232;
constexpr int kButtonTop = 262;
constexpr int kWideButtonWidth = 190;

}  // namespace

// The client height leaves one margin below the button row: kButtonTop + kButtonHeight + kMargin.
TfmHotKeyNotice::TfmHotKeyNotice(const hotkeys::Notice& notice)
    : Form({.className = "TfmHotKeyNotice",
            .name = "fmHotKeyNotice",
            .caption = "Vantaro Print Screen - Print Screen Keys",
            .clientWidth = kClientWidth,
            .clientHeight = kButtonTop + win::kButtonHeight + kMargin,
            .style = win::kDialogStyle}),
      imWarning(*this, {.name = "imWarning", .bounds = {kMargin, kMargin, 32, 32}}, IDI_WARNING),
      lbMessage(*this, {.name = "lbMessage",
                        .bounds = {kTextLeft, kMargin, kTextWidth, kCheckBoxTop - 2 * kMargin},
                        .caption = notice.text}),
      HotKeyNoticeOff(*this,
                      {.name = "HotKeyNoticeOff",
                       .bounds = {kTextLeft, kCheckBoxTop, kTextWidth, win::kCheckBoxHeight},
                       .caption = "Do not tell me again"},
                      false),
      buTurnOffWindowsSetting(
          *this, {.name = "buTurnOffWindowsSetting",
                  .bounds = {kTextLeft, kButtonTop, kWideButtonWidth, win::kButtonHeight},
                  .helpContext = 1410,
                  .caption = "&Turn Off the Windows Setting"}),
      buOK(*this,
           {.name = "buOK",
            .bounds = {kClientWidth - kMargin - win::kButtonWidth, kButtonTop, win::kButtonWidth,
                       win::kButtonHeight},
            .caption = "OK"},
           {.isDefault = true}) {
    // The message's topic answers F1 on the box and OK too.
    setHelpContext(1400);
    // The turn-off button only appears when the notice offers it; otherwise only OK is left to
    // press.
    buTurnOffWindowsSetting.setVisible(notice.offerWindowsSettingOff);
    setDefaultButton(&buOK);
    // OK is both the default and the cancel button, so Enter and Escape both hide the box.
    setCancelButton(&buOK);
    HotKeyNoticeOff.OnClick = [this] { HotKeyNoticeOffClick(); };
    buTurnOffWindowsSetting.OnClick = [this] { buTurnOffWindowsSettingClick(); };
    buOK.OnClick = [this] { buOKClick(); };
    centreOnOwner();
}

// Stored at once: the message may stay open for the whole run, and the next start must know.
void TfmHotKeyNotice::HotKeyNoticeOffClick() {
    SaveProperty(HotKeyNoticeOff, settings::HotKeyNoticeOff);
}

void TfmHotKeyNotice::buTurnOffWindowsSettingClick() {
    turnOffWindowsPrintScreen();
    // After the change, the button reports the result, and disabling it stops a second press from
    // repeating the change.
    buTurnOffWindowsSetting.setText("Windows Setting Turned Off");
    buTurnOffWindowsSetting.setEnabled(false);
}

void TfmHotKeyNotice::buOKClick() {
    hide();
}

}  // namespace vps
