/*
 * Implements a clock whose timers fire only inside advance(). Timers register with the clock when
 * built, and advance() repeatedly picks the earliest due one, moves the time to it and emits its
 * signal.
 */
#include "fake_clock.h"

#include <QCoreApplication>

namespace bk {

class FakeClockTimer : public ClockTimer {
public:
    explicit FakeClockTimer(FakeClock *clock) : _clock(clock) { _clock->_timers.append(this); }
    // Clock and timer may die in either order: the timer leaves the list here, and the clock's
    // destructor clears the timers' back pointers.
    ~FakeClockTimer() override {
        if (_clock) _clock->_timers.removeOne(this);
    }
    void start(Ms interval, bool repeating) override {
        _interval = std::max<int64_t>(interval.count(), 0);
        _repeating = repeating;
        _due = _clock ? _clock->_now + _interval : 0;
        // The rising number breaks ties between equal due times, so a restarted timer goes behind
        // its peers.
        _order = _clock ? ++_clock->_sequence : 0;
        _active = true;
    }
    void stop() override { _active = false; }
    bool isActive() const override { return _active; }

    FakeClock *_clock;
    int64_t _interval = 0;
    int64_t _due = 0;
    uint64_t _order = 0;
    bool _repeating = false;
    bool _active = false;
};

FakeClock::FakeClock(int64_t startMs) : _start(startMs), _now(startMs) {}

FakeClock::~FakeClock() {
    for (FakeClockTimer *t : _timers)
        t->_clock = nullptr;
}

std::unique_ptr<ClockTimer> FakeClock::createTimer() {
    return std::make_unique<FakeClockTimer>(this);
}

int FakeClock::activeTimers() const {
    int n = 0;
    for (const FakeClockTimer *t : _timers)
        n += t->_active;
    return n;
}

void FakeClock::advance(Ms delta) {
    const int64_t target = _now + delta.count();
    for (;;) {
        // Let posted work (deferred deletes, queued calls) run between timer firings.
        QCoreApplication::sendPostedEvents();
        // The search starts afresh after each firing, since a handler may start, stop or destroy
        // timers.
        FakeClockTimer *next = nullptr;
        for (FakeClockTimer *t : _timers)
            if (t->_active && t->_due <= target &&
                (!next || t->_due < next->_due || (t->_due == next->_due && t->_order < next->_order)))
                next = t;
        if (!next) break;
        _now = std::max(_now, next->_due);
        if (next->_repeating) {
            // The step of at least 1 ms keeps a repeating 0 ms timer from staying due forever.
            next->_due += std::max<int64_t>(next->_interval, 1);
            next->_order = ++_sequence;
        } else {
            next->_active = false;
        }
        emit next->timeout();
    }
    _now = target;
    QCoreApplication::sendPostedEvents();
}

} // namespace bk
