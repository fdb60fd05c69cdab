// The one door of the game: perform(intent) in every phase of a round, and every intent
// reachable by the host.

#include "game_screen/host_keys.h"
#include "logic_harness.h"

#include <QDirIterator>
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <functional>

using namespace bk;
using namespace bk::testing;

namespace {

// Three rounds, not one: work resumed by a posted event may post more events or wait on a short
// timer. Each call also moves the game's clock on by 3 × 10 ms, which stays far below the seconds
// a countdown measures.
void settle(LogicHarness &h) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        h.advance(10);
    }
}

// Settles after the lock so that the caller may go straight on to FINAL or judge the phase.
void lockAnswer(LogicHarness &h, bool right) {
    h.selectAndLock(right);
    settle(h);
}

// One row of the matrix: how to reach a phase, and what each intent must answer there. The "|" is
// only for the reader and is removed before indexing, so a code's place in the string is the
// intent's value. In "locked" the sixth code is ".", so HostIntent(5) must be performed.
struct PhaseCase {
    const char *name;
    RoundPhase phase;
    // Keeps the start of the music pending, so that a row can look at the game in the middle of a
    // lifeline or of the ending.
    bool slowPlayers;
    // Runs after the game has started and settled. Null marks the row without a game, for which
    // inPhase() writes a bank that is too small.
    std::function<void(LogicHarness &)> reach;
    // One code per intent, in the enum's order; after "|" the dialog answers. Codes:
    // . performed, N no game, E game ended, D dialog open, d no such dialog, P wrong phase,
    // S nothing selected, B busy.
    const char *expected;
};

//                                       1234LFNERMXPASTh | cHsSCpRxL   (h: theme; c/H: computer/human;
//                                                                       s/S: timer start/stop; C: timer
//                                                                       close; p: poll close; R: retry;
//                                                                       x: exit; L: play last)
const PhaseCase kPhases[] = {
    {"no game", RoundPhase::NoGame, false, nullptr, "NNNNNNNN..NNNNN|ddddddddd"},
    {"question", RoundPhase::Question, false, [](LogicHarness &) {}, "....SPP........|ddddddddd"},
    {"locked", RoundPhase::Locked, false, [](LogicHarness &h) { lockAnswer(h, true); },
     "PPPPP.P...P..P.|ddddddddd"},
    {"revealed right", RoundPhase::Revealed, false,
     [](LogicHarness &h) {
         lockAnswer(h, true);
         h.logic->handleFinal();
         settle(h);
     },
     "PPPPPP....P..P.|ddddddddd"},
    {"revealed wrong", RoundPhase::Revealed, false,
     [](LogicHarness &h) {
         // Differs from the row above in three codes: the 7th, 12th and 13th turn from performed
         // to wrong phase, so a wrong answer leaves no way on with NEXT.
         lockAnswer(h, false);
         h.logic->handleFinal();
         settle(h);
     },
     "PPPPPPP...PPPP.|ddddddddd"},
    {"lifeline music starting", RoundPhase::LifelineRunning, true,
     [](LogicHarness &h) { h.logic->use5050(); }, "....SPP...BBBB.|ddddddddd"},
    {"ended, music starting", RoundPhase::Ended, true, [](LogicHarness &h) { h.logic->handleEnd(); },
     "EEEEEEEE..EEEE.|ddddddddd"},
    {"failed screen open", RoundPhase::Ended, false,
     [](LogicHarness &h) {
         h.logic->handleEnd();
         settle(h);
     },
     "DDDDDDDDDDDDDDD|dddddd..d"},
    {"success screen open", RoundPhase::Ended, false,
     [](LogicHarness &h) {
         lockAnswer(h, true);
         h.logic->handleFinal();
         h.advance(4000);
         h.logic->handleNext();
         settle(h);
     },
     "DDDDDDDDDDDDDDD|ddddddd.."},
    {"phone call open", RoundPhase::LifelineRunning, false,
     [](LogicHarness &h) {
         h.logic->usePhone();
         settle(h);
     },
     "DDDDDDDDDDDDDDD|dd...dddd"},
    {"audience choice open", RoundPhase::LifelineRunning, false,
     [](LogicHarness &h) {
         h.logic->useAudience();
         settle(h);
     },
     "DDDDDDDDDDDDDDD|..ddddddd"},
    {"computer poll open", RoundPhase::LifelineRunning, false,
     [](LogicHarness &h) {
         h.logic->useAudience();
         // The choice must be open before it can be answered; without an open dialog
         // AudienceComputer is refused with NoDialog. The second settle then lets the computer's
         // poll open in its place.
         settle(h);
         h.logic->perform(HostIntent::AudienceComputer);
         settle(h);
     },
     "DDDDDDDDDDDDDDD|ddddd.ddd"},
};

