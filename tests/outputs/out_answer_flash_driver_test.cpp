// The answer flashes of the output windows on the fake clock, to the millisecond.

#include "fake_clock.h"
#include "outputs/out_answer_flash_driver.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bk;

namespace {

constexpr FlashKind N = FlashKind::None, L = FlashKind::Lock, C = FlashKind::Correct, W = FlashKind::Wrong;
const QList<FlashKind> kNone{N, N, N, N};

class FlashTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<OutAnswerFlashDriver> driver = std::make_unique<OutAnswerFlashDriver>(clock);

    void advanceTo(int64_t elapsedMs) { clock->advance(Ms(elapsedMs - clock->elapsedMs())); }
};

struct Step {
    int64_t atMs;
    QList<FlashKind> kinds;
    bool pulse;
};

} // namespace

TEST_F(FlashTest, EachCueFlashesForItsTime) {
    const struct {
        AnimPhase phase;
        qint64 selected;
        qint64 correct;
        std::vector<Step> steps;
    } cases[] = {
        {AnimPhase::Lock, 1, 3, {{0, {N, L, N, N}, true}, {899, {N, L, N, N}, true}, {900, kNone, false}}},
        {AnimPhase::RevealCorrect,
         2,
         2,
         {{0, {N, N, C, N}, true}, {1199, {N, N, C, N}, true}, {1200, kNone, false}}},
        // C chosen, A correct: C red for 1.1 s, then A green until 2.3 s.
        {AnimPhase::RevealWrong,
         2,
         0,
         {{0, {N, N, W, N}, true},
          {1099, {N, N, W, N}, true},
          {1100, {C, N, N, N}, true},
          {2299, {C, N, N, N}, true},
          {2300, kNone, false}}},
        // Time-up with nothing chosen: only the correct answer flashes, after 1.1 s.
        {AnimPhase::RevealWrong, -1, 3, {{0, kNone, true}, {1100, {N, N, N, C}, true}, {2300, kNone, false}}},
        {AnimPhase::Lock, -1, 0, {{0, kNone, true}, {900, kNone, false}}},
        {AnimPhase::Idle, 1, 0, {{0, kNone, false}}},
    };
    qint64 tick = 10;
    for (const auto &c : cases) {
        clock = std::make_shared<FakeClock>();
        driver = std::make_unique<OutAnswerFlashDriver>(clock);
        driver->configure(AnimPhase::Idle, 0, -1, 0); // the configuration it is created with
        driver->configure(c.phase, ++tick, c.selected, c.correct);
        for (const Step &step : c.steps) {
            advanceTo(step.atMs);
            EXPECT_EQ(driver->flashKinds(), step.kinds)
                << animPhaseName(c.phase).toStdString() << " selected " << c.selected << " at " << step.atMs;
            EXPECT_EQ(driver->pulseRunning(), step.pulse)
                << animPhaseName(c.phase).toStdString() << " at " << step.atMs;
        }
        EXPECT_EQ(clock->activeTimers(), 0) << animPhaseName(c.phase).toStdString();
    }
}

TEST_F(FlashTest, OnlyANewTickActsAndTheFirstConfigurationPlaysNothing) {
    QSignalSpy cues(driver.get(), &OutAnswerFlashDriver::cueStarted);
    driver->configure(AnimPhase::Lock, 3, 1, 0);
    EXPECT_EQ(driver->flashKinds(), kNone) << "a window opened on a lock replays nothing";
    EXPECT_EQ(cues.count(), 0);

    // The next configuration acts whatever its tick, even the same one.
    driver->configure(AnimPhase::Lock, 3, 1, 0);
    EXPECT_EQ(driver->flashKinds(), QList<FlashKind>({N, L, N, N}));
    ASSERT_EQ(cues.count(), 1);
    EXPECT_EQ(cues.at(0).at(0).value<AnimPhase>(), AnimPhase::Lock);

    // Redraws with the same tick (a countdown second) change nothing and do not restart it.
    advanceTo(500);
    driver->configure(AnimPhase::Lock, 3, 1, 0);
    EXPECT_EQ(cues.count(), 1);
    advanceTo(900);
    EXPECT_EQ(driver->flashKinds(), kNone);

    driver->configure(AnimPhase::Idle, 4, 1, 0);
    EXPECT_EQ(cues.count(), 2) << "an idle cue is a cue too";
}

TEST_F(FlashTest, ANewCueReplacesTheOneOnShow) {
    driver->configure(AnimPhase::Idle, 0, -1, 0);
    driver->configure(AnimPhase::Lock, 1, 2, 0);
    advanceTo(500);
    driver->configure(AnimPhase::RevealWrong, 2, 2, 0);
    // The lock's end (900 ms) no longer clears the flash of the reveal.
    advanceTo(900);
    EXPECT_EQ(driver->flashKinds(), QList<FlashKind>({N, N, W, N}));
    advanceTo(1599);
    EXPECT_EQ(driver->flashKinds(), QList<FlashKind>({N, N, W, N}));
    advanceTo(1600);
    EXPECT_EQ(driver->flashKinds(), QList<FlashKind>({C, N, N, N}));
    advanceTo(2800);
    EXPECT_EQ(driver->flashKinds(), kNone);
    EXPECT_FALSE(driver->pulseRunning());
}

TEST_F(FlashTest, ADriverThatIsGoneLeavesNoTimerBehind) {
    driver->configure(AnimPhase::Idle, 0, -1, 0);
    driver->configure(AnimPhase::RevealWrong, 1, 2, 0);
    EXPECT_EQ(clock->activeTimers(), 2);
    driver.reset();
    EXPECT_EQ(clock->activeTimers(), 0);
    clock->advance(Ms(3000)); // nothing fires into a destroyed driver
}
