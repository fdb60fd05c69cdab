#pragma once
// Time as the game logic sees it: the wall clock, one-shot and periodic timers, and sleeping in
// a coroutine. QtClock wraps Qt timers; tests use FakeClock, whose time moves only when told.

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>

namespace bk {

using Ms = std::chrono::milliseconds;

// A timer made by a Clock. It fires `timeout` after its interval, once or repeatedly, until
// stopped or destroyed.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    virtual void start(Ms interval, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
signals:
    void timeout();
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0; // wall clock, ms since 1970-01-01 UTC
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;

    // Resumes after `interval` (0: on the next turn of the event loop).
    QCoro::Task<> sleep(Ms interval);
};

class QtClock : public Clock {
public:
    int64_t nowMs() const override;
    std::unique_ptr<ClockTimer> createTimer() override;
};

std::shared_ptr<Clock> realClock();

// The clock of the timers that belong to views (a dialog's countdown): realClock() unless a test
// installed another with setViewClock(). Used from the main thread only.
std::shared_ptr<Clock> viewClock();
// Installs the clock that viewClock() returns from now on; nullptr brings back the real clock.
// Objects that already took a clock keep theirs.
void setViewClock(std::shared_ptr<Clock> clock);

} // namespace bk
