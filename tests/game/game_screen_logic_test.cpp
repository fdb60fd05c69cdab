/*
 * Drives the game screen's logic through a harness and checks what the host, the output windows
 * and the players would see. A typical case stores settings, calls start, sends host actions such
 * as a selection or a lock, and moves a simulated clock by exact milliseconds. Results are read
 * back from the logic itself, from the last published JSON payload, and from the harness's
 * recorders of music, dialogs and screens. Order matters: settings are read at boot, on a retry or
 * restart and when the settings screen closes, so they are stored before those moments. settle
 * lets waiting work finish without a delay, while advance also lets timers fire.
 */
#include "logic_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace bk;
using namespace bk::testing;

namespace {
// Selects the right (or a wrong) option of the current question, locks and reveals it, and lets
// the reveal effect run to its end.
void answer(LogicHarness &h, bool right) {
    h.answer(right);
    // Longer than both reveal sequences, 2100 ms after a right answer and 3200 ms after a wrong
    // one, so after a wrong answer the failed screen is already open when this returns.
    h.advance(4000);
}

// The empty first argument leaves the number of questions at its default and only the timer is
// switched off. Callers can chain another copyWith to set the number of questions and the timer
// stays off.
AppSettings timerOff() {
    return AppSettings::defaults().copyWith({}, false);
}

} // namespace

TEST(GameScreenLogic, BootStartsAGameWithMusicAndPublishesAtOnce) {
    LogicHarness h;
    // Stored before start, because the boot reads the settings to decide how many questions the
    // game gets.
    h.storeSettings(AppSettings::defaults().copyWith(5));
    GameScreenLogic &l = h.start();
    EXPECT_FALSE(l.loading());
    ASSERT_TRUE(l.hasGame());
    EXPECT_EQ(h.game().questions().size(), 5);
    EXPECT_EQ(l.level(), 1);
    EXPECT_EQ(l.secondsLeft(), 60);
    EXPECT_TRUE(h.bgm->playing);
    EXPECT_EQ(h.bgm->current, "question.mp3");
    const auto payload = h.payload();
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)["round"], 1);
    EXPECT_EQ((*payload)["uiScreen"], "game");
    // In the payload no selection is null, while selectedIndex() on the logic reports the same
    // state as -1.
    EXPECT_TRUE((*payload)["selectedIndex"].is_null());
    EXPECT_EQ((*payload)["playableLevels"], 5);
}

TEST(GameScreenLogic, SnapshotHasThe34KeysInOrder) {
    LogicHarness h;
    h.start();
    std::vector<std::string> keys;
    const Json payload = *h.payload();
    for (auto it = payload.begin(); it != payload.end(); ++it)
        keys.push_back(it.key());
    // Readers of the seed file get the keys in this order. Comparing vectors rather than sets
    // makes a moved key fail as well as a missing or additional one, so a new key must be added
    // here at its exact place.
    const std::vector<std::string> expected = {"ts",
                                               "seed",
                                               "round",
                                               "uiScreen",
                                               "payout",
                                               "finalMessage",
                                               "animPhase",
                                               "animTick",
                                               "level",
                                               "prompt",
                                               "options",
                                               "correctIndex",
                                               "selectedIndex",
                                               "revealState",
                                               "wrongRevealed",
                                               "isCorrect",
                                               "showReference",
                                               "gameEnded",
                                               "endReason",
                                               "timerEnabled",
                                               "secondsLeft",
                                               "secondsPerQuestion",
                                               "lifeline5050Available",
                                               "lifelinePhoneAvailable",
                                               "lifelineAudienceAvailable",
                                               "lifelineSwitchAvailable",
                                               "disabledOptions",
                                               "prizeLevels",
                                               "guaranteedLevels",
                                               "playableLevels",
                                               "bibleRef",
                                               "kjvVerseText",
                                               "explanation",
                                               "mode"};
    EXPECT_EQ(keys, expected);
    QFile f(h.bus->seedFile(h.seed));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The whole snapshot is a single line that begins with the time stamp.
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.startsWith("{\"ts\":"));
    QFile index(h.bus->seedIndexFile());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // The full content is compared, so even a line break after the number would fail.
    EXPECT_EQ(index.readAll(), "77");
}

TEST(GameScreenLogic, PublicationDebounceToTheMillisecond) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    // The clock stands still unless the test advances it, so a write made during start carries
    // exactly this time.
    const int64_t t0 = h.clock->nowMs();
    EXPECT_EQ(h.writtenAt(), t0) << "the first game is published at once";

    // Three quick requests: one write, 70 ms after the third, with the state of that moment.
    h.logic->handleSelect(0);
    h.advance(20);
    h.logic->handleSelect(1);
    h.advance(20);
    h.logic->handleSelect(2);
    // The third request came at t0 + 40, since each request starts the 70 ms delay afresh. This
    // step ends at t0 + 109, one millisecond short, and the next one reaches t0 + 110.
    h.advance(69);
    EXPECT_EQ(h.writtenAt(), t0) << "nothing before 70 ms";
    h.advance(1);
    EXPECT_EQ(h.writtenAt(), t0 + 110);
    EXPECT_EQ((*h.payload())["selectedIndex"], 2);

    // A 0 ms request followed by a default one in the same turn: one write, 70 ms later.
    const int64_t t1 = h.clock->nowMs();
    h.logic->handleLock(); // lock publishes at once and again with the default delay
    h.clock->settle();
    EXPECT_EQ(h.writtenAt(), t1) << "the 0 ms request was replaced by the later one";
    h.advance(70);
    EXPECT_EQ(h.writtenAt(), t1 + 70);
    EXPECT_EQ((*h.payload())["revealState"], "locked");
    EXPECT_EQ((*h.payload())["animPhase"], "lock");
}