// Covers the refusals that follow from the phase alone. Those that depend on the question, the
// bank or the window have no code and are tested separately below.
Refusal refusalOfCode(char code) {
    switch (code) {
    case '.':
        return Refusal::None;
    case 'N':
        return Refusal::NoGame;
    case 'E':
        return Refusal::GameEnded;
    case 'D':
        return Refusal::DialogOpen;
    case 'd':
        return Refusal::NoDialog;
    case 'P':
        return Refusal::WrongPhase;
    case 'S':
        return Refusal::NothingSelected;
    case 'B':
        return Refusal::Busy;
    }
    // Reached only by a mistyped table row. The failure is recorded without stopping the test, so
    // the value returned afterwards cannot hide it.
    ADD_FAILURE() << "unknown code " << code;
    return Refusal::None;
}

// Gives the enum's key as written in the code, which is also how QML spells it; the search through
// the views below relies on that.
QString intentName(HostIntent intent) {
    return QMetaEnum::fromType<HostIntent>().valueToKey(int(intent));
}

// A harness in the phase of `c`, with dialogs and result screens that wait for an answer and a
// one-question game, so that a right answer and NEXT reach the success screen.
std::unique_ptr<LogicHarness> inPhase(const PhaseCase &c) {
    auto h = std::make_unique<LogicHarness>();
    if (c.slowPlayers) h->useSlowPlayers();
    h->dialogs->autoClose = false;
    // The second argument turns the question timer off, so no question runs out while a row moves
    // the time on.
    h->storeSettings(AppSettings::defaults().copyWith(c.reach ? 1 : 15, false));
    if (!c.reach) h->assets.write(makeQuestions(3)); // too few for 15 questions: no game
    h->start();
    settle(*h);
    // Nothing settles after this call. Rows that need an open dialog settle by themselves, while
    // the two rows with slow players stay exactly where their call left the game.
    if (c.reach) c.reach(*h);
    return h;
}

} // namespace

TEST(HostIntent, PhaseTimesIntentIsPerformedOrRefusedWithItsReason) {
    for (const PhaseCase &c : kPhases) {
        const std::string expected = QString::fromLatin1(c.expected).remove(u'|').toStdString();
        // Stops before the loop could read past the end of a short row. A new intent in the enum
        // fails here until every row has a code for it.
        ASSERT_EQ(expected.size(), size_t(kHostIntentCount)) << c.name;
        {
            // Checks once that the row really reaches its phase, in a harness of its own that is
            // gone before the intents are tried.
            auto h = inPhase(c);
            EXPECT_EQ(h->logic->phase(), c.phase) << c.name;
        }
        for (int i = 0; i < kHostIntentCount; ++i) {
            const HostIntent intent = HostIntent(i);
            const Refusal want = refusalOfCode(expected[size_t(i)]);
            // A fresh game for each pair, because a performed intent changes the phase and would
            // spoil the next one.
            auto h = inPhase(c);
            const ShowState before = h->logic->showState();
            const Refusal got = h->logic->perform(intent);
            EXPECT_EQ(refusalName(got), refusalName(want))
                << c.name << " × " << intentName(intent).toStdString();
            if (got != Refusal::None) {
                EXPECT_EQ(h->logic->showState(), before)
                    << c.name << " × " << intentName(intent).toStdString()
                    << ": a refused intent changes nothing";
            }
        }
    }
}

TEST(HostIntent, RefusalsThatDependOnTheQuestion) {
    LogicHarness h;
    h.storeSettings(AppSettings::defaults().copyWith({}, false));
    h.start();
    h.logic->use5050();
    // Lets the 50:50 finish. While its music is still starting, the matrix expects Busy for the
    // lifelines, not LifelineUsed.
    h.clock->settle();
    const int removed = h.logic->disabledOptions().first();
    EXPECT_EQ(h.logic->handleSelect(removed), Refusal::OptionRemoved);
    EXPECT_EQ(h.logic->use5050(), Refusal::LifelineUsed);

    LogicHarness small;
    // Exactly as many questions as a default game asks, so no spare one is left to switch to.
    small.assets.write(makeQuestions(15));
    small.storeSettings(AppSettings::defaults().copyWith({}, false));
    small.start();
    EXPECT_EQ(small.logic->useSwitch(), Refusal::NothingLeft) << "every question is in the game";
    EXPECT_EQ(small.logic->perform(HostIntent::Lock), Refusal::NothingSelected);

    LogicHarness output;
    output.start(NdiOutputMode::Contestant);
    EXPECT_EQ(output.logic->perform(HostIntent::Restart), Refusal::NotHost) << "output windows run no game";
}

