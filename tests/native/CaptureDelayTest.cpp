#include <gtest/gtest.h>

#include "core/CaptureDelay.h"
#include "core/IniValues.h"
#include "core/SettingsKeys.h"

namespace vps::delay {
namespace {

TEST(CaptureDelay, StoredChoicesAndWhatAnUnknownOneWaits) {
    const struct {
        std::optional<std::int32_t> index;
        int seconds;
    } cases[] = {{0, 3}, {1, 5}, {2, 10}, {std::nullopt, 5}, {-1, 5}, {3, 5}, {INT32_MAX, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index ? *c.index : -999);
        EXPECT_EQ(secondsForChoice(c.index), c.seconds);
    }
}

// A settings file without the key waits as long as a fresh General Options proposes.
TEST(CaptureDelay, TheSettingsDesignValueWaitsFiveSeconds) {
    EXPECT_EQ(secondsForChoice(ini::parseInteger(settings::CaptureDelay.designValue)), 5);
}

TEST(CaptureDelay, MenuCaptionNamesTheSeconds) {
    EXPECT_EQ(menuCaption(5), "Capture &Again After 5 Seconds");
    EXPECT_EQ(menuCaption(10), "Capture &Again After 10 Seconds");
}

// The number shown is the seconds left rounded up, so a 5-second countdown shows 5 for its
// whole first second and ends exactly at 5000 ms, never a tick early.
TEST(CaptureDelay, CountdownShowsTheSecondsLeftAndLooksAgainWhenTheyChange) {
    const struct {
        int total;
        std::uint64_t elapsed;
        CountdownMoment expected;
    } cases[] = {
        {5, 0, {5, false, 1000}},
        {5, 1, {5, false, 999}},
        {5, 999, {5, false, 1}},
        {5, 1000, {4, false, 1000}},
        {5, 4200, {1, false, 800}},
        {5, 4999, {1, false, 1}},
        {5, 5000, {0, true, 0}},
        // A timer message that came very late (a busy thread, a suspended machine).
        {5, 86'400'000, {0, true, 0}},
        {10, 250, {10, false, 750}},
        {0, 0, {0, true, 0}},
        {-3, 0, {0, true, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " s after " + std::to_string(c.elapsed) + " ms");
        const CountdownMoment moment = countdownAt(c.total, c.elapsed);
        EXPECT_EQ(moment.secondsLeft, c.expected.secondsLeft);
        EXPECT_EQ(moment.finished, c.expected.finished);
        EXPECT_EQ(moment.nextLookMilliseconds, c.expected.nextLookMilliseconds);
    }
}

// Looking again when told lands on each whole second in turn and then on the end.
TEST(CaptureDelay, FollowingTheLooksCountsEverySecondDownToTheEnd) {
    for (const int total : kChoiceSeconds) {
        SCOPED_TRACE(total);
        std::uint64_t now = 0;
        int expected = total;
        CountdownMoment moment = countdownAt(total, now);
        while (!moment.finished) {
            EXPECT_EQ(moment.secondsLeft, expected--);
            ASSERT_GT(moment.nextLookMilliseconds, 0u);
            now += moment.nextLookMilliseconds;
            moment = countdownAt(total, now);
        }
        EXPECT_EQ(expected, 0);
        EXPECT_EQ(now, static_cast<std::uint64_t>(total) * 1000);
    }
}

}  // namespace
}  // namespace vps::delay