TEST(GameScreenLogic, CountdownTicksPublishAfter120MsAndTimeUpComesAtExactlyN) {
    // Two configurations: 10 seconds is taken as given, while 0 falls back to 30 seconds and does
    // not mean a countdown without time.
    for (int configured : {10, 0}) {
        LogicHarness h;
        h.storeSettings(AppSettings::defaults().copyWith({}, true, configured));
        h.start();
        const int n = configured > 0 ? configured : 30;
        EXPECT_EQ(h.logic->secondsLeft(), n);
        const int64_t t0 = h.clock->nowMs();
        h.advance(999);
        EXPECT_EQ(h.logic->secondsLeft(), n);
        h.advance(1);
        EXPECT_EQ(h.logic->secondsLeft(), n - 1);
        // The tick came at 1000 ms and its publication is due at 1120 ms. At 1119 ms the logic
        // already shows n - 1 while the payload still has n.
        h.advance(119);
        EXPECT_EQ((*h.payload())["secondsLeft"], n) << "tick published 120 ms later";
        h.advance(1);
        EXPECT_EQ((*h.payload())["secondsLeft"], n - 1);
        EXPECT_EQ(h.writtenAt(), t0 + 1120);
        // 1120 ms have passed, so this stops one millisecond before the end. With n = 10 it
        // advances 8879 ms to 9999 ms, where one second is still shown and the question is still
        // open.
        h.advance((n - 1) * 1000 - 121);
        EXPECT_EQ(h.logic->secondsLeft(), 1);
        EXPECT_EQ(h.game().revealState(), RevealState::Idle);
        h.advance(1);
        // Measured from the clock's own start, which also shows that booting took no simulated
        // time away from the first question.
        EXPECT_EQ(h.clock->elapsedMs(), n * 1000);
        EXPECT_EQ(h.logic->secondsLeft(), 0);
        EXPECT_EQ(h.game().revealState(), RevealState::Revealed) << "time-up locks and reveals at once";
        EXPECT_TRUE(h.logic->wrongRevealed());
        // Nobody selected anything, so the selection found here was made by the time-up itself,
        // and it has to be a wrong option to lose the game.
        EXPECT_NE(*h.game().selectedIndex(), h.game().current().correctIndex);
        // The wrong reveal sequence lasts 3200 ms, and the failed screen opens only when it is
        // over.
        h.advance(3200);
        EXPECT_EQ(h.navigator->failedAmounts.size(), 1) << "the game ends on the failed screen";
    }
}

