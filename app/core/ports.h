#pragma once
// What the game screen's logic asks of the world around it. The views answer Navigator and
// Dialogs; tests give fakes.

#include "core/show_enums.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace bk {

enum class EndAction { ReplayLast, Exit };   // from the success screen
enum class FailedAction { Retry, Exit };     // from the failed screen
enum class AudienceMode { Computer, Human }; // from the audience choice dialog
// The host's answer to what is open over the game, given through the game's own door (a key,
// a button of the dialog, a remote): the screen or dialog closes with that answer.

class Navigator {
public:
    virtual ~Navigator() = default;
    // Opens the result screen over the game screen and completes with the host's choice.
    virtual QCoro::Task<EndAction> openSuccess(int64_t amount) = 0;
    virtual QCoro::Task<FailedAction> openFailed(int64_t amount) = 0;
    // Opens the settings screen and completes when it has closed.
    virtual QCoro::Task<> openSettings() = 0;
    // Replaces every screen by the welcome screen (the game screen closes).
    virtual void returnToWelcome() = 0;
    // Closes the open result screen with the host's answer (Retry, Exit, ReplayLast).
    virtual void answer(ScreenAnswer answer) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // None when the host cancels.
    virtual QCoro::Task<std::optional<AudienceMode>> audienceChoice() = 0;
    virtual QCoro::Task<> computerPoll(QList<int> percentages) = 0;
    virtual QCoro::Task<> hostCountdown(QString title, QString message, int seconds) = 0;
    // Closes the open dialog with the host's answer (Computer, Human, Close).
    virtual void answer(ScreenAnswer answer) = 0;
};

// Ending the process at once (EXIT on the success screen).
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual void exitNow(int code) = 0;
};

class QtProcessControl : public ProcessControl {
public:
    void exitNow(int code) override;
};

} // namespace bk
