// Loads that fail: the first one (no game at all) and a reload for RESTART or RETRY (a game is
// running and must stay exactly as it was).

#include "logic_harness.h"

#include <gtest/gtest.h>

using namespace bk;
using namespace bk::testing;

// Three questions are fewer than the fifteen a default game needs, so the first load fails and the
// logic is left with no game. What is checked is that the rest of the object still works in that
// state: muting does not depend on a game being there.
TEST(FailedLoad, WithoutAGameMuteStillWorksAndNoQuestionMusicPlays) {
    LogicHarness h;
    h.assets.write(makeQuestions(3));
    ::testing::internal::CaptureStderr();
    h.start();
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(h.logic->hasGame());
    EXPECT_FALSE(h.bgm && h.bgm->playing && h.bgm->current == "question.mp3")
        << "no question music without a game";

    EXPECT_EQ(h.logic->toggleMute(), Refusal::None);
    h.clock->settle();
    EXPECT_TRUE(h.logic->muted());
    EXPECT_EQ(h.logic->toggleMute(), Refusal::None);
    h.clock->settle();
    EXPECT_FALSE(h.logic->muted());
}

TEST(FailedLoad, ARestartOrRetryWhoseReloadFailsLeavesTheGameAsItWas) {
    // The two ways to ask for a reload go through the same checks. Retry is answered from the
    // failed screen, so that pass ends the game first; restart is called on a game with an option
    // selected.
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry" : "restart");
        LogicHarness h;
        h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
        h.start();
        h.advance(5000);
        if (retry) {
            h.logic->handleEnd();
            h.clock->settle();
        } else {
            h.logic->handleSelect(2);
        }
        h.advance(200);
        const ShowState before = h.logic->showState();
        const auto musicBefore = h.audio->bgmAsset();
        const bool countdownBefore = h.logic->isQuestionTimerRunning();
        // The number of starts is compared as well as the current track: music restarted with the
        // same file would leave the asset name unchanged and show only as one more play.
        const qsizetype playsBefore = h.bgm->log.count(QStringLiteral("play:question.mp3"));

        // The host changed the settings to a scope with too few questions and another currency.
        h.assets.write(makeQuestions(3));
        // The new currency and the short bank are stored together, so a reload that applied its
        // settings before it failed would show up as euros in the state compared below.
        h.storeSettings(
            AppSettings::defaults().copyWith({}, true, 30, {}, {}, CurrencySettings{"EUR", "€", false}));
        ::testing::internal::CaptureStderr();
        // Restart returns no refusal although its reload is bound to fail: the request is
        // accepted, and the failure comes out only once the clock settles.
        if (retry)
            h.navigator->answerFailed(FailedAction::Retry);
        else
            EXPECT_EQ(h.logic->restart(), Refusal::None);
        h.clock->settle();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Need at least 15 questions. Found 3."), std::string::npos)
            << "the error is shown";

        h.advance(200);
        ShowState after = h.logic->showState();
        // Time has passed since the first state was taken, so this one field is levelled before
        // the whole states are compared.
        after.secondsLeft = before.secondsLeft; // the countdown goes on

        EXPECT_EQ(after, before) << "the same game, the same ladder and currency";
        EXPECT_EQ(h.logic->data().roundNumber, 1);
        EXPECT_EQ(h.audio->bgmAsset(), musicBefore);
        EXPECT_EQ(h.bgm->log.count(QStringLiteral("play:question.mp3")), playsBefore)
            << "no question music started over the game that stays";
        EXPECT_EQ(h.logic->isQuestionTimerRunning(), countdownBefore);
        EXPECT_TRUE(h.logic->bootError().isEmpty()) << "the game is still there";
    }
}
