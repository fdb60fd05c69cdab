#pragma once
// The logic of the instruction screen: which step is shown, the narration through the speech
// service with its 20 s watchdog, the background music's volume under speech, the intro flash,
// and the way on to the quiz. The view draws these properties and calls the intents.

#include "audio/audio_controller.h"
#include "core/clock.h"
#include "core/ports.h"
#include "instructions/instruction_steps.h"
#include "instructions/speech_service.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace bk {

class InstructionScreenLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by InstructionScreenHost")
    Q_PROPERTY(int position READ position NOTIFY stateChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(bool isSummary READ isSummary NOTIFY stateChanged)
    Q_PROPERTY(int stepNumber READ stepNumber NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY stateChanged)
    Q_PROPERTY(bool speechReady READ speechReady NOTIFY stateChanged)
    Q_PROPERTY(bool speaking READ speaking NOTIFY stateChanged)
    Q_PROPERTY(bool stepShown READ stepShown NOTIFY stateChanged)
    Q_PROPERTY(bool buttonsVisible READ buttonsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool previousVisible READ previousVisible NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY stateChanged)
    Q_PROPERTY(double flashOpacity READ flashOpacity NOTIFY stateChanged)
    Q_PROPERTY(double bottomTaskbarGap READ bottomTaskbarGap CONSTANT)

public:
    static constexpr int kSummaryPosition = 12;
    static constexpr double kSpeechRate = 0.45;  // a normal rate is 0.5
    static constexpr double kSpeechPitch = 0.95; // a normal pitch is 1.0
    static constexpr double kMusicVolume = 0.1;
    static constexpr double kMusicUnderSpeech = 0.02;
    static constexpr double kMusicInGame = 1.0;
    static constexpr Ms kWatchdog{20'000};
    static constexpr Ms kButtonsDelay{500};
    static constexpr Ms kFirstStepDelay{1000};
    static inline const QString kFallbackLanguage = QStringLiteral("en-US");

    struct Ports {
        std::shared_ptr<Clock> clock;
        AudioController *audio = nullptr; // the window's; outlives the screen
        // Makes the speech service; may throw SpeechError or return null (no speech).
        std::function<std::unique_ptr<SpeechService>()> makeSpeech;
        std::shared_ptr<ProcessControl> process;
    };

    explicit InstructionScreenLogic(Ports ports, QObject *parent = nullptr);
    ~InstructionScreenLogic() override;

    // The bottom space kept free for a taskbar: the larger of the two bottom insets plus 90.
    static double taskbarGapFor(double viewPaddingBottom, double paddingBottom);

    int position() const { return _position; }
    int stepCount() const { return int(instructionSteps().size()); }
    bool isSummary() const { return _position >= kSummaryPosition; }
    int stepNumber() const { return std::min(_position + 1, stepCount()); }
    QString title() const;
    QString text() const;
    QString icon() const;
    bool speechReady() const { return _speechReady; }
    bool speaking() const { return _speaking; }
    bool stepShown() const { return _stepShown; }
    bool buttonsVisible() const { return !isSummary() && _stepShown && !_speaking; }
    bool previousVisible() const { return _position >= 1 && !isSummary(); }
    double progress() const { return double(std::min(_position + 1, stepCount())) / stepCount(); }
    QString progressText() const;
    double flashOpacity() const { return _flashOpacity; }
    double bottomTaskbarGap() const { return taskbarGapFor(0, 0); }
    bool watchdogActive() const { return _watchdog && _watchdog->isActive(); }

    // The screen has drawn its first frame: music, intro effects, then the first step.
    Q_INVOKABLE void open();
    Q_INVOKABLE void speakCurrentInstruction() { _speakCurrentInstruction(); }
    Q_INVOKABLE void nextStep() { _nextStep(); }
    Q_INVOKABLE void previousStep() { _previousStep(); }
    Q_INVOKABLE void skipToEnd() { _skipToEnd(); }
    Q_INVOKABLE void startQuiz();
    Q_INVOKABLE void exitApp() { _exitApp(); }

signals:
    void stateChanged();
    // A step has appeared: the view restarts its slide and fade.
    void stepAppeared();
    // The view plays one particle burst.
    void burstRequested();
    // The view replaces the screen by the game screen.
    void quizRequested();

private:
    QCoro::Task<> _open();
    void _initTts();
    void _showCurrentInstruction();
    QCoro::Task<> _markStepShownLater(uint64_t generation);
    void _speakCurrentInstruction();
    QCoro::Task<> _startIntroEffects();
    void _nextStep();
    void _previousStep();
    void _skipToEnd();
    void _goToSummary();
    QCoro::Task<> _startQuiz();
    void _exitApp();

    void _onStarted();
    void _onEnded();
    void _cancelWatchdog();
    void _stopSpeech();
    void _setMusicVolume(double volume);
    void _setSpeaking(bool speaking);
    void _setFlash(double opacity);

    Ports _ports;
    int _position = 0;
    bool _speechReady = false;
    std::unique_ptr<SpeechService> _tts;
    bool _speaking = false;
    bool _speechStarted = false;
    bool _stepShown = false;
    double _flashOpacity = 0;
    std::unique_ptr<ClockTimer> _watchdog;
    uint64_t _stepGeneration = 0;
    bool _opened = false;
    bool _leaving = false;
};

} // namespace bk
