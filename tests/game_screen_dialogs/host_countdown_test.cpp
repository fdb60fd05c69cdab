// The host countdown dialog's clock: one second per tick to the millisecond, STOP keeps the
// time, 00:00 ends the run, and the dialog's removal ends the timer.

#include "fake_clock.h"
#include "game/host_countdown.h"

#include <gtest/gtest.h>

#include <memory>

namespace bk {
namespace {

// Drives a HostCountdown on a FakeClock, so seconds pass only when a test advances the clock, and
// checks the time shown, the running flag and the timers left pending. Each fixture test gets its
// own clock and a countdown set to 60 seconds; the two plain tests at the end cover the text
// format and a negative length. Several tests read activeTimers() next to running(), because a
// countdown that reports itself stopped could still hold a timer.
class HostCountdownTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Must stay below the clock: members are initialised in declaration order, and this
    // initialiser reads it.
    std::unique_ptr<HostCountdown> countdown = std::make_unique<HostCountdown>(clock);

    void SetUp() override { countdown->setSeconds(60); }
};

TEST_F(HostCountdownTest, StartsStoppedAtTheFullLength) {
    EXPECT_EQ(countdown->remaining(), 60);
    EXPECT_FALSE(countdown->running());
    EXPECT_EQ(countdown->text(), "01:00");
    clock->advance(Ms(5000));
    EXPECT_EQ(countdown->remaining(), 60);
    EXPECT_EQ(clock->activeTimers(), 0);
}

TEST_F(HostCountdownTest, EachTickTakesExactlyOneSecond) {
    countdown->start();
    EXPECT_TRUE(countdown->running());
    clock->advance(Ms(999));
    EXPECT_EQ(countdown->text(), "01:00");
    clock->advance(Ms(1));
    EXPECT_EQ(countdown->text(), "00:59");
    clock->advance(Ms(10'000));
    EXPECT_EQ(countdown->text(), "00:49");
    EXPECT_TRUE(countdown->running());
}

TEST_F(HostCountdownTest, StartWhileRunningKeepsThePhaseOfTheTimer) {
    countdown->start();
    clock->advance(Ms(600));
    countdown->start(); // a second START must not restart the second in progress
    // 600 + 400 ms completes the second begun by the first start. A timer restarted at 600 would
    // not be due until 1600, and remaining() would still be 60 here.
    clock->advance(Ms(400));
    EXPECT_EQ(countdown->remaining(), 59);
}

TEST_F(HostCountdownTest, StopKeepsTheTimeAndStartResumesFromIt) {
    countdown->start();
    clock->advance(Ms(23'000));
    ASSERT_EQ(countdown->text(), "00:37");
    countdown->stop();
    EXPECT_FALSE(countdown->running());
    EXPECT_EQ(clock->activeTimers(), 0);
    clock->advance(Ms(30'000));
    EXPECT_EQ(countdown->text(), "00:37");

    countdown->start();
    clock->advance(Ms(1000));
    EXPECT_EQ(countdown->text(), "00:36");
}

TEST_F(HostCountdownTest, ZeroEndsTheRunAndNeverGoesBelow) {
    countdown->setSeconds(2);
    int changes = 0;
    // Connected after setSeconds, so whatever that call emits stays out of the count.
    QObject::connect(countdown.get(), &HostCountdown::changed, [&] { ++changes; });
    countdown->start();
    clock->advance(Ms(2000));
    EXPECT_EQ(countdown->remaining(), 0);
    EXPECT_EQ(countdown->text(), "00:00");
    EXPECT_FALSE(countdown->running());
    EXPECT_EQ(clock->activeTimers(), 0);
    // The end of the run is reported with the last tick; a separate signal for stopping would make
    // this 4.
    EXPECT_EQ(changes, 3); // start, two ticks
    clock->advance(Ms(10'000));
    EXPECT_EQ(countdown->remaining(), 0);
}

TEST_F(HostCountdownTest, StartAtZeroRunsOneTickAndStopsAgain) {
    countdown->setSeconds(0);
    // Zero is not refused at the start: the run lasts until its first tick, which stops it without
    // counting down to -1.
    countdown->start();
    EXPECT_TRUE(countdown->running());
    clock->advance(Ms(1000));
    EXPECT_EQ(countdown->remaining(), 0);
    EXPECT_FALSE(countdown->running());
    EXPECT_EQ(clock->activeTimers(), 0);
}

TEST_F(HostCountdownTest, DestructionCancelsTheTimer) {
    countdown->start();
    clock->advance(Ms(1500));
    // Proves that a timer is pending half way through the second second; without this the zero
    // after reset() would show nothing.
    ASSERT_EQ(clock->activeTimers(), 1);
    countdown.reset();
    EXPECT_EQ(clock->activeTimers(), 0);
    clock->advance(Ms(5000)); // nothing left to fire into a destroyed object
}

TEST_F(HostCountdownTest, TakesTheInstalledViewClock) {
    setViewClock(clock);
    HostCountdown onViewClock;
    // The view clock is removed before the countdown starts, so the countdown has to keep the
    // clock it found when it was constructed. Removing it also keeps this process-wide setting
    // from reaching later tests.
    setViewClock(nullptr);
    onViewClock.setSeconds(60);
    onViewClock.start();
    clock->advance(Ms(1000));
    EXPECT_EQ(onViewClock.text(), "00:59");
    EXPECT_EQ(viewClock(), realClock());
}

TEST(HostCountdownText, MinutesAndSecondsWithLeadingZeros) {
    EXPECT_EQ(HostCountdown::minutesSeconds(60), "01:00");
    EXPECT_EQ(HostCountdown::minutesSeconds(59), "00:59");
    EXPECT_EQ(HostCountdown::minutesSeconds(0), "00:00");
    // 605 = 10 * 60 + 5.
    EXPECT_EQ(HostCountdown::minutesSeconds(605), "10:05");
    EXPECT_EQ(HostCountdown::minutesSeconds(-3), "00:00");
}

TEST(HostCountdownLength, NegativeLengthCountsAsZero) {
    auto clock = std::make_shared<FakeClock>();
    HostCountdown countdown(clock);
    countdown.setSeconds(-5);
    EXPECT_EQ(countdown.seconds(), 0);
    EXPECT_EQ(countdown.text(), "00:00");
}

} // namespace
} // namespace bk
