// The answer flashes of the output windows on the fake clock, to the millisecond.

#include "fake_clock.h"
#include "outputs/out_answer_flash_driver.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bk;

namespace {

const QStringList kNone{"", "", "", ""};

class FlashTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<OutAnswerFlashDriver> driver = std::make_unique<OutAnswerFlashDriver>(clock);

    void advanceTo(int64_t elapsedMs) { clock->advance(Ms(elapsedMs - clock->elapsedMs())); }
};

struct Step {
    int64_t atMs;
    QStringList kinds;
    bool pulse;
};

} // namespace

TEST_F(FlashTest, EachCueFlashesForItsTime) {
    const struct {
        const char *phase;
        qint64 selected;
        qint64 correct;
        std::vector<Step> steps;
    } cases[] = {
        {"lock", 1, 3, {{0, {"", "lock", "", ""}, true}, {899, {"", "lock", "", ""}, true}, {900, kNone, false}}},
        {"reveal_correct", 2, 2,
         {{0, {"", "", "correct", ""}, true}, {1199, {"", "", "correct", ""}, true}, {1200, kNone, false}}},
        // C chosen, A correct: C red for 1.1 s, then A green until 2.3 s.
        {"reveal_wrong", 2, 0,
         {{0, {"", "", "wrong", ""}, true},
          {1099, {"", "", "wrong", ""}, true},
          {1100, {"correct", "", "", ""}, true},
          {2299, {"correct", "", "", ""}, true},
          {2300, kNone, false}}},
        // Time-up with nothing chosen: only the correct answer flashes, after 1.1 s.
        {"reveal_wrong", -1, 3, {{0, kNone, true}, {1100, {"", "", "", "correct"}, true}, {2300, kNone, false}}},
        {"lock", -1, 0, {{0, kNone, true}, {900, kNone, false}}},
        {"idle", 1, 0, {{0, kNone, false}}},
    };
    qint64 tick = 10;
    for (const auto &c : cases) {
        clock = std::make_shared<FakeClock>();
        driver = std::make_unique<OutAnswerFlashDriver>(clock);
        driver->configure(QStringLiteral("idle"), 0, -1, 0); // the configuration it is created with
        driver->configure(QString::fromLatin1(c.phase), ++tick, c.selected, c.correct);
        for (const Step &step : c.steps) {
            advanceTo(step.atMs);
            EXPECT_EQ(driver->flashKinds(), step.kinds) << c.phase << " selected " << c.selected << " at " << step.atMs;
            EXPECT_EQ(driver->pulseRunning(), step.pulse) << c.phase << " at " << step.atMs;
        }
        EXPECT_EQ(clock->activeTimers(), 0) << c.phase;
    }
}

TEST_F(FlashTest, OnlyANewTickActsAndTheFirstConfigurationPlaysNothing) {
    QSignalSpy cues(driver.get(), &OutAnswerFlashDriver::cueStarted);
    driver->configure(QStringLiteral("lock"), 3, 1, 0);
    EXPECT_EQ(driver->flashKinds(), kNone) << "a window opened on a lock replays nothing";
    EXPECT_EQ(cues.count(), 0);

    // The next configuration acts whatever its tick, even the same one.
    driver->configure(QStringLiteral("lock"), 3, 1, 0);
    EXPECT_EQ(driver->flashKinds(), QStringList({"", "lock", "", ""}));
    ASSERT_EQ(cues.count(), 1);
    EXPECT_EQ(cues.at(0).at(0).toString(), "lock");

    // Redraws with the same tick (a countdown second) change nothing and do not restart it.
    advanceTo(500);
    driver->configure(QStringLiteral("lock"), 3, 1, 0);
    EXPECT_EQ(cues.count(), 1);
    advanceTo(900);
    EXPECT_EQ(driver->flashKinds(), kNone);

    driver->configure(QStringLiteral("idle"), 4, 1, 0);
    EXPECT_EQ(cues.count(), 2) << "an idle cue is a cue too";
}

TEST_F(FlashTest, ANewCueReplacesTheOneOnShow) {
    driver->configure(QStringLiteral("idle"), 0, -1, 0);
    driver->configure(QStringLiteral("lock"), 1, 2, 0);
    advanceTo(500);
    driver->configure(QStringLiteral("reveal_wrong"), 2, 2, 0);
    // The lock's end (900 ms) no longer clears the flash of the reveal.
    advanceTo(900);
    EXPECT_EQ(driver->flashKinds(), QStringList({"", "", "wrong", ""}));
    advanceTo(1599);
    EXPECT_EQ(driver->flashKinds(), QStringList({"", "", "wrong", ""}));
    advanceTo(1600);
    EXPECT_EQ(driver->flashKinds(), QStringList({"correct", "", "", ""}));
    advanceTo(2800);
    EXPECT_EQ(driver->flashKinds(), kNone);
    EXPECT_FALSE(driver->pulseRunning());
}

TEST_F(FlashTest, ADriverThatIsGoneLeavesNoTimerBehind) {
    driver->configure(QStringLiteral("idle"), 0, -1, 0);
    driver->configure(QStringLiteral("reveal_wrong"), 1, 2, 0);
    EXPECT_EQ(clock->activeTimers(), 2);
    driver.reset();
    EXPECT_EQ(clock->activeTimers(), 0);
    clock->advance(Ms(3000)); // nothing fires into a destroyed driver
}
