#include "core/Activation.h"

namespace vps::activation {

Response responseTo(Trigger trigger, const ProgramState& state) {
    const bool key = trigger == Trigger::PrintScreenKey;
    // The screen shows the frozen picture itself: a snapshot now would only photograph it, and
    // nothing else may act while the user is still drawing on it. A second start took the
    // keyboard away from the round; it goes back.
    if (state.roundOverTheScreen) return key ? Response::Nothing : Response::KeyboardToTheRound;
    if (state.countingDown) return Response::CaptureNow;
    if (!state.windowShown) return Response::Activate;
    // The cheat-sheet card promises that a second press is the OK button. A second start is
    // someone looking for the program, not asking it to act: it gets the window, unchanged,
    // rather than a snapshot that would now show the window itself.
    if (!key) return Response::BringToTheFront;
    return state.windowBusy ? Response::Refuse : Response::PressOK;
}

}  // namespace vps::activation