TEST(GameScreenLogic, TimeUpPicksOnlyWrongEnabledOptions) {
    // Forty runs with different start values, because the picked option varies. Odd runs use the
    // 50:50 first, which leaves a single wrong option to pick, and even runs leave three.
    for (uint64_t rs = 1; rs <= 40; ++rs) {
        LogicHarness h;
        h.storeSettings(AppSettings::defaults().copyWith({}, true, 10));
        h.start(NdiOutputMode::Full, rs);
        const int c = int(h.game().current().correctIndex);
        h.logic->handleSelect(c); // a right choice that was not locked is replaced
        if (rs % 2) {
            h.logic->use5050();
            h.clock->settle();
            ASSERT_EQ(h.logic->disabledOptions().size(), 2);
        }
        // The full time of the question. The 50:50 was used before the clock moved, so the time-up
        // falls on this same moment in odd and even runs.
        h.advance(10'000);
        const int picked = *h.game().selectedIndex();
        EXPECT_NE(picked, c);
        EXPECT_FALSE(h.logic->disabledOptions().contains(picked));
        EXPECT_EQ(h.logic->animPhase(), AnimPhase::RevealWrong);
    }
}

// The views' groups of properties: each action redraws only the groups whose values changed.
TEST(GameScreenLogic, EachActionRedrawsOnlyTheGroupsItChanged) {
    LogicHarness h;
    GameScreenLogic &l = h.start();
    ASSERT_TRUE(l.timerEnabled());
    // Created after start, so the signals of the boot are not counted. The spies are held by
    // pointer because QSignalSpy is a QObject and can be neither copied nor moved into the map.
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
    spies["game"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::gameChanged);
    spies["question"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::questionChanged);
    spies["answers"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::answersChanged);
    spies["timer"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::timerChanged);
    spies["ladder"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::ladderChanged);
    spies["lifelines"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::lifelinesChanged);
    spies["animation"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::animationChanged);
    spies["mute"] = std::make_unique<QSignalSpy>(&l, &GameScreenLogic::muteChanged);
    // The groups redrawn since the last call.
    const auto redrawn = [&] {
        std::set<std::string> out;
        for (auto &[name, spy] : spies) {
            if (!spy->isEmpty()) out.insert(name);
            // Clearing the spies makes each call report only what happened since the one before. A
            // step that skips the call would add its signals to the next step's result.
            spy->clear();
        }
        return out;
    };
    using Groups = std::set<std::string>;
    const int c = int(h.game().current().correctIndex);

    h.advance(1000);
    EXPECT_EQ(l.secondsLeft(), 59);
    EXPECT_EQ(redrawn(), Groups({"timer"})) << "a second of countdown";
    // A wrong option, for example 0 when c is 3. The 50:50 further down may remove it, which is
    // why the right option is selected again before the lock.
    l.handleSelect((c + 1) % 4);
    EXPECT_EQ(redrawn(), Groups({"answers"})) << "a selection";
    l.handleSelect((c + 1) % 4);
    EXPECT_EQ(redrawn(), Groups()) << "the same selection again";
    // The looks are derived from the show state, the theme and the glows. Computing them
    // separately from the same inputs must give the same list, so the logic may not hold on to an
    // outdated one.
    EXPECT_EQ(l.answers(), answerLooks(l.showState(), AppTheme::instance()->bk(), l.answerFlashes()));
    EXPECT_TRUE(l.answers()[(c + 1) % 4].selected);

    l.use5050();
    h.clock->settle();
    const Groups fifty = redrawn();
    // Only the groups named here are checked. Unlike the exact comparisons above, this leaves open
    // whether the timer or the animation was redrawn too.
    EXPECT_TRUE(fifty.count("answers") && fifty.count("lifelines")) << "the 50:50";
    EXPECT_FALSE(fifty.count("question") || fifty.count("ladder"));
    int removed = 0;
    for (const AnswerLook &look : l.answers())
        removed += look.removed;
    EXPECT_EQ(removed, 2);

    l.handleSelect(c);
    l.handleLock();
    const Groups lock = redrawn();
    EXPECT_TRUE(lock.count("answers") && lock.count("animation")) << "a lock";
    EXPECT_FALSE(lock.count("question") || lock.count("ladder") || lock.count("lifelines"));
    // A full second, in which a running countdown would have ticked once.
    h.advance(1000);
    EXPECT_FALSE(redrawn().count("timer")) << "a locked answer stops the countdown";
}

TEST(GameScreenLogic, TimerOffNeverTicks) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    // Without a timer the seconds stand at 0, and that must not be taken for a time-up. Ten
    // simulated minutes later the question is still open.
    EXPECT_EQ(h.logic->secondsLeft(), 0);
    EXPECT_FALSE(h.logic->isQuestionTimerRunning());
    h.advance(600'000);
    EXPECT_EQ(h.game().revealState(), RevealState::Idle);
}

TEST(GameScreenLogic, RevealSequenceTimings) {
    // One sample of the glows: the time in milliseconds since the reveal began, and the glow
    // expected on each option index at that time. Options without a glow are absent from the map.
    struct Step {
        int at;
        QMap<int, FlashKind> flashes;
    };
    for (bool right : {true, false}) {
        LogicHarness h;
        h.storeSettings(timerOff());
        h.start();
        const int c = int(h.game().current().correctIndex);
        // Two places further is another option for any index, for example 3 becomes 1.
        const int chosen = right ? c : (c + 2) % 4;
        h.logic->handleSelect(chosen);
        h.logic->handleLock();
        h.logic->handleFinal();
        // A right answer keeps the lock glow until 900 ms and glows as correct until 2100 ms. A
        // wrong one glows as wrong from 900 ms, then the right option glows from 2000 ms until
        // 3200 ms. Samples one millisecond before a change pin the boundary from both sides.
        const QList<Step> steps =
            right ? QList<Step>{{0, {{chosen, FlashKind::Lock}}},
                                {899, {{chosen, FlashKind::Lock}}},
                                {900, {{chosen, FlashKind::Correct}}},
                                {2099, {{chosen, FlashKind::Correct}}},
                                {2100, {}}}
                  : QList<Step>{{0, {{chosen, FlashKind::Lock}}},     {900, {{chosen, FlashKind::Wrong}}},
                                {1999, {{chosen, FlashKind::Wrong}}}, {2000, {{c, FlashKind::Correct}}},
                                {3199, {{c, FlashKind::Correct}}},    {3200, {}}};
        int now = 0;
        for (const Step &s : steps) {
            // The times in the table are absolute, so only the difference to the last sample is
            // advanced. From 899 to 900 that is 1 ms.
            h.advance(s.at - now);
            now = s.at;
            EXPECT_EQ(h.logic->answerFlashes(), s.flashes) << (right ? "right" : "wrong") << " at " << s.at;
        }
        // The same value in both cases, although a wrong answer goes through three glows and a
        // right one through two, so the tick does not count glows.
        EXPECT_EQ(h.logic->animTick(), 2);
        EXPECT_EQ(h.navigator->failedAmounts.size(), right ? 0 : 1);
    }
}

TEST(GameScreenLogic, MovingOnStopsTheGlowsOfTheQuestionLeft) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    h.logic->handleSelect(int(h.game().current().correctIndex));
    h.logic->handleLock();
    h.logic->handleFinal();
    h.advance(950); // the "correct" glow is on
    h.logic->handleNext();
    h.clock->settle();
    EXPECT_TRUE(h.logic->answerFlashes().isEmpty());
    // Ends 3950 ms after the reveal, past the last step of either sequence. A step left over from
    // the old question, such as the end of its glow at 2100 ms, would have run by now.
    h.advance(3000);
    EXPECT_TRUE(h.logic->answerFlashes().isEmpty()) << "no plate of the new question glows";
    EXPECT_EQ(h.logic->level(), 2);
}

