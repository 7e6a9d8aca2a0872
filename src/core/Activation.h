#pragma once
// What a Print Screen key or a second start of the program does, given what the program is
// doing at that moment.

namespace vps::activation {

enum class Trigger {
    PrintScreenKey,  // any of the three Print Screen hot keys
    SecondStart,     // another start of the program woke this one
};

struct ProgramState {
    // An area selection or a black-out covers the screen with the frozen picture.
    bool roundOverTheScreen = false;
    // The countdown of a delayed capture runs, the main window hidden for it.
    bool countingDown = false;
    bool windowShown = false;
    // The shown window has a dialog of its own open, or an OK under way, so its OK button
    // cannot be pressed.
    bool windowBusy = false;
};

enum class Response {
    Nothing,
    // The round keeps going, with the keyboard back where its user expects it.
    KeyboardToTheRound,
    // The countdown ends now with the capture it was waiting for.
    CaptureNow,
    // What the OK button does, with the snapshot the window shows.
    PressOK,
    // A beep, as a second OK gets while the first is under way.
    Refuse,
    // The shown window comes in front as it is, its snapshot and choices kept.
    BringToTheFront,
    // A new snapshot, and the window shown with it.
    Activate,
};

Response responseTo(Trigger trigger, const ProgramState& state);

}  // namespace vps::activation
