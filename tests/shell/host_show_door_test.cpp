/*
 * Exercises the door through which a remote host sees and steers the show. The fixture builds a
 * game from the logic harness, hands it to the door together with a screen name, and then sends
 * intents and steps through perform(). Results are read from the returned refusal, from the JSON
 * of state() and from the door's signals. Time comes from the harness clock and output windows are
 * faked, so no program is started, and settle() has to run before the effect of a dialog or an
 * output is read.
 */
#include "logic_harness.h"
#include "outputs/output_controller.h"
#include "shell/host_show_door.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;
using namespace bk::testing;

namespace {

class RunningProcess : public OutputProcess {
public:
    // A made-up number is enough, since no real process stands behind it.
    qint64 pid() const override { return 4242; }
    bool isRunning() const override { return running; }
    void terminate() override { running = false; }
    bool running = true;
};

class InstantStarter : public ProcessStarter {
public:
    QCoro::Task<ProcessStartResult> startDetached(QString, QStringList) override {
        co_return ProcessStartResult{std::make_unique<RunningProcess>(), {}};
    }
};

// Keeps the order in which items() gives the keys, because the state test compares the order as
// well as the names.
std::vector<std::string> keysOf(const Json &object) {
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

struct HostShowDoorTest : ::testing::Test {
    // The order of these members matters: outputs needs the clock from h and the folder from sync,
    // and door is given the address of outputs. They are destroyed the other way round, so door
    // goes first.
    LogicHarness h;
    QTemporaryDir sync;
    OutputController outputs{
        {std::make_shared<InstantStarter>(), SyncBus(sync.path()), h.clock, QStringLiteral("bk")}};
    HostShowDoor door{&outputs};

    GameScreenLogic &startGame() {
        // The harness owns the game and the door gets a plain pointer, which is why a test can
        // take the game away by resetting h.logic.
        GameScreenLogic &logic = h.start();
        door.setScreen(QStringLiteral("game"), &logic);
        return logic;
    }
    // Lets the answered dialogs' waiters resume.
    void settle() {
        // Delivering events may start work on the clock, and that work may post events again, so
        // the pair runs twice.
        QCoreApplication::sendPostedEvents();
        h.clock->settle();
        QCoreApplication::sendPostedEvents();
        h.clock->settle();
    }
};

} // namespace

TEST_F(HostShowDoorTest, StateIsTheSnapshotThenTheScreenTheDialogAndTheOutputs) {
    GameScreenLogic &logic = startGame();
    Json state = door.state();
    // The first keys come from the snapshot itself rather than from a list, so a new field there
    // needs no change here; the door's three keys must follow at the end.
    std::vector<std::string> expected = keysOf(logic.showState().encode());
    for (const char *key : {"screen", "dialog", "outputs"})
        expected.emplace_back(key);
    EXPECT_EQ(keysOf(state), expected);
    EXPECT_EQ(state["prompt"], logic.prompt().toStdString());
    EXPECT_EQ(state["screen"], "game");
    EXPECT_EQ(state["dialog"], "none");
    EXPECT_EQ(state["outputs"], Json::array());

    QSignalSpy changed(&door, &ShowDoor::stateChanged);
    outputs.start(int(NdiOutputMode::LowerThird));
    settle();
    EXPECT_FALSE(changed.isEmpty()) << "an output window started";
    EXPECT_EQ(door.state()["outputs"], Json::array({"lowerthird"}));

    // The game screen gone (back on the welcome screen): the snapshot's defaults, no game.
    door.setScreen(QStringLiteral("welcome"), nullptr);
    state = door.state();
    EXPECT_EQ(state["screen"], "welcome");
    EXPECT_EQ(state["prompt"], "");
    EXPECT_EQ(door.perform(HostIntent::Lock), Refusal::NoGame);
}

TEST_F(HostShowDoorTest, IntentsReachTheGameAndEveryChangeAndTickIsSignalled) {
    GameScreenLogic &logic = startGame();
    ASSERT_TRUE(logic.timerEnabled());
    QSignalSpy changed(&door, &ShowDoor::stateChanged);
    QSignalSpy ticked(&door, &ShowDoor::ticked);
    // Picking the correct answer through the door needs its position, which the game chooses.
    const int right = logic.correctIndex();

    EXPECT_EQ(door.perform(*selectIntentFor(right)), Refusal::None);
    EXPECT_EQ(door.state()["selectedIndex"], right);
    EXPECT_FALSE(changed.isEmpty());

    // Three seconds of harness time give one tick each. A tick carries the seconds left, so the
    // third must agree with the game's present value.
    h.advance(3000);
    ASSERT_EQ(ticked.size(), 3);
    EXPECT_EQ(ticked.at(2).at(0).toInt(), logic.secondsLeft());
    EXPECT_EQ(door.state()["secondsLeft"], logic.secondsLeft());

    // Compared with the game's own verdict, so the test asks that the door passes it on, whichever
    // it is.
    EXPECT_EQ(door.perform(HostIntent::Reveal), logic.refusalFor(HostIntent::Reveal));
    EXPECT_EQ(door.perform(HostIntent::Lock), Refusal::None);
    changed.clear();
    // Drops the three ticks from before the lock, which would otherwise hide whether the countdown
    // stopped.
    ticked.clear();
    h.advance(2000);
    EXPECT_TRUE(ticked.isEmpty()) << "a locked answer stops the countdown";
    EXPECT_EQ(door.perform(HostIntent::Retry), Refusal::NoDialog);
}

TEST_F(HostShowDoorTest, TheOpenDialogIsNamedAndAnsweredThroughTheDoor) {
    // The dialogs have to stay open here until the door answers them.
    h.dialogs->autoClose = false;
    startGame();
    QSignalSpy changed(&door, &ShowDoor::stateChanged);
    ASSERT_EQ(door.perform(HostIntent::Audience), Refusal::None);
    settle();
    EXPECT_EQ(door.state()["dialog"], "audience-choice");
    EXPECT_FALSE(changed.isEmpty()) << "the dialog's opening changes the state";
    // The same intent is accepted during play; the open dialog is what blocks it.
    EXPECT_EQ(door.perform(HostIntent::Lock), Refusal::DialogOpen);

    // Answering the first dialog opens a second one, so the state goes from "audience-choice" to
    // "computer-poll" and returns to "none" when the poll is closed.
    EXPECT_EQ(door.perform(HostIntent::AudienceComputer), Refusal::None);
    settle();
    EXPECT_EQ(door.state()["dialog"], "computer-poll");
    changed.clear();
    EXPECT_EQ(door.perform(HostIntent::PollClose), Refusal::None);
    settle();
    EXPECT_EQ(door.state()["dialog"], "none");
    EXPECT_FALSE(changed.isEmpty()) << "the dialog's closing changes the state";
    EXPECT_FALSE(door.state()["lifelineAudienceAvailable"].get<bool>());
}

TEST_F(HostShowDoorTest, StepsLeaveOnlyTheWelcomeScreen) {
    QSignalSpy steps(&door, &HostShowDoor::stepRequested);
    struct Case {
        const char *screen;
        RemoteStep step;
        Refusal refusal;
    };
    for (const Case &c : {Case{"welcome", RemoteStep::Continue, Refusal::None},
                          Case{"welcome", RemoteStep::StartQuiz, Refusal::None},
                          Case{"instructions", RemoteStep::StartQuiz, Refusal::WrongPhase},
                          Case{"settings", RemoteStep::Continue, Refusal::WrongPhase},
                          Case{"game", RemoteStep::StartQuiz, Refusal::WrongPhase}}) {
        steps.clear();
        // No game is passed for any screen, "game" included, so the answer depends on the screen's
        // name alone.
        door.setScreen(QString::fromUtf8(c.screen), nullptr);
        EXPECT_EQ(door.perform(c.step), c.refusal) << c.screen;
        // A refused step sends no signal. An accepted one sends exactly one, whose argument is
        // true for StartQuiz and false for Continue.
        ASSERT_EQ(steps.size(), c.refusal == Refusal::None ? 1 : 0) << c.screen;
        if (!steps.isEmpty()) {
            EXPECT_EQ(steps.first().first().toBool(), c.step == RemoteStep::StartQuiz);
        }
    }
}

TEST_F(HostShowDoorTest, AGameScreenThatWentAwayLeavesNoGameBehind) {
    startGame();
    // Destroys the game without a call to setScreen(), so the door has to notice by itself; the
    // level 1 below is the snapshot's default.
    h.logic.reset();
    EXPECT_EQ(door.perform(HostIntent::Next), Refusal::NoGame);
    EXPECT_EQ(door.state()["dialog"], "none");
    EXPECT_EQ(door.state()["level"], 1);
}