// Actions that do not fit the current state are ignored and leave the state as it was. The steps
// build on each other, so their order matters: the first two checks need an untouched question and
// the last one a wrong reveal.
TEST(GameScreenLogic, GuardsOfTheRoundFlow) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    GameScreenLogic &l = *h.logic;
    l.handleLock();
    EXPECT_EQ(h.game().revealState(), RevealState::Idle) << "lock without selection";
    l.handleFinal();
    EXPECT_EQ(h.game().revealState(), RevealState::Idle) << "reveal while idle";
    l.use5050();
    h.clock->settle();
    const int removed = l.disabledOptions().first();
    l.handleSelect(removed == 0 ? 1 : 0);
    // Read back instead of assumed. If the 50:50 removed both 0 and 1, the selection above is
    // refused as well and this is -1, and the check below still holds.
    const int before = l.selectedIndex();
    l.handleSelect(removed);
    EXPECT_EQ(l.selectedIndex(), before) << "a removed option cannot be chosen";
    answer(h, false);
    l.handleNext();
    h.clock->settle();
    EXPECT_EQ(l.level(), 1) << "no next after a wrong reveal";
}

// Ending early pays the last guaranteed amount reached, not the prize of the last question
// answered. Level 3 is below the first haven and pays 0, while level 8 pays 10000.
TEST(GameScreenLogic, EndPaysTheSafeHavenBelowAndEndsOnce) {
    for (auto [level, paid] : std::initializer_list<std::pair<int, int64_t>>{{3, 0}, {8, 10000}}) {
        LogicHarness h;
        h.storeSettings(timerOff());
        h.start();
        // Level 1 is where the game starts, so reaching level 8 takes seven right answers, each
        // followed by NEXT.
        for (int i = 1; i < level; ++i) {
            answer(h, true);
            h.logic->handleNext();
            h.clock->settle();
        }
        ASSERT_EQ(h.logic->level(), level);
        h.logic->handleEnd();
        h.logic->handleEnd(); // pressed twice: still one result screen
        h.clock->settle();
        EXPECT_EQ(h.navigator->failedAmounts, QList<int64_t>{paid});
        // Read without advancing the clock, so the end of the game has to be published at once and
        // not after the default delay.
        EXPECT_EQ((*h.payload())["uiScreen"], "failed");
        EXPECT_EQ((*h.payload())["payout"], paid);
        // The output windows' end card says what the host's failed screen says.
        EXPECT_EQ((*h.payload())["finalMessage"],
                  paid > 0 ? "Safe haven protected." : "No safe haven reached yet.");
        EXPECT_EQ(h.bgm->current, "intro.mp3");
    }
}

TEST(GameScreenLogic, TimeUpAtTheMomentOfEndOpensOneResultScreen) {
    LogicHarness h;
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 10));
    h.start();
    h.advance(9999);
    // One millisecond before the time runs out. The countdown must be out of action from here, or
    // the time-up would add a second result screen after its reveal.
    h.logic->handleEnd();
    h.advance(1);
    // Longer than the 3200 ms of a wrong reveal, so a failed screen opened by a late time-up would
    // show up in the count.
    h.advance(5000);
    EXPECT_EQ(h.navigator->failedAmounts.size(), 1);
}

TEST(GameScreenLogic, WinningTheLastQuestionAndPlayingItAgain) {
    LogicHarness h;
    h.storeSettings(timerOff().copyWith(3));
    h.start();
    // Spent on the first question, so that the replay further down can show that lifelines are not
    // given back.
    h.logic->useAudience();
    h.clock->settle();
    EXPECT_FALSE(h.logic->lifelineAudienceAvailable());
    // The third NEXT has no question to go to and wins the game instead.
    for (int i = 0; i < 3; ++i) {
        answer(h, true);
        h.logic->handleNext();
        h.clock->settle();
    }
    ASSERT_EQ(h.navigator->successAmounts, QList<int64_t>{2000}) << "a 3-question game pays level 3";
    EXPECT_EQ((*h.payload())["uiScreen"], "success");
    EXPECT_EQ((*h.payload())["finalMessage"], "You finished the round!");
    // Replaying returns to level 3, the last question, with selection and reveal cleared. It does
    // not start a new game, so the lifelines carry over.
    h.navigator->answerEnd(EndAction::ReplayLast);
    h.clock->settle();
    EXPECT_FALSE(h.logic->gameEnded());
    EXPECT_EQ(h.logic->level(), 3);
    EXPECT_EQ(h.game().revealState(), RevealState::Idle);
    EXPECT_EQ(h.logic->selectedIndex(), -1);
    EXPECT_FALSE(h.logic->lifelineAudienceAvailable()) << "used lifelines stay used";
    EXPECT_TRUE(h.logic->lifeline5050Available());
    EXPECT_EQ(h.bgm->current, "question.mp3");

    answer(h, true);
    h.logic->handleNext();
    h.clock->settle();
    // Leaving from the success screen ends the process with exit code 0, whereas leaving from the
    // failed screen goes back to the welcome screen.
    h.navigator->answerEnd(EndAction::Exit);
    h.clock->settle();
    EXPECT_EQ(h.process->exits, QList<int>{0});
}

TEST(GameScreenLogic, RetryReloadsSettingsAndExitReturnsToWelcome) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    answer(h, false);
    ASSERT_EQ(h.navigator->failedAmounts.size(), 1);
    // Stored while the failed screen is open. The retry has to read the settings again, or the new
    // game would still have the old number of questions.
    h.storeSettings(timerOff().copyWith(4));
    h.navigator->answerFailed(FailedAction::Retry);
    h.clock->settle();
    EXPECT_EQ(h.game().questions().size(), 4);
    EXPECT_EQ(h.logic->data().roundNumber, 2);
    EXPECT_FALSE(h.logic->wrongRevealed());
    h.advance(70); // the reveal that ended the game publishes last, with the default delay
    EXPECT_EQ((*h.payload())["round"], 2);

    answer(h, false);
    h.navigator->answerFailed(FailedAction::Exit);
    h.clock->settle();
    EXPECT_EQ(h.navigator->welcomeReturns, 1);
}

