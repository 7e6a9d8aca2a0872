/*
 * Turns a stored delay choice into seconds, builds the menu caption with singular or plural, and
 * turns the elapsed milliseconds into the countdown's shown number and its wait until that number
 * next changes. The caller can ask again at any moment.
 */
#include "core/CaptureDelay.h"

namespace vps::delay {

int secondsForChoice(std::optional<std::int32_t> index) {
    if (!index || *index < 0 || *index >= static_cast<std::int32_t>(kChoiceSeconds.size())) {
        return kChoiceSeconds[kDefaultChoice];
    }
    return kChoiceSeconds[static_cast<std::size_t>(*index)];
}

std::string menuCaption(int seconds) {
    return "Capture &Again After " + std::to_string(seconds) +
           (seconds == 1 ? " Second" : " Seconds");
}

CountdownMoment countdownAt(int totalSeconds, std::uint64_t elapsedMilliseconds) {
    const std::uint64_t total =
        totalSeconds > 0 ? static_cast<std::uint64_t>(totalSeconds) * 1000 : 0;
    // A total of zero or less counts as finished at once.
    if (elapsedMilliseconds >= total) return {0, true, 0};
    const std::uint64_t remaining = total - elapsedMilliseconds;
    // Rounds up, so the number changes only when the remainder drops onto a whole second. With 5 s
    // total and 1200 ms elapsed, 3800 ms remain: 4 shows, and it changes in 3800 - 3000 = 800 ms.
    const auto secondsLeft = static_cast<int>((remaining + 999) / 1000);
    // The number changes once the remainder drops to the whole second below it.
    const std::uint64_t untilChange =
        remaining - static_cast<std::uint64_t>(secondsLeft - 1) * 1000;
    return {secondsLeft, false, static_cast<std::uint32_t>(untilChange)};
}

}  // namespace vps::delay
