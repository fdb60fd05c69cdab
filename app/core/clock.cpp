/*
 * Puts Qt timers behind the clock interface and hands out the clocks that the program shares.
 * Sleeping is built on createTimer() alone, so a clock that supplies timers gets coroutine sleeps
 * with it. The view clock is looked up at each call: an installed one wins, otherwise the real
 * clock is returned.
 */
#include "core/clock.h"

#include "core/launch_args.h"

#include <QCoroSignal>
#include <QTimer>

namespace bk {

QCoro::Task<> Clock::sleep(Ms interval) {
    // Held in the coroutine's frame, so the timer outlives the suspension and is destroyed when
    // the coroutine ends.
    std::unique_ptr<ClockTimer> timer = createTimer();
    timer->start(interval, false);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

namespace {
class QtClockTimer : public ClockTimer {
public:
    QtClockTimer() { connect(&_timer, &QTimer::timeout, this, &ClockTimer::timeout); }
    void start(Ms interval, bool repeating) override {
        _timer.setSingleShot(!repeating);
        // Coarse timers may be off by about 5 percent, so intervals under two seconds use the
        // precise kind.
        _timer.setTimerType(interval < Ms(2000) ? Qt::PreciseTimer : Qt::CoarseTimer);
        _timer.start(interval);
    }
    void stop() override { _timer.stop(); }
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
};
} // namespace

int64_t QtClock::nowMs() const {
    return wallClockMs();
}
std::unique_ptr<ClockTimer> QtClock::createTimer() {
    return std::make_unique<QtClockTimer>();
}

std::shared_ptr<Clock> realClock() {
    static const std::shared_ptr<Clock> clock = std::make_shared<QtClock>();
    return clock;
}

namespace {
std::shared_ptr<Clock> &installedViewClock() {
    static std::shared_ptr<Clock> clock;
    return clock;
}
} // namespace

std::shared_ptr<Clock> viewClock() {
    const std::shared_ptr<Clock> &installed = installedViewClock();
    return installed ? installed : realClock();
}

void setViewClock(std::shared_ptr<Clock> clock) {
    installedViewClock() = std::move(clock);
}

} // namespace bk
