/*
 * Records the calls made on the ports in public fields and lets a test steer the results through
 * others. A screen or dialog either finishes at once, when its auto field says so, or suspends on
 * a signal that the test's answer emits. Because waiters resume through queued calls, a test must
 * let posted events run after answering before it looks at the outcome.
 */
#pragma once
// Fakes for the ports of the game screen's logic: players that record commands, a navigator and
// dialogs that answer when the test says so, and a process that records the exit.

#include "audio/audio_player.h"
#include "core/ports.h"

#include <QCoroSignal>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

namespace bk::testing {

class FakeAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    void setLooping(bool looping) override { log << (looping ? "loop" : "once"); }
    void setVolume(double volume) override {
        this->volume = volume;
        log << QStringLiteral("volume:%1").arg(volume);
    }
    QCoro::Task<> play(QString filePath) override {
        // The attempt is logged before the failure check, so a failed play shows up too. Only the
        // last path section is kept, as "intro.mp3" for "assets/audio/intro.mp3".
        log << "play:" + filePath.section(u'/', -1);
        if (failAll || failing.contains(filePath.section(u'/', -1))) {
            playing = false;
            // Thrown inside a coroutine, the error reaches whoever awaits the task. The previous
            // value of current stays.
            throw AudioError("cannot play " + filePath.toStdString());
        }
        current = filePath.section(u'/', -1);
        playing = true;
        paused = false;
        co_return;
    }
    void stop() override {
        log << "stop";
        // The track in current is kept, so resume() after stop() plays it again.
        playing = false;
    }
    void pause() override {
        log << "pause";
        paused = true;
    }
    bool resume() override {
        log << "resume";
        if (current.isEmpty()) return false;
        paused = false;
        playing = true;
        return true;
    }
    void finish() {
        playing = false;
        emit playedToEnd();
    }

    QStringList log;
    QString current;
    // -1 shows that no volume has been set yet.
    double volume = -1;
    bool playing = false;
    bool paused = false;
    bool failAll = false;
    // File names without their folder whose play() throws, while failAll makes any file fail.
    QSet<QString> failing;
};

class FakeNavigator : public QObject, public Navigator {
    Q_OBJECT
public:
    QCoro::Task<EndAction> openSuccess(int64_t amount) override {
        successAmounts << amount;
        ++openResultScreens;
        if (!autoEnd) co_await waitForAnswer();
        --openResultScreens;
        // autoEnd is read again after the wait, so a value set while the screen is open takes
        // precedence over the answer.
        co_return autoEnd ? *autoEnd : pendingEnd;
    }
    QCoro::Task<FailedAction> openFailed(int64_t amount) override {
        failedAmounts << amount;
        ++openResultScreens;
        if (!autoFailed) co_await waitForAnswer();
        --openResultScreens;
        co_return autoFailed ? *autoFailed : pendingFailed;
    }
    QCoro::Task<> openSettings() override {
        ++settingsOpened;
        if (!autoCloseSettings) co_await waitForAnswer();
    }
    void returnToWelcome() override { ++welcomeReturns; }
    void answer(ScreenAnswer a) override {
        answers << a;
        if (a == ScreenAnswer::Retry)
            answerFailed(FailedAction::Retry);
        else if (a == ScreenAnswer::ReplayLast)
            answerEnd(EndAction::ReplayLast);
        else if (a == ScreenAnswer::Exit) {
            // Exit may meet a success or a failed screen, so both pending answers are set before
            // the single notification.
            pendingEnd = EndAction::Exit;
            answerFailed(FailedAction::Exit);
        }
    }

    void answerEnd(EndAction a) {
        // One signal wakes all waiters, settings included, and each reads its own pending value,
        // which is not reset afterwards.
        pendingEnd = a;
        notifyAnswered();
    }
    void answerFailed(FailedAction a) {
        pendingFailed = a;
        notifyAnswered();
    }
    void closeSettings() { notifyAnswered(); }

    QList<int64_t> successAmounts, failedAmounts;
    QList<ScreenAnswer> answers;
    int openResultScreens = 0;
    int settingsOpened = 0;
    int welcomeReturns = 0;
    std::optional<EndAction> autoEnd;
    std::optional<FailedAction> autoFailed;
    bool autoCloseSettings = true;
    EndAction pendingEnd = EndAction::ReplayLast;
    FailedAction pendingFailed = FailedAction::Retry;

signals:
    void answered();

private:
    // The waiters resume through a queued call: a second answer before they ran would resume
    // them twice, so it only updates the answer they will read.
    void notifyAnswered() {
        if (_answerQueued) return;
        // The flag is set only when somebody listens, because only a resumed waiter clears it. Set
        // without a waiter, it would swallow later answers. It must also be set before the signal
        // goes out.
        _answerQueued = receivers(SIGNAL(answered())) > 0;
        emit answered();
    }
    QCoro::Task<> waitForAnswer() {
        co_await qCoro(this, &FakeNavigator::answered);
        _answerQueued = false;
    }
    bool _answerQueued = false;
};

class FakeDialogs : public QObject, public Dialogs {
    Q_OBJECT
public:
    QCoro::Task<std::optional<AudienceMode>> audienceChoice() override {
        ++audienceChoices;
        if (!autoClose) co_await waitForClose();
        co_return audienceAnswer;
    }
    QCoro::Task<> computerPoll(QList<int> percentages) override {
        polls << percentages;
        if (!autoClose) co_await waitForClose();
    }
    QCoro::Task<> hostCountdown(QString title, QString message, int seconds) override {
        // Joined as title|message|seconds, so a test can compare one string.
        countdowns << title + "|" + message + "|" + QString::number(seconds);
        if (!autoClose) co_await waitForClose();
    }
    // As FakeNavigator: a second close before the waiter ran changes nothing.
    void close() {
        if (_closeQueued) return;
        _closeQueued = receivers(SIGNAL(closed())) > 0;
        emit closed();
    }
    void answer(ScreenAnswer a) override {
        answers << a;
        if (a == ScreenAnswer::Computer)
            audienceAnswer = AudienceMode::Computer;
        else if (a == ScreenAnswer::Human)
            audienceAnswer = AudienceMode::Human;
        // Other answers close the dialog as well and leave audienceAnswer as it was.
        close();
    }

    QList<ScreenAnswer> answers;
    bool autoClose = true;
    std::optional<AudienceMode> audienceAnswer = AudienceMode::Computer;
    int audienceChoices = 0;
    QList<QList<int>> polls;
    QStringList countdowns;

signals:
    void closed();

private:
    QCoro::Task<> waitForClose() {
        co_await qCoro(this, &FakeDialogs::closed);
        _closeQueued = false;
    }
    bool _closeQueued = false;
};

class FakeProcess : public ProcessControl {
public:
    // Unlike a real exit this returns, so the caller's code after it still runs.
    void exitNow(int code) override { exits << code; }
    QList<int> exits;
};

} // namespace bk::testing
