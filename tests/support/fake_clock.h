#pragma once
// A clock for tests: time stands still until advance(), which fires every due timer in time
// order (timers due at the same moment in the order they were started) and lets the
// coroutines they wake run before the next one fires.

#include "core/clock.h"

#include <QList>

namespace bk {

class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t startMs = 1'700'000'000'000);
    ~FakeClock() override;

    int64_t nowMs() const override { return _now; }
    std::unique_ptr<ClockTimer> createTimer() override;

    // Moves time forward by `delta`, firing what falls due on the way.
    void advance(Ms delta);
    // Fires what is due now (0 ms timers) without moving time.
    void settle() { advance(Ms(0)); }
    int64_t elapsedMs() const { return _now - _start; }
    int activeTimers() const;

private:
    friend class FakeClockTimer;
    int64_t _start;
    int64_t _now;
    uint64_t _sequence = 0;
    QList<class FakeClockTimer *> _timers;
};

} // namespace bk