TEST(GameScreenLogic, LifelinesStopAndRestartTheCountdown) {
    LogicHarness h;
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    // Dialogs now stay open until the test closes them. With automatic closing the countdown would
    // be running again before it could be checked.
    h.dialogs->autoClose = false;
    h.start();
    h.advance(25'000);
    ASSERT_EQ(h.logic->secondsLeft(), 5);
    h.logic->usePhone();
    h.clock->settle();
    EXPECT_FALSE(h.logic->isQuestionTimerRunning());
    EXPECT_EQ(h.bgm->current, "thinking.mp3");
    // A recorded countdown dialog is its title, its text and its seconds, joined by bars.
    EXPECT_EQ(h.dialogs->countdowns,
              QStringList{"PHONE-A-FRIEND|Host starts the call. You have 60 seconds.|60"});
    // Far more than the 5 seconds that were left, so a countdown that kept running behind the
    // dialog would have lost the question.
    h.advance(60'000);
    EXPECT_EQ(h.game().revealState(), RevealState::Idle) << "no time-up while the dialog is open";
    h.dialogs->close();
    h.clock->settle();
    // The question gets its full time back, 30 seconds and not the 5 that remained.
    EXPECT_EQ(h.logic->secondsLeft(), 30);
    EXPECT_TRUE(h.logic->isQuestionTimerRunning());
    EXPECT_EQ(h.bgm->current, "question.mp3");
    h.logic->usePhone();
    h.clock->settle();
    EXPECT_EQ(h.dialogs->countdowns.size(), 1) << "phone is used once";

    // A cancelled audience choice keeps the lifeline but restarts the countdown.
    h.advance(10'000);
    // An empty answer stands for a host who cancels the choice between the audience modes. 20
    // seconds are left at this point, so the 30 below proves a restart.
    h.dialogs->audienceAnswer = std::nullopt;
    h.logic->useAudience();
    h.clock->settle();
    h.dialogs->close();
    h.clock->settle();
    EXPECT_TRUE(h.logic->lifelineAudienceAvailable());
    EXPECT_EQ(h.logic->secondsLeft(), 30);
}

TEST(GameScreenLogic, AfterALockTheThinkingMusicStays) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    h.logic->handleSelect(0);
    h.logic->handleLock();
    h.clock->settle();
    h.dialogs->audienceAnswer = AudienceMode::Human;
    h.logic->useAudience();
    h.clock->settle();
    // On an open question the music goes back to the question track once the dialog closes. After
    // a lock it has to stay on the thinking track.
    EXPECT_EQ(h.bgm->current, "thinking.mp3");
    EXPECT_EQ(h.dialogs->countdowns,
              QStringList{"ASK THE AUDIENCE|Human audience vote. You have 60 seconds.|60"});
    h.logic->use5050();
    h.clock->settle();
    EXPECT_TRUE(h.logic->lifeline5050Available()) << "50:50 after a lock does nothing";
}

TEST(GameScreenLogic, FiftyFiftyAndSwitch) {
    for (uint64_t rs = 1; rs <= 30; ++rs) {
        LogicHarness h;
        h.storeSettings(timerOff().copyWith(15));
        h.start(NdiOutputMode::Full, rs);
        const int c = int(h.game().current().correctIndex);
        h.logic->use5050();
        h.clock->settle();
        const QList<int> removed = h.logic->disabledOptions();
        ASSERT_EQ(removed.size(), 2);
        EXPECT_FALSE(removed.contains(c));
        EXPECT_NE(removed[0], removed[1]);

        // Collected before the switch, because the replacement may change the game's list. The new
        // question must differ from all questions of the game, including those of later levels.
        QSet<QString> inGame;
        for (const Question &q : h.game().questions())
            inGame.insert(q.identityKey());
        h.logic->useSwitch();
        h.clock->settle();
        EXPECT_FALSE(h.logic->lifelineSwitchAvailable());
        EXPECT_FALSE(inGame.contains(h.game().current().identityKey())) << "switch never repeats a question";
        EXPECT_EQ(h.game().current().level, 1);
        // The removed options belonged to the old question. Keeping them could block the right
        // option of the new one.
        EXPECT_TRUE(h.logic->disabledOptions().isEmpty());
    }
}

TEST(GameScreenLogic, SwitchWithNothingLeftDoesNothing) {
    LogicHarness h;
    // Exactly as many questions as a default game uses, so all are in play and there is no
    // replacement. The lifeline must then stay available instead of being spent for nothing.
    h.assets.write(makeQuestions(15));
    h.storeSettings(timerOff());
    h.start();
    const QString before = h.logic->prompt();
    h.logic->useSwitch();
    h.clock->settle();
    EXPECT_EQ(h.logic->prompt(), before);
    EXPECT_TRUE(h.logic->lifelineSwitchAvailable());
}

TEST(GameScreenLogic, ComputerPollSumsTo100AndTheRightRawVoteLeads) {
    // A fixed seed makes the 20000 polls the same on each run. The right option takes each of the
    // four places in turn, 5000 times each.
    std::mt19937_64 rng(99);
    for (int i = 0; i < 20000; ++i) {
        const int correct = i % 4;
        QList<int> raw;
        const QList<int> p = computerPollPercentages(correct, rng, &raw);
        ASSERT_EQ(p.size(), 4);
        // The raw votes can total anything from 65 to 195, and plainly rounded shares may miss
        // 100. Votes of 35, 34, 34 and 34 would round to 26, 25, 25 and 25, which is 101.
        EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 100);
        for (int k = 0; k < 4; ++k) {
            if (k == correct) {
                EXPECT_GE(raw[k], 35);
                EXPECT_LE(raw[k], 93);
            } else {
                EXPECT_GE(raw[k], 10);
                EXPECT_LE(raw[k], 34);
                // The lead is checked on the raw votes because rounding can hide it: of 35, 34, 34
                // and 12 the first three shares all round to 30 percent.
                EXPECT_GT(raw[correct], raw[k]);
            }
        }
    }
}

// Closing the settings screen applies the new values to the running game. The question gets the
// full new time and the number of playable levels changes at once, but the questions already drawn
// stay.
TEST(GameScreenLogic, SettingsReloadAndFullCountdown) {
    LogicHarness h;
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 20));
    h.navigator->autoCloseSettings = false;
    h.start();
    h.advance(15'000);
    h.logic->openSettings();
    h.clock->settle();
    EXPECT_FALSE(h.logic->isQuestionTimerRunning());
    // Stored while the settings screen is open, as the host would do, because the logic reads them
    // again when the screen closes.
    h.storeSettings(AppSettings::defaults().copyWith(5, true, 45));
    h.navigator->closeSettings();
    h.clock->settle();
    EXPECT_EQ(h.logic->secondsLeft(), 45);
    EXPECT_EQ(h.logic->playableLevels(), 5);
    EXPECT_EQ(h.game().questions().size(), 15) << "the running game keeps its questions";
}

