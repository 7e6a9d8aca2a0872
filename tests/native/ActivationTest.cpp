/*
 * Checks, case by case, what responseTo answers for the Print Screen key and for a second start of
 * the program in each program state.
 */
#include <gtest/gtest.h>

#include "core/Activation.h"

namespace vps::activation {
namespace {

TEST(Activation, EachStateAnswersTheKeyAndASecondStart) {
    // A default-made ProgramState is the hidden, waiting program; the last two cases show a round
    // over the screen decides the answer whatever else is set, and a busy window refuses the key
    // yet still comes to the front on a second start.
    struct Case {
        const char* what;
        ProgramState state;
        Response key;
        Response secondStart;
    } cases[] = {
        {"hidden and waiting", {}, Response::Activate, Response::Activate},
        {"shown: the key is the OK button, a start finds the window",
         {.windowShown = true},
         Response::PressOK,
         Response::BringToTheFront},
        {"shown with a dialog of its own open: its OK cannot be pressed",
         {.windowShown = true, .windowBusy = true},
         Response::Refuse,
         Response::BringToTheFront},
        {"counting down, the window hidden",
         {.countingDown = true},
         Response::CaptureNow,
         Response::CaptureNow},
        {"a round over the shown window's snapshot",
         {.roundOverTheScreen = true, .windowShown = true},
         Response::Nothing,
         Response::KeyboardToTheRound},
        {"a round outlasts anything else the state says",
         {.roundOverTheScreen = true, .countingDown = true},
         Response::Nothing,
         Response::KeyboardToTheRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(responseTo(Trigger::PrintScreenKey, c.state), c.key);
        EXPECT_EQ(responseTo(Trigger::SecondStart, c.state), c.secondStart);
    }
}

}  // namespace
}  // namespace vps::activation
