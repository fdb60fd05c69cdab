#pragma once
// The answer flashes of an output window, driven by the cue counter of the host's snapshots:
// a new "lock" cue pulses the chosen answer gold for 900 ms, "reveal_correct" green for 1200 ms,
// "reveal_wrong" red for 1100 ms and then the correct answer green until 2300 ms. The pulse itself
// (260 ms back and forth) is drawn by the view while `pulseRunning`; the timings run on a Clock.

#include "core/clock.h"
#include "core/show_enums.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace bk {

class OutAnswerFlashDriver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Per option A..D: its FlashKind.
    Q_PROPERTY(QVariantList flashKinds READ flashKindValues NOTIFY flashesChanged)
    Q_PROPERTY(bool pulseRunning READ pulseRunning NOTIFY flashesChanged)

public:
    static constexpr Ms kLockFlash{900};
    static constexpr Ms kCorrectFlash{1200};
    static constexpr Ms kWrongFlash{1100};
    static constexpr Ms kWrongThenCorrectEnd{2300};

    explicit OutAnswerFlashDriver(QObject *parent = nullptr); // on viewClock()
    explicit OutAnswerFlashDriver(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~OutAnswerFlashDriver() override;

    // One redraw's configuration (selectedIndex -1: none). The first call only sets the driver
    // up and plays nothing; a later call whose animTick differs from the last one acted on
    // starts that cue.
    Q_INVOKABLE void configure(bk::AnimPhases::Value animPhase, qint64 animTick, qint64 selectedIndex,
                               qint64 correctIndex);

    QList<FlashKind> flashKinds() const;
    QVariantList flashKindValues() const;
    bool pulseRunning() const { return _pulse; }
    const QMap<int, FlashKind> &flashes() const { return _flashes; }

signals:
    void flashesChanged();
    // A configuration with a new animTick was acted on (also for AnimPhase::Idle).
    void cueStarted(bk::AnimPhases::Value animPhase);

private:
    void _mark(qint64 index, FlashKind kind);
    void _stop();

    std::shared_ptr<Clock> _clock;
    std::unique_ptr<ClockTimer> _stepTimer; // the switch from red to green of a wrong answer
    std::unique_ptr<ClockTimer> _endTimer;  // the end of the cue
    bool _configured = false;
    int64_t _lastTick = -1;
    QMap<int, FlashKind> _flashes;
    bool _pulse = false;
    qint64 _correctIndex = 0;
};

} // namespace bk
