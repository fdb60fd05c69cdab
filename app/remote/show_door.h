#pragma once
// The show as the remote-control server sees it: its state, its countdown, and the one way to act
// on it. The host program implements it over the live screens (welcome, instructions, game, result
// screens, settings); the server's tests implement it with a scripted show. The server never
// reaches past this door.

#include "core/lenient_json.h"
#include "core/show_enums.h"

#include <QObject>

namespace bk {

// Steps a remote can take that are not a game's host intent: leave the welcome screen for a game,
// with or without the spoken instructions in between.
enum class RemoteStep {
    Continue,  // the welcome screen's CONTINUE: on to the instructions
    StartQuiz, // straight into a game, the spoken instructions skipped
};

class ShowDoor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The state as the API shows it: the snapshot's keys in their order, then "screen" (welcome,
    // instructions, game, success, failed, settings), "dialog" ("none" or the open dialog's name)
    // and "outputs" (the running output windows' mode names).
    virtual Json state() const = 0;
    // Performs a host intent on the current game, or says why not (Refusal::None: performed).
    virtual Refusal perform(HostIntent intent) = 0;
    virtual Refusal perform(RemoteStep step) = 0;

signals:
    // Something of state() changed (emitted freely; the server coalesces).
    void stateChanged();
    // The countdown ticked.
    void ticked(int secondsLeft);
};

} // namespace bk
