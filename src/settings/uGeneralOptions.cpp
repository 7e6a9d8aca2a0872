/*
 * The General Options dialog stacks its choices as groups above a rule and the OK and Cancel
 * buttons, each group's top taken from RowTop. On show it loads the stored controls from the
 * settings store, then separately reads the per-user Run value to set the start-with-Windows box,
 * offering to point a value that names another path at this program. OK saves the stored controls,
 * then writes or removes the Run value as startup::changeOnOk decides from what was found at show
 * and the box's state. RunEntryFound carries that finding from FormShow to buOKClick, so FormShow
 * must run before OK.
 */
#include "settings/uGeneralOptions.h"

#include "core/CaptureChoices.h"
#include "core/CaptureDelay.h"
#include "settings/RunAtSignIn.h"
#include "win/Application.h"
#include "win/MessageDialog.h"

namespace vps {

namespace {

// Top of each part, top to bottom; a new group goes in above the rule and moves the rest down.
enum RowTop {
    // The one-box groups are 46 high and start 54 apart (92, 146, 200, 254), leaving 8 between
    // them. The 74-high Capturing group ends at 328, just above the rule at 336.
    ScreenToCaptureRow = 8,
    HotKeyNoticeRow = 92,
    StartWithWindowsRow = 146,
    AfterSavingRow = 200,
    CaptureRow = 254,
    RuleRow = 336,
    ButtonRow = 350,
    ClientHeight = 385,
};

// Each group spans the client width less one margin on each side.
constexpr int kGroupWidth = OptionDialog::kClientWidth - 2 * OptionDialog::kMargin;
// A group of one check box is this high.
constexpr int kOneBoxHigh = 46;

// Every group starts at the left margin and is kGroupWidth wide; only its top and height vary.
win::ControlDescription groupAt(const char* name, int top, int height, const char* caption) {
    return {.name = name,
            .bounds = {OptionDialog::kMargin, top, kGroupWidth, height},
            .caption = caption};
}

// A check box across its group, on the group's first row (`top` below the group's top edge).
win::ControlDescription checkBoxIn(const char* name, int top, int helpContext,
                                   const char* caption) {
    // These bounds are relative to the group box, which is the check box's parent: 10 in from each
    // side, hence kGroupWidth less 20.
    return {.name = name,
            .bounds = {10, top, kGroupWidth - 20, win::kCheckBoxHeight},
            .helpContext = helpContext,
            .caption = caption};
}

}  // namespace

// Each check box is built with its group box as parent, so the group must stay declared before it
// in the class; members are constructed in declaration order.
TfmGeneralOptions::TfmGeneralOptions(HWND owner)
    : OptionDialog("TfmGeneralOptions", "fmGeneralOptions", "General Options", ClientHeight, owner),
      Bevel1(*this, {.name = "Bevel1", .bounds = ruleAt(RuleRow)}),
      // In the order of the choice's indices, which the settings file stores.
      ScreenToCapture(*this,
                      {.name = "ScreenToCapture",
                       .bounds = {kMargin, ScreenToCaptureRow, kGroupWidth, 76},
                       .helpContext = 4010,
                       .caption = "Screen to capture"},
                      {"Primary screen", "Screen under the mouse pointer", "All screens"},
                      options::indexOf(options::ScreenToCaptureChoice::Primary)),
      gbHotKeyNotice(*this, groupAt("gbHotKeyNotice", HotKeyNoticeRow, kOneBoxHigh,
                                    "When a Print Screen key does not reach the program")),
      // The same name as the message's own check box: both are one setting.
      HotKeyNoticeOff(gbHotKeyNotice,
                      checkBoxIn("HotKeyNoticeOff", 20, 4020, "Do not tell me again"), false),
      gbStartWithWindows(*this, groupAt("gbStartWithWindows", StartWithWindowsRow, kOneBoxHigh,
                                        "Start with Windows")),
      StartWithWindows(
          gbStartWithWindows,
          checkBoxIn("StartWithWindows", 20, 4030, "Start Vantaro Print Screen when I sign in"),
          false),
      gbAfterSaving(*this, groupAt("gbAfterSaving", AfterSavingRow, kOneBoxHigh, "After saving")),
      SavedFileOnClipboard(gbAfterSaving,
                           checkBoxIn("SavedFileOnClipboard", 20, 4040,
                                      "After saving, put the file on the clipboard"),
                           false),
      gbCapture(*this, groupAt("gbCapture", CaptureRow, 74, "Capturing")),
      lbCaptureDelay(gbCapture, {.name = "lbCaptureDelay",
                                 .bounds = win::labelOnRow(10, 18, 150),
                                 .helpContext = 4050,
                                 .caption = "Capture Again After:"}),
      // In the order of the seconds' indices, which the settings file stores.
      CaptureDelay(gbCapture,
                   {.name = "CaptureDelay",
                    .bounds = {160, 18, 120, win::kFieldHeight},
                    .helpContext = 4050},
                   win::ComboStyle::DropDownList, {"3 seconds", "5 seconds", "10 seconds"},
                   delay::kDefaultChoice),
      IncludePointer(gbCapture, checkBoxIn("IncludePointer", 48, 4060, "Include the mouse pointer"),
                     false),
      buOK(*this,
           {.name = "buOK", .bounds = okButtonAt(ButtonRow), .helpContext = 2050, .caption = "O&K"},
           {.isDefault = true}),
      buCancel(*this, {.name = "buCancel",
                       .bounds = cancelButtonAt(ButtonRow),
                       .helpContext = 2060,
                       .caption = "&Cancel"}) {
    // The handlers are attached once all controls exist.
    useButtons(buOK, buCancel);
    OnShow = [this] { FormShow(); };
    buOK.OnClick = [this] { buOKClick(); };
    centreOnOwner();
}

// StartWithWindows is absent on purpose: its state lives in the Run value, which
// showStartWithWindows and buOKClick handle themselves.
std::vector<StoredProperty> TfmGeneralOptions::storedProperties() {
    return {{ScreenToCapture, settings::ScreenToCapture},
            {HotKeyNoticeOff, settings::HotKeyNoticeOff},
            {SavedFileOnClipboard, settings::SavedFileOnClipboard},
            {CaptureDelay, settings::CaptureDelay},
            {IncludePointer, settings::IncludePointer}};
}

// Loading comes first; the Run value is read afterwards because it may open a question that should
// appear with the stored choices already set.
void TfmGeneralOptions::FormShow() {
    LoadProperties(storedProperties());
    showStartWithWindows();
}

void TfmGeneralOptions::showStartWithWindows() {
    // The Run value is compared with this copy's own path to tell whether it points here,
    // somewhere else, or is missing.
    const std::optional<std::string> value = startup::readRunValue();
    const std::string here = win::Application::exePath();
    RunEntryFound = startup::classifyRunValue(value, here);
    // The program was moved (or another copy was set to start): the old path would start
    // nothing, or the wrong copy, at the next sign-in.
    if (RunEntryFound == startup::RunEntry::Elsewhere) {
        // Yes is the default, and closing the question counts as No, which leaves the other path
        // in place.
        const int answer = win::showMessageDialog(
            GetWindow(handle(), GW_OWNER),
            {.text = "Vantaro Print Screen starts when you sign in, but from another place:\r\n" +
                     startup::programOfRunValue(*value) +
                     "\r\n\r\nStart it from here instead?\r\n" + here,
             .caption = "Start with Windows",
             .kind = win::DialogKind::Confirmation,
             .buttons = {{"&Yes", IDYES}, {"&No", IDNO}},
             .defaultResult = IDYES,
             .cancelResult = IDNO});
        // On Yes the Run value is rewritten at once, not at OK, so Cancel does not undo it.
        // Recording Current makes OK treat the value as already pointing here.
        if (answer == IDYES) {
            startup::writeRunValue(here);
            RunEntryFound = startup::RunEntry::Current;
        }
    }
    // The box is checked whenever a Run value of any kind was found, including one the user
    // declined to repoint.
    StartWithWindows.setChecked(RunEntryFound != startup::RunEntry::Missing);
}

// The file settings are saved before the Run value is changed.
void TfmGeneralOptions::buOKClick() {
    SaveProperties(storedProperties());
    // RunChange::None leaves the Run value as it is, for example when the box still matches what
    // was found.
    switch (startup::changeOnOk(RunEntryFound, StartWithWindows.checked())) {
        case startup::RunChange::Write:
            startup::writeRunValue(win::Application::exePath());
            break;
        case startup::RunChange::Remove:
            startup::removeRunValue();
            break;
        case startup::RunChange::None:
            break;
    }
    setModalResult(IDOK);
}

}  // namespace vps
