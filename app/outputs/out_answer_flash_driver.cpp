/*
 * Turns a change of the cue counter into flash marks on the four options and lets timers take them
 * away again. configure() wipes the previous cue, marks the chosen option and starts the end
 * timer; a wrong answer also starts the step timer, which swaps the marks midway. The timer
 * handlers work on the same marks and pulse flag as configure().
 */
#include "outputs/out_answer_flash_driver.h"

namespace bk {

OutAnswerFlashDriver::OutAnswerFlashDriver(QObject *parent) : OutAnswerFlashDriver(viewClock(), parent) {}

OutAnswerFlashDriver::OutAnswerFlashDriver(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), _clock(std::move(clock)), _stepTimer(_clock->createTimer()),
      _endTimer(_clock->createTimer()) {
    // With option 1 chosen and 2 correct, the marks go from {1: Wrong} to {2: Correct} here. The
    // pulse flag stays set, so the green mark pulses too.
    connect(_stepTimer.get(), &ClockTimer::timeout, this, [this] {
        _flashes.clear();
        _mark(_correctIndex, FlashKind::Correct);
        emit flashesChanged();
    });
    connect(_endTimer.get(), &ClockTimer::timeout, this, [this] {
        _stop();
        emit flashesChanged();
    });
}

// The timers die with the driver: a cue never acts after its view has gone.
OutAnswerFlashDriver::~OutAnswerFlashDriver() = default;

QList<FlashKind> OutAnswerFlashDriver::flashKinds() const {
    QList<FlashKind> out(4, FlashKind::None);
    // The keys fit the four entries because _mark() admits only 0 to 3.
    for (auto it = _flashes.cbegin(); it != _flashes.cend(); ++it)
        out[it.key()] = it.value();
    return out;
}

QVariantList OutAnswerFlashDriver::flashKindValues() const {
    QVariantList out;
    for (FlashKind kind : flashKinds())
        out << int(kind);
    return out;
}

void OutAnswerFlashDriver::_mark(qint64 index, FlashKind kind) {
    // Drops -1 (no choice) and other outside values. The test comes before the narrowing to int,
    // so a huge index cannot wrap into a valid one.
    if (index >= 0 && index <= 3) _flashes.insert(int(index), kind);
}

// Emits nothing itself: callers signal once their own changes are complete, so views do not see a
// half-built cue.
void OutAnswerFlashDriver::_stop() {
    _stepTimer->stop();
    _endTimer->stop();
    _pulse = false;
    _flashes.clear();
}

void OutAnswerFlashDriver::configure(AnimPhase animPhase, qint64 animTick, qint64 selectedIndex,
                                     qint64 correctIndex) {
    if (!_configured) {
        _configured = true;
        return;
    }
    if (animTick == _lastTick) return;
    _lastTick = animTick;
    // A new cue replaces the one still on show, its pending steps included.
    _stop();
    // Kept for the step timer, whose handler runs long after this call has returned.
    _correctIndex = correctIndex;
    if (animPhase == AnimPhase::Lock) {
        _mark(selectedIndex, FlashKind::Lock);
        _pulse = true;
        _endTimer->start(kLockFlash, false);
    } else if (animPhase == AnimPhase::RevealCorrect) {
        _mark(selectedIndex, FlashKind::Correct);
        _pulse = true;
        _endTimer->start(kCorrectFlash, false);
    } else if (animPhase == AnimPhase::RevealWrong) {
        _mark(selectedIndex, FlashKind::Wrong);
        _pulse = true;
        _stepTimer->start(kWrongFlash, false);
        // Both timers count from the start of the cue, so green shows for 2300 - 1100 = 1200 ms.
        _endTimer->start(kWrongThenCorrectEnd, false);
    }
    emit flashesChanged();
    emit cueStarted(animPhase);
}

} // namespace bk