TEST(GameScreenLogic, MuteAndABrokenSpeaker) {
    LogicHarness h;
    h.storeSettings(timerOff());
    h.start();
    h.sfx->failAll = true; // the effect cannot start
    h.logic->handleSelect(int(h.game().current().correctIndex));
    h.logic->handleLock();
    h.logic->handleFinal();
    h.advance(3000);
    EXPECT_EQ(h.game().revealState(), RevealState::Revealed) << "a broken speaker never stops the game";
    h.logic->handleNext();
    h.clock->settle();
    EXPECT_EQ(h.logic->level(), 2);

    h.logic->toggleMute();
    h.clock->settle();
    EXPECT_TRUE(h.logic->muted());
    // Muting pauses the music and does not stop it.
    EXPECT_TRUE(h.bgm->paused);
}

TEST(GameScreenLogic, AFailedFirstLoadIsShownAndRestartRecovers) {
    LogicHarness h;
    // A default game needs 15 questions, so a bank of 3 makes the boot fail.
    h.assets.write(makeQuestions(3));
    ::testing::internal::CaptureStderr();
    h.start();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Boot error: Need at least 15 questions. Found 3."), std::string::npos);
    EXPECT_FALSE(h.logic->loading());
    EXPECT_FALSE(h.logic->hasGame());
    EXPECT_EQ(h.logic->bootError(), "Need at least 15 questions. Found 3.");
    // Nothing else does anything without a game.
    for (auto intent :
         {&GameScreenLogic::handleLock, &GameScreenLogic::handleFinal, &GameScreenLogic::handleNext,
          &GameScreenLogic::handleEnd, &GameScreenLogic::use5050, &GameScreenLogic::usePhone,
          &GameScreenLogic::useAudience, &GameScreenLogic::useSwitch, &GameScreenLogic::toggleMute,
          &GameScreenLogic::themeToggled})
        (h.logic.get()->*intent)();
    // Called apart from the others because it takes an argument. The list above works only while
    // its members share one signature.
    h.logic->handleSelect(1);
    h.advance(5000);
    EXPECT_FALSE(h.payload()) << "nothing is published without a game";
    EXPECT_TRUE(h.navigator->failedAmounts.isEmpty());

    // The bank still has 3 questions. Asking for only 3 is what lets the restart succeed.
    h.storeSettings(AppSettings::defaults().copyWith(3));
    h.logic->restart();
    h.clock->settle();
    EXPECT_TRUE(h.logic->hasGame());
    EXPECT_TRUE(h.logic->bootError().isEmpty());
    h.advance(70);
    EXPECT_TRUE(h.payload());
}

