#pragma once
// The countdown of the host's timer dialog (a phone call, a live audience vote): the remaining
// whole seconds and a one-second periodic timer on the view clock. START runs it, STOP pauses it
// and keeps the time, and at 0 it stops by itself; nothing else resets it. Destroying it (the
// dialog's removal) cancels the timer.

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace bk {

class HostCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The length in whole seconds (negative counts as 0). Setting it starts over: stopped, with
    // the full length remaining.
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // The remaining time as "mm:ss" (60 seconds: "01:00").
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // On the view clock (viewClock()), taken once here.
    explicit HostCountdown(QObject *parent = nullptr);
    explicit HostCountdown(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~HostCountdown() override;

    int seconds() const { return _seconds; }
    void setSeconds(int seconds);
    int remaining() const { return _remaining; }
    bool running() const { return _running; }
    QString text() const { return minutesSeconds(_remaining); }

    // START: runs the countdown from the remaining time; nothing when it already runs.
    Q_INVOKABLE void start();
    // STOP: cancels the timer and keeps the remaining time.
    Q_INVOKABLE void stop();

    // Minutes and seconds, two digits each with a leading zero, joined by ":".
    static QString minutesSeconds(int seconds);

signals:
    void secondsChanged();
    void changed();

private:
    void _tick();

    std::shared_ptr<Clock> _clock;
    std::unique_ptr<ClockTimer> _timer;
    int _seconds = 0;
    int _remaining = 0;
    bool _running = false;
};

} // namespace bk