TEST(HostIntent, DialogAnswersCloseTheirDialogsThroughThePorts) {
    LogicHarness h;
    // Dialogs stay open until an intent answers them; otherwise there would be nothing for the
    // timer and poll intents to act on.
    h.dialogs->autoClose = false;
    h.storeSettings(AppSettings::defaults().copyWith({}, false));
    h.start();
    h.logic->usePhone();
    settle(h);
    ASSERT_EQ(h.logic->openDialog(), OpenDialog::HostCountdown);
    // Use this pointer only while the dialog is open: after TimerClose the game hands out null.
    HostCountdown *countdown = h.logic->hostCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->remaining(), 60);
    EXPECT_EQ(h.logic->perform(HostIntent::TimerStart), Refusal::None);
    h.advance(3000);
    EXPECT_EQ(h.logic->perform(HostIntent::TimerStop), Refusal::None);
    // The first 3 seconds count (60 to 57); these 3 come after the stop and must not.
    h.advance(3000);
    EXPECT_EQ(countdown->remaining(), 57) << "the dialog's countdown is the game's";
    EXPECT_EQ(h.logic->perform(HostIntent::TimerClose), Refusal::None);
    settle(h);
    EXPECT_EQ(h.logic->openDialog(), OpenDialog::None);
    EXPECT_EQ(h.logic->hostCountdown(), nullptr);
    EXPECT_EQ(h.dialogs->answers, QList<ScreenAnswer>{ScreenAnswer::Close});

    h.logic->useAudience();
    settle(h);
    EXPECT_EQ(h.logic->perform(HostIntent::AudienceComputer), Refusal::None);
    settle(h);
    EXPECT_EQ(h.dialogs->polls.size(), 1) << "the computer's poll follows the choice";
    EXPECT_EQ(h.logic->perform(HostIntent::PollClose), Refusal::None);
    settle(h);
    EXPECT_FALSE(h.logic->lifelineAudienceAvailable());

    h.logic->handleEnd();
    settle(h);
    ASSERT_EQ(h.logic->openDialog(), OpenDialog::Failed);
    EXPECT_EQ(h.logic->perform(HostIntent::Retry), Refusal::None);
    settle(h);
    EXPECT_EQ(h.logic->data().roundNumber, 2) << "RETRY starts a new game";
    EXPECT_EQ(h.logic->phase(), RoundPhase::Question);
}

TEST(HostIntent, EveryIntentHasAKeyOrAControlOfTheViews) {
    // The keys of the game screen.
    QSet<int> reachable;
    auto tryKeys = [&](int first, int last) {
        for (int key = first; key <= last; ++key)
            if (const std::optional<HostIntent> intent = hostKeyIntent(key, {}, 0, false))
                reachable << int(*intent);
    };
    // Two ranges of Qt key codes, both ends included: the printable ASCII characters, then the
    // special keys such as Enter, the arrows and the function keys.
    tryKeys(Qt::Key_Space, Qt::Key_AsciiTilde);
    tryKeys(Qt::Key_Escape, Qt::Key_Direction_R);
    // The buttons, chips, dialogs and result screens of the views name the intent they perform.
    QString views;
    QDirIterator it(QStringLiteral(BK_APP_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) views += QString::fromUtf8(f.readAll());
    }
    // A wrong source folder shows up here, instead of as a missing control for each intent without
    // a key.
    ASSERT_FALSE(views.isEmpty());
    for (int i = 0; i < kHostIntentCount; ++i) {
        const QString name = intentName(HostIntent(i));
        // Views may compute an answer's intent as SelectA plus the option's index, so one such
        // expression counts for all the options. This needs the Select values to follow one
        // another in the enum.
        const bool inViews =
            views.contains(QStringLiteral("HostIntent.") + name) ||
            (optionOf(HostIntent(i)) && views.contains(QStringLiteral("HostIntent.SelectA + ")));
        EXPECT_TRUE(reachable.contains(i) || inViews) << name.toStdString() << " has no key and no control";
    }
}