TEST(GameScreenLogic, OutputWindowsRunNoGame) {
    LogicHarness h;
    h.start(NdiOutputMode::LowerThird);
    EXPECT_FALSE(h.logic->loading());
    EXPECT_FALSE(h.logic->hasGame());
    // Twice the default question time, so a countdown started by mistake would have ended and
    // published something.
    h.advance(120'000);
    EXPECT_FALSE(h.payload());
    EXPECT_FALSE(h.audio->isInitialized()) << "no sound in an output window";
}

TEST(GameScreenLogic, ClosingStopsEverything) {
    LogicHarness h;
    h.start();
    h.logic->handleSelect(1);
    h.logic->close();
    // Read after closing and compared later, so the publication requested by the selection, still
    // waiting out its delay, must not be written any more.
    const int64_t before = h.writtenAt();
    h.advance(120'000);
    EXPECT_EQ(h.writtenAt(), before);
    EXPECT_EQ(h.game().revealState(), RevealState::Idle);
}

// Each round destroys the logic at a different point of a lifeline. There are no checks after
// that, because the test passes by getting through the late answers and leftover timers without a
// faulty access.
TEST(GameScreenLogic, TheGameScreenGoesAwayWhileALifelineDialogIsOpen) {
    // The window closes (or the screen is replaced) while the host's lifeline dialog is up; the
    // dialog's answer then arrives for a logic that no longer exists and must touch nothing of it
    // (the checked build reports any such access).
    for (const char *lifeline : {"phone", "audience choice", "audience vote"}) {
        SCOPED_TRACE(lifeline);
        LogicHarness h;
        h.dialogs->autoClose = false;
        h.dialogs->audienceAnswer = AudienceMode::Human;
        h.start();
        if (std::string(lifeline) == "phone")
            h.logic->usePhone();
        else
            h.logic->useAudience();
        h.clock->settle();
        if (std::string(lifeline) == "audience vote") {
            h.dialogs->close(); // the choice: a human vote, whose countdown dialog opens next
            h.clock->settle();
            ASSERT_EQ(h.dialogs->countdowns.size(), 1);
        }
        // The logic has to go before the dialog is closed, so that the answer comes back to work
        // whose owner is gone.
        h.logic.reset();
        h.dialogs->close();
        h.clock->settle();
        h.advance(120'000);
    }
}

// Both guards are tried in turn: first settings opened on a lost question, then END during a
// lifeline. The retry in between gives the second part a fresh game.
TEST(GameScreenLogic, NothingRestartsOnALostQuestionOrAnEndedGame) {
    // The settings screen or a lifeline dialog can close after the question is already lost: the
    // countdown stays stopped, the display keeps the seconds of the moment of locking, and the
    // question music does not come back over the failed screen.
    LogicHarness h;
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    h.dialogs->autoClose = false;
    h.start();
    h.advance(4000);
    h.logic->handleSelect((int(h.game().current().correctIndex) + 1) % 4);
    h.logic->handleLock();
    h.logic->handleFinal();
    h.clock->settle();
    ASSERT_TRUE(h.logic->wrongRevealed());
    ASSERT_EQ(h.logic->secondsLeft(), 26);

    h.logic->openSettings(); // during the reveal effect
    h.clock->settle();
    EXPECT_FALSE(h.logic->isQuestionTimerRunning()) << "settings after a wrong reveal";
    EXPECT_EQ(h.logic->secondsLeft(), 26);
    h.advance(3200);
    ASSERT_EQ(h.navigator->openResultScreens, 1);
    // The display keeps the 26 seconds of the lock unless the new limit is lower, and here 20 is,
    // so it drops to 20.
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 20));
    h.logic->openSettings(); // returns while the failed screen is open, with a shorter time
    h.clock->settle();
    EXPECT_FALSE(h.logic->isQuestionTimerRunning()) << "settings while the failed screen is open";
    EXPECT_EQ(h.logic->secondsLeft(), 20) << "never more than the full time";
    EXPECT_EQ(h.audio->bgmAsset(), "audio/intro.mp3");
    // Longer than both publication delays, 70 ms by default and 120 ms for ticks.
    h.advance(200);
    EXPECT_EQ((*h.payload())["secondsLeft"], 20);

    // END while the phone call's dialog is open is refused: the failed screen never opens under
    // a lifeline (END while its music starts is the lifeline-left-behind case).
    h.navigator->answerFailed(FailedAction::Retry);
    h.clock->settle();
    h.logic->usePhone();
    h.clock->settle();
    // An action that is not allowed reports its reason as a Refusal, and the game stays as it was.
    EXPECT_EQ(h.logic->handleEnd(), Refusal::DialogOpen);
    h.dialogs->close();
    h.clock->settle();
    EXPECT_EQ(h.navigator->openResultScreens, 0);
    EXPECT_TRUE(h.logic->isQuestionTimerRunning()) << "the call is over: the countdown runs again";
}

TEST(GameScreenLogic, ALifelineKeepsTheCountdownStoppedWhileTheHostMovesOn) {
    // The host starts the phone lifeline and presses NEXT while the thinking music is starting:
    // the call is made on the new question, and its countdown waits for the call to end.
    LogicHarness h;
    // With slow players music and sounds take time to start, and an action that waits for them is
    // left half done. That opens the gap in which the host's next press arrives.
    h.useSlowPlayers();
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    h.dialogs->autoClose = false;
    h.start();
    h.advance(300);
    answer(h, true);
    h.logic->usePhone();
    // Pressed with no clock step in between, so the lifeline is still waiting for its music when
    // the question changes.
    h.logic->handleNext();
    h.advance(300);
    ASSERT_EQ(h.dialogs->countdowns.size(), 1);
    ASSERT_EQ(h.logic->level(), 2);
    EXPECT_FALSE(h.logic->isQuestionTimerRunning());
    // Twice the 30 seconds of the new question, so its countdown cannot have run behind the call.
    h.advance(60'000);
    EXPECT_EQ(h.game().revealState(), RevealState::Idle) << "no time-up while the call goes on";
    EXPECT_EQ(h.navigator->openResultScreens, 0);
    h.dialogs->close();
    h.advance(300);
    EXPECT_TRUE(h.logic->isQuestionTimerRunning());
    EXPECT_EQ(h.logic->secondsLeft(), 30);
}

TEST(GameScreenLogic, ARestartWhileTheEndingMusicStartsShowsNoStaleResultScreen) {
    // END, then RESTART while the intro music is starting: the new game runs, and the failed
    // screen of the game that was left never opens over it.
    LogicHarness h;
    h.useSlowPlayers();
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    h.start();
    h.advance(300);
    h.logic->handleEnd();
    // END is still waiting for the intro music here. When the music has started, END must notice
    // that its game is gone and open nothing.
    h.logic->restart();
    h.advance(600);
    EXPECT_EQ(h.navigator->openResultScreens, 0);
    EXPECT_FALSE(h.logic->gameEnded());
    EXPECT_EQ(h.logic->data().roundNumber, 2);
    EXPECT_TRUE(h.logic->isQuestionTimerRunning());
    // Covers the 30 seconds of the new question, the 3200 ms of the wrong reveal and the slow
    // start of the sounds.
    h.advance(35'000); // the new game's time runs out: its own failed screen, only one
    EXPECT_EQ(h.navigator->openResultScreens, 1);
    EXPECT_EQ(h.navigator->failedAmounts.size(), 1);
}

TEST(GameScreenLogic, ARestartWhileTheRevealSoundStartsLeavesTheNewGamePlayable) {
    // A wrong answer is revealed and RESTART follows while the wrong sound is starting: the
    // reveal belongs to the game that was left and must not mark the new one as lost.
    LogicHarness h;
    h.useSlowPlayers();
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    h.start();
    h.advance(300);
    h.logic->handleSelect((int(h.game().current().correctIndex) + 1) % 4);
    h.logic->handleLock();
    h.advance(300);
    h.logic->handleFinal();
    h.logic->restart();
    // Long enough for the whole old reveal effect to have played out, and short enough that the 30
    // seconds of the new game have not ended.
    h.advance(4000);
    EXPECT_EQ(h.logic->data().roundNumber, 2);
    EXPECT_FALSE(h.logic->wrongRevealed());
    EXPECT_EQ(h.navigator->openResultScreens, 0);
    h.logic->handleSelect(int(h.game().current().correctIndex));
    h.logic->handleLock();
    h.clock->settle();
    EXPECT_EQ(h.game().revealState(), RevealState::Locked) << "the new game takes answers";
}

TEST(GameScreenLogic, ALifelineLeftBehindWhileItsMusicStartsIsDropped) {
    // The host ends the game or starts a new one while the thinking music of a lifeline is
    // starting: the lifeline does nothing more, opens no dialog and leaves the music and the
    // countdown to what came after it.
    struct Case {
        const char *name;
        Refusal (GameScreenLogic::*lifeline)();
        Refusal (GameScreenLogic::*then)();
    };
    for (const Case &c :
         {Case{"50:50, end", &GameScreenLogic::use5050, &GameScreenLogic::handleEnd},
          Case{"phone, end", &GameScreenLogic::usePhone, &GameScreenLogic::handleEnd},
          Case{"phone, restart", &GameScreenLogic::usePhone, &GameScreenLogic::restart},
          Case{"audience, restart", &GameScreenLogic::useAudience, &GameScreenLogic::restart}}) {
        SCOPED_TRACE(c.name);
        LogicHarness h;
        h.useSlowPlayers();
        h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
        h.dialogs->autoClose = false;
        h.start();
        h.advance(300);
        (h.logic.get()->*c.lifeline)();
        (h.logic.get()->*c.then)();
        h.advance(1000);
        // Adds up both kinds of dialog, so neither the phone countdown nor the choice of audience
        // mode may have opened.
        EXPECT_EQ(h.dialogs->countdowns.size() + h.dialogs->audienceChoices, 0) << "no dialog opens";
        EXPECT_TRUE(h.logic->disabledOptions().isEmpty());
        // Cases that follow with END land here and must keep their result screen and its music.
        // Those that follow with RESTART take the other branch, where the new game must own its
        // music, countdown and lifelines.
        if (h.logic->gameEnded()) {
            EXPECT_EQ(h.navigator->openResultScreens, 1);
            EXPECT_EQ(h.audio->bgmAsset(), "audio/intro.mp3") << "the result screen keeps the intro music";
        } else {
            EXPECT_EQ(h.logic->data().roundNumber, 2);
            EXPECT_TRUE(h.logic->lifelinePhoneAvailable() && h.logic->lifelineAudienceAvailable())
                << "the new game has all its lifelines";
            EXPECT_TRUE(h.logic->isQuestionTimerRunning());
            EXPECT_EQ(h.audio->bgmAsset(), "audio/question.mp3");
        }
    }
}

TEST(GameScreenLogic, AWrongAnswerIsLostFromTheMomentOfItsReveal) {
    // SWITCH, then a wrong answer locked and revealed while the thinking music is starting: the
    // switch no longer applies, and it must not start a countdown on the lost question before
    // the wrong sound has started.
    LogicHarness h;
    h.useSlowPlayers();
    h.storeSettings(AppSettings::defaults().copyWith({}, true, 30));
    h.start();
    // Two seconds have ticked away, leaving 28. That number shows later whether the overtaken
    // switch restarted the countdown, which would bring it back to 30.
    h.advance(2300);
    h.logic->useSwitch();
    h.logic->handleSelect((int(h.game().current().correctIndex) + 1) % 4);
    h.logic->handleLock();
    h.logic->handleFinal();
    // Checked before the clock moves, so the question has to count as lost within the reveal call
    // itself and not only after the wrong sound has started.
    EXPECT_TRUE(h.logic->wrongRevealed()) << "no window in which a lost question still takes lifelines";
    h.advance(300);
    EXPECT_FALSE(h.logic->isQuestionTimerRunning());
    EXPECT_EQ(h.logic->secondsLeft(), 28);
    // The switch was overtaken before it replaced anything, so it is not spent.
    EXPECT_TRUE(h.logic->lifelineSwitchAvailable());
}
