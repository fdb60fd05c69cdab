/*
 * Counts whole seconds down on a periodic clock timer and reports each step through changed().
 * setSeconds() loads a length and leaves it stopped, start() and stop() switch the ticking, and
 * _tick() ends the run at 0.
 */
#include "game/host_countdown.h"

#include <algorithm>

namespace bk {

namespace {
constexpr Ms kTick{1000};
}

HostCountdown::HostCountdown(QObject *parent) : HostCountdown(viewClock(), parent) {}

HostCountdown::HostCountdown(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), _clock(std::move(clock)), _timer(_clock->createTimer()) {
    connect(_timer.get(), &ClockTimer::timeout, this, &HostCountdown::_tick);
}

HostCountdown::~HostCountdown() {
    // The dialog is gone, however it went: its countdown ends with it.
    _timer->stop();
}

void HostCountdown::setSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    // Compared before _seconds is overwritten: setting 60 again still rewinds to 60 and emits
    // changed(), but not secondsChanged().
    const bool lengthChanged = seconds != _seconds;
    _timer->stop();
    _seconds = seconds;
    _remaining = seconds;
    _running = false;
    if (lengthChanged) emit secondsChanged();
    emit changed();
}

void HostCountdown::start() {
    if (_running) return;
    _running = true;
    _timer->start(kTick, true);
    emit changed();
}

void HostCountdown::stop() {
    _timer->stop();
    if (!_running) return;
    _running = false;
    emit changed();
}

void HostCountdown::_tick() {
    if (!_running) return;
    --_remaining;
    // Started with 0 left, the first tick gives -1, which is put back to 0 before changed() lets
    // the views read it.
    if (_remaining <= 0) {
        _remaining = 0;
        _running = false;
        _timer->stop();
    }
    emit changed();
}

QString HostCountdown::minutesSeconds(int seconds) {
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace bk
