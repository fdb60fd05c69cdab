#pragma once
// The words of the show that every layer shares: how far an answer is revealed, the glow on an
// answer and the cue of the moving views, the round's phase, the host's intents and why one is
// refused, the screens the game asks the views for, the window's output mode, and the question
// and projection modes of the settings. Each is a Qt enum, so the views name the values
// (`HostIntent.Lock`, `OutputMode.LowerThird`) instead of numbers or strings.

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace bk {

namespace RevealStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(RevealState)
enum class Value { Idle, Locked, Revealed };
Q_ENUM_NS(Value)
} // namespace RevealStates
using RevealState = RevealStates::Value;
QString revealStateName(RevealState state); // "idle", "locked", "revealed"

namespace OutputModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(OutputMode)
// Full is the host window; the others are output windows.
enum class Value { Full, Contestant, Question, Answers, Timer, LowerThird };
Q_ENUM_NS(Value)
} // namespace OutputModes
using NdiOutputMode = OutputModes::Value;

namespace FlashKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(FlashKind)
// The glow on an answer: none, the gold of a lock, the green of a right answer, the red of a
// wrong one.
enum class Value { None, Lock, Correct, Wrong };
Q_ENUM_NS(Value)
} // namespace FlashKinds
using FlashKind = FlashKinds::Value;

namespace AnimPhases {
Q_NAMESPACE
QML_NAMED_ELEMENT(AnimPhase)
// The last cue of the host that moves the output views: none yet, a lock, a right or a wrong
// answer revealed.
enum class Value { Idle, Lock, RevealCorrect, RevealWrong };
Q_ENUM_NS(Value)
} // namespace AnimPhases
using AnimPhase = AnimPhases::Value;
QString animPhaseName(AnimPhase phase);           // "idle", "lock", "reveal_correct", "reveal_wrong"
AnimPhase animPhaseFromName(const QString &name); // exact match, else Idle

namespace ScreenRequestKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenRequestKind)
// What the game asks the views to open over it: a result screen, the settings, or a lifeline
// dialog.
enum class Value { Success, Failed, Settings, AudienceChoice, ComputerPoll, HostCountdown };
Q_ENUM_NS(Value)
} // namespace ScreenRequestKinds
using ScreenRequestKind = ScreenRequestKinds::Value;

namespace QuestionModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(QuestionMode)
// How the questions of a game are chosen.
enum class Value { Auto, Manual, Hybrid };
Q_ENUM_NS(Value)
} // namespace QuestionModes
using QuestionMode = QuestionModes::Value;

namespace ProjectionModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProjectionMode)
// Which output window a game opens for the audience: none, the contestant's picture, the lower
// third.
enum class Value { Off, Contestant, LowerThird };
Q_ENUM_NS(Value)
} // namespace ProjectionModes
using ProjectionMode = ProjectionModes::Value;

namespace RoundPhases {
Q_NAMESPACE
QML_NAMED_ELEMENT(RoundPhase)
// Where the current question stands. LifelineRunning: a lifeline is under way on an open question.
enum class Value { NoGame, Question, Locked, Revealed, LifelineRunning, Ended };
Q_ENUM_NS(Value)
} // namespace RoundPhases
using RoundPhase = RoundPhases::Value;

namespace HostIntents {
Q_NAMESPACE
QML_NAMED_ELEMENT(HostIntent)
// Everything the host can do to a game: the game screen's actions, then the answers to the
// dialogs and result screens the game opens.
enum class Value {
    SelectA,
    SelectB,
    SelectC,
    SelectD,
    Lock,
    Reveal,
    Next,
    End,
    Restart,
    Mute,
    FiftyFifty,
    Phone,
    Audience,
    Switch,
    Theme,
    AudienceComputer,
    AudienceHuman,
    TimerStart,
    TimerStop,
    TimerClose,
    PollClose,
    Retry,
    Exit,
    PlayLast,
};
Q_ENUM_NS(Value)
} // namespace HostIntents
using HostIntent = HostIntents::Value;
inline constexpr int kHostIntentCount = int(HostIntent::PlayLast) + 1;

// The lower-case, hyphenated name of an intent ("fifty-fifty", "audience-computer"), and back
// (an exact name, else none): the names of the journal and of the remote API.
QString hostIntentName(HostIntent intent);
std::optional<HostIntent> hostIntentFromName(QStringView name);

// The selection intent of option 0..3 (A..D), or none.
std::optional<HostIntent> selectIntentFor(int option);
// The option a selection intent selects, or none for the other intents.
std::optional<int> optionOf(HostIntent intent);

namespace ScreenAnswers {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenAnswer)
// The host's answer to a dialog or a result screen: the audience choice (computer or human),
// closing a poll or a countdown, and the failed and success screens' ways on.
enum class Value { Computer, Human, Close, Retry, Exit, ReplayLast };
Q_ENUM_NS(Value)
} // namespace ScreenAnswers
using ScreenAnswer = ScreenAnswers::Value;

// The answer a finished request carries, or none (no answer, or a value that is no answer).
std::optional<ScreenAnswer> screenAnswerOf(const QVariant &result);

namespace Refusals {
Q_NAMESPACE
QML_NAMED_ELEMENT(Refusal)
// Why an intent was not performed; None: it was.
enum class Value {
    None,
    NoGame,     // no game loaded (or still loading)
    GameEnded,  // the game has ended
    DialogOpen, // a dialog or another screen is open over the game
    NoDialog,   // the dialog this answer is for is not open
    WrongPhase, // not at this point of the round
    NothingSelected,
    LifelineUsed,
    OptionRemoved, // the 50:50 took that option away
    NothingLeft,   // no question left to switch to
    Busy,          // another lifeline is under way
    NotHost,       // output windows run no game
};
Q_ENUM_NS(Value)
} // namespace Refusals
using Refusal = Refusals::Value;

// The lower-case, hyphenated name of a value for logs and the outside world ("dialog-open").
QString refusalName(Refusal refusal);

} // namespace bk
