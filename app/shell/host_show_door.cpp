/*
 * Combines the top screen's name, the observed game logic and the output controller into one JSON
 * state, and carries remote requests the other way. setScreen decides which logic is observed;
 * from then on its signals are passed on as stateChanged, and a timer change can also emit ticked.
 * Game intents go to that logic, while a RemoteStep leaves as stepRequested. Logic and outputs are
 * held in QPointers, which turn null when the object is destroyed, so they are tested before use.
 */
#include "shell/host_show_door.h"

#include "core/launch_args.h"
#include "outputs/output_controller.h"

namespace bk {

QString openDialogName(OpenDialog dialog) {
    switch (dialog) {
    case OpenDialog::AudienceChoice:
        return QStringLiteral("audience-choice");
    case OpenDialog::ComputerPoll:
        return QStringLiteral("computer-poll");
    case OpenDialog::HostCountdown:
        return QStringLiteral("host-countdown");
    case OpenDialog::None:
    case OpenDialog::Success:
    case OpenDialog::Failed:
    case OpenDialog::Settings:
        break;
    }
    return QStringLiteral("none");
}

HostShowDoor::HostShowDoor(OutputController *outputs, QObject *parent) : ShowDoor(parent), _outputs(outputs) {
    if (_outputs) connect(_outputs, &OutputController::statusChanged, this, &ShowDoor::stateChanged);
}

void HostShowDoor::setScreen(const QString &name, GameScreenLogic *logic) {
    const bool sameLogic = _logic == logic;
    if (name == _screen && sameLogic) return;
    _screen = name;
    if (!sameLogic) {
        // A replaced logic may still be alive, and with its links left in place it would go on
        // reporting changes for a game no longer observed.
        for (const QMetaObject::Connection &link : std::as_const(_links))
            disconnect(link);
        _links.clear();
        _logic = logic;
        // Starting from the current value keeps the first timer signal from ticking when the
        // second has not changed.
        _lastSecondsLeft = logic ? logic->secondsLeft() : -1;
        if (logic) {
            // Every group of the game's properties is part of the state; the countdown's group
            // also ticks.
            for (auto signal : {&GameScreenLogic::gameChanged, &GameScreenLogic::questionChanged,
                                &GameScreenLogic::answersChanged, &GameScreenLogic::ladderChanged,
                                &GameScreenLogic::lifelinesChanged, &GameScreenLogic::animationChanged,
                                &GameScreenLogic::muteChanged})
                _links << connect(logic, signal, this, &ShowDoor::stateChanged);
            _links << connect(logic, &GameScreenLogic::timerChanged, this, &HostShowDoor::_onTimerChanged);
        }
    }
    emit stateChanged();
}

void HostShowDoor::_onTimerChanged() {
    if (!_logic) return;
    const int seconds = _logic->secondsLeft();
    // Going from 12 to 11 with the timer running ticks 11; another signal at 11 does not tick, and
    // a change while the timer is stopped is only remembered.
    if (seconds != _lastSecondsLeft && _logic->isQuestionTimerRunning()) emit ticked(seconds);
    _lastSecondsLeft = seconds;
    emit stateChanged();
}

Json HostShowDoor::state() const {
    Json state = (_logic ? _logic->showState() : ShowState{}).encode();
    state["screen"] = (_screen.isEmpty() ? QStringLiteral("none") : _screen).toStdString();
    state["dialog"] = (_logic ? openDialogName(_logic->openDialog()) : QStringLiteral("none")).toStdString();
    Json outputs = Json::array();
    if (_outputs) {
        const OutputStatus status = _outputs->status();
        // The array holds one word at most, and stays empty when no output runs or its mode is
        // unset.
        if (status.running && status.mode) outputs.push_back(outputModeWord(*status.mode).toStdString());
    }
    state["outputs"] = outputs;
    return state;
}

Refusal HostShowDoor::perform(HostIntent intent) {
    if (!_logic) return Refusal::NoGame;
    return _logic->perform(intent);
}

Refusal HostShowDoor::perform(RemoteStep step) {
    // A result of None means only that the signal was emitted; StartQuiz sends true, any other
    // step false.
    if (_screen != QLatin1String("welcome")) return Refusal::WrongPhase;
    emit stepRequested(step == RemoteStep::StartQuiz);
    return Refusal::None;
}

} // namespace bk
