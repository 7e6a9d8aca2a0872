// The main window's delayed capture: hide, count down beside the pointer, then capture afresh,
// or come back with the snapshot it had when the countdown is cancelled.
#include "app/uPrintScreen.h"
#include "core/CaptureDelay.h"
#include "settings/uIni.h"
#include "win/UniqueHandle.h"

namespace vps {

void TfmKestrelPrintScreen::showCaptureDelay() {
    MainMenu1.item("DelayedCapture1")
        .setCaption(
            delay::menuCaption(delay::secondsForChoice(ReadInteger(settings::CaptureDelay))));
}

void TfmKestrelPrintScreen::DelayedCapture1Click() {
    // From the shown window only, and one countdown at a time.
    if (!visible() || Countdown) return;
    const int seconds = delay::secondsForChoice(ReadInteger(settings::CaptureDelay));
    Countdown = std::make_unique<CaptureCountdown>(handle(), WM_COUNTDOWN_END, seconds);
    // Hidden as the Close button hides it, but keeping the snapshot and its miniature, which a
    // cancel shows again.
    stopWhatRunsWhileShown();
    hide();
    Countdown->start();
}

void TfmKestrelPrintScreen::countdownEnded(CaptureCountdown::Outcome outcome) {
    // Its window and timer go before anything else happens: nothing of it outlives the count.
    Countdown.reset();
    KeepChoicesOnShow = true;
    const win::ScopeExit kept([this] { KeepChoicesOnShow = false; });
    // A capture now could only photograph a round still open over the screen; the window comes
    // back with the snapshot it had instead.
    if (outcome == CaptureCountdown::Outcome::Capture && freeToStart()) {
        ShowCapture();
        return;
    }
    // Back with the snapshot taken before the countdown, as it was left.
    comeToTheFront();
    outlineChosenArea();
}

}  // namespace vps
