#pragma once
// The delayed capture's choices and its countdown: how many seconds a stored choice stands for,
// the menu item's text, and what the countdown shows at a moment and when it looks again.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vps::delay {

// The General Options choice in the order of its items; the settings file keeps the index.
inline constexpr std::array<int, 3> kChoiceSeconds = {3, 5, 10};
inline constexpr int kDefaultChoice = 1;  // 5 seconds

// The seconds a stored choice stands for; a missing or unknown index waits the default 5.
int secondsForChoice(std::optional<std::int32_t> index);

// The menu item's caption, "Capture &Again After 5 Seconds" (Alt+A in the menu).
std::string menuCaption(int seconds);

// How long the screen is left to repaint what the hidden countdown window covered before the
// snapshot is taken. The window is gone at once, but the windows under it repaint in their
// own time, and on a composited desktop the next frame comes up to a refresh later.
inline constexpr unsigned kSettleMilliseconds = 150;

struct CountdownMoment {
    // The whole seconds still to go, rounded up: what the window shows (0 once finished).
    int secondsLeft = 0;
    bool finished = false;
    // Milliseconds until the number shown next changes, or until the end.
    std::uint32_t nextLookMilliseconds = 0;
};

// The countdown `elapsedMilliseconds` after it started. Read from elapsed ticks rather than by
// counting timer messages, which come late whenever the thread is busy or the system loaded.
CountdownMoment countdownAt(int totalSeconds, std::uint64_t elapsedMilliseconds);

}  // namespace vps::delay
