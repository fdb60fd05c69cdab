#pragma once
// The show as the host window's remote control sees it: the screen on top of the window's stack,
// the game screen's logic under it (if there is one), and the output window the host started.
// The window's stack reports each change of its screens; the door reads the rest from the
// logic and the output launcher, and passes every intent to the logic.

#include "game/game_screen_logic.h"
#include "remote/show_door.h"

#include <QList>
#include <QPointer>

namespace bk {

class OutputController;

// The lower-case, hyphenated name of what the game opened over itself as the remote API shows
// it: "audience-choice", "computer-poll", "host-countdown"; "none" for no dialog and for the
// result and settings screens (which the state shows as its screen).
QString openDialogName(OpenDialog dialog);

class HostShowDoor : public ShowDoor {
    Q_OBJECT

public:
    // `outputs` may be null (no output windows in this process).
    explicit HostShowDoor(OutputController *outputs, QObject *parent = nullptr);

    // The screen now on top ("welcome", "game", ...) and the logic of the game screen in the
    // stack, or null when there is none.
    void setScreen(const QString &name, GameScreenLogic *logic);
    QString screen() const { return _screen; }

    Json state() const override;
    Refusal perform(HostIntent intent) override;
    Refusal perform(RemoteStep step) override;

signals:
    // The welcome screen should go on: to the instructions, or with `skipInstructions` straight
    // into a game.
    void stepRequested(bool skipInstructions);

private:
    void _onTimerChanged();

    QPointer<OutputController> _outputs;
    QString _screen;
    QPointer<GameScreenLogic> _logic;
    QList<QMetaObject::Connection> _links;
    int _lastSecondsLeft = -1;
};

} // namespace bk
