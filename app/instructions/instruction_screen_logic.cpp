/*
 * Runs the instruction screen around one position: 0 to 11 are steps, 12 is the summary. open()
 * starts music and intro flash, then shows the first step; showing a step hands it to the speech
 * service and starts the wait for its buttons. Speech signals and the watchdog drive the speaking
 * flag and the music volume. The coroutines check after each wait whether this object still exists
 * before touching it, and once startQuiz() is called no step change is accepted.
 */
#include "instructions/instruction_screen_logic.h"

#include "core/error_hooks.h"
#include "core/while_alive.h"

#include <algorithm>

namespace bk {

namespace {
const QString kIntroMusic = QStringLiteral("assets/audio/intro.mp3");
const QString kCorrectSound = QStringLiteral("assets/audio/correct.mp3");
constexpr int kFlashes = 5;
constexpr Ms kFlashDelay{500};
constexpr Ms kFlashStep{200};
constexpr double kFlashOn = 0.3;
constexpr double kFlashRest = 0.1;
} // namespace

InstructionScreenLogic::InstructionScreenLogic(Ports ports, QObject *parent)
    : QObject(parent), _ports(std::move(ports)) {
    _initTts();
}

InstructionScreenLogic::~InstructionScreenLogic() {
    _cancelWatchdog();
    if (_tts) {
        // Disconnected before the stop, so an end signal sent by stop() cannot reach an object
        // that is being destroyed.
        _tts->disconnect(this);
        _stopSpeech();
    }
}

// Insets of 48 and 20 give 138; without insets the gap is 90.
double InstructionScreenLogic::taskbarGapFor(double viewPaddingBottom, double paddingBottom) {
    return std::max(viewPaddingBottom, paddingBottom) + 90.0;
}

// The summary position is one past the last step, so it has to be caught before the list is
// indexed; text() and icon() do the same.
QString InstructionScreenLogic::title() const {
    return isSummary() ? QString() : instructionSteps()[_position].title;
}
QString InstructionScreenLogic::text() const {
    return isSummary() ? QString() : instructionSteps()[_position].text;
}
QString InstructionScreenLogic::icon() const {
    return isSummary() ? QString() : instructionSteps()[_position].icon;
}

// The first of 12 steps gives 8.33, shown as "8% complete"; the last step gives 100, and the
// summary stays there because progress() caps the step number.
QString InstructionScreenLogic::progressText() const {
    return QString::number(qRound(100.0 * progress())) + QStringLiteral("% complete");
}

// --- speech ---------------------------------------------------------------------------------

void InstructionScreenLogic::_initTts() {
    try {
        // Held in a local until it is fully set up: if anything below throws, _tts stays empty and
        // narration is off.
        std::unique_ptr<SpeechService> tts = _ports.makeSpeech ? _ports.makeSpeech() : nullptr;
        if (!tts) throw SpeechError("no speech service");
        connect(tts.get(), &SpeechService::started, this, &InstructionScreenLogic::_onStarted);
        connect(tts.get(), &SpeechService::completed, this, &InstructionScreenLogic::_onEnded);
        connect(tts.get(), &SpeechService::cancelled, this, &InstructionScreenLogic::_onEnded);
        connect(tts.get(), &SpeechService::failed, this, &InstructionScreenLogic::_onEnded);
        if (const std::optional<VoicePick> voice = pickVoice(tts->voices()))
            tts->setVoice(voice->name, voice->locale);
        else
            tts->setLanguage(kFallbackLanguage);
        // Rate and pitch go in together with the value that counts as normal on their own scale,
        // 0.5 and 1.0.
        tts->setRate(toQtSpeechScale(kSpeechRate, 0.5));
        tts->setPitch(toQtSpeechScale(kSpeechPitch, 1.0));
        tts->setVolume(1.0);
        _tts = std::move(tts);
        _speechReady = true;
    } catch (const std::exception &) {
        // No speech: the screen works silently.
        _tts.reset();
        _speechReady = false;
    }
    emit stateChanged();
}

// Dropping the watchdog here lets a narration run longer than 20 s without losing its speaking
// state.
void InstructionScreenLogic::_onStarted() {
    _speechStarted = true;
    _cancelWatchdog();
    _setMusicVolume(kMusicUnderSpeech);
    _setSpeaking(true);
}

// Completed, cancelled and failed speech all end here, so each of them brings the music back up
// and lets the buttons appear.
void InstructionScreenLogic::_onEnded() {
    _speechStarted = false;
    _cancelWatchdog();
    _setMusicVolume(kMusicVolume);
    _setSpeaking(false);
}

void InstructionScreenLogic::_speakCurrentInstruction() {
    if (!_speechReady || !_tts || isSummary()) return;
    // Comes before the new watchdog is made: an end signal sent during stop() runs _onEnded(),
    // which would otherwise cancel the timer of the new step.
    _stopSpeech();
    const InstructionStep &step = instructionSteps()[_position];
    const QString spoken = spokenText(step.title, step.text);

    _watchdog = _ports.clock->createTimer();
    connect(_watchdog.get(), &ClockTimer::timeout, this, [this] {
        if (_speechStarted) return;
        _setMusicVolume(kMusicVolume);
        _setSpeaking(false);
    });
    _watchdog->start(kWatchdog, false);

    // "Speaking..." shows from the moment the step is handed over; the start the service reports
    // lowers the music, and without one the watchdog clears it.
    _setSpeaking(true);
    try {
        _tts->speak(spoken);
    } catch (const std::exception &) {
        // Nothing was handed over, so the state set above is undone by hand instead of waiting for
        // the watchdog.
        _cancelWatchdog();
        _setMusicVolume(kMusicVolume);
        _setSpeaking(false);
    }
}

// Destroying the timer also ends its connection, so no late timeout can arrive.
void InstructionScreenLogic::_cancelWatchdog() {
    _watchdog.reset();
}

void InstructionScreenLogic::_stopSpeech() {
    if (!_tts) return;
    try {
        _tts->stop();
    } catch (const std::exception &) {
        // A failure to stop changes nothing for the screen.
    }
}

void InstructionScreenLogic::_setMusicVolume(double volume) {
    if (_ports.audio) startDetached(_ports.audio->setBgmVolume(volume));
}

void InstructionScreenLogic::_setSpeaking(bool speaking) {
    if (_speaking == speaking) return;
    _speaking = speaking;
    emit stateChanged();
}

// --- opening and steps ------------------------------------------------------------------------

void InstructionScreenLogic::open() {
    // A second call must not start the music, the flash and the first step again.
    if (_opened) return;
    _opened = true;
    startDetached(_open());
}

QCoro::Task<> InstructionScreenLogic::_open() {
    if (AudioController *audio = _ports.audio) {
        audio->init();
        try {
            const bool alive = co_await whileAlive(this, audio->playBgm(kIntroMusic));
            if (!alive) co_return;
        } catch (const std::exception &) {
            // Without music the instructions still run; the failure goes to the error hook.
            reportRuntimeError(std::current_exception(), logInstructions());
        }
        const bool alive = co_await whileAlive(this, audio->setBgmVolume(kMusicVolume));
        if (!alive) co_return;
    }
    // Runs beside the wait below and does not delay it: the first step comes after 1000 ms, while
    // the flashes are still going.
    startDetached(_startIntroEffects());
    const bool alive = co_await whileAlive(this, _ports.clock->sleep(kFirstStepDelay));
    if (!alive) co_return;
    _showCurrentInstruction();
}

// The burst comes at 500 ms, then five flashes of 200 ms on and 200 ms off, so the resting opacity
// is reached at about 2500 ms.
QCoro::Task<> InstructionScreenLogic::_startIntroEffects() {
    // This copy keeps the clock alive during the waits even if the screen is destroyed meanwhile.
    const std::shared_ptr<Clock> clock = _ports.clock;
    bool alive = co_await whileAlive(this, clock->sleep(kFlashDelay));
    if (!alive) co_return;
    emit burstRequested();
    for (int i = 0; i < kFlashes; ++i) {
        _setFlash(kFlashOn);
        alive = co_await whileAlive(this, clock->sleep(kFlashStep));
        if (!alive) co_return;
        _setFlash(0);
        alive = co_await whileAlive(this, clock->sleep(kFlashStep));
        if (!alive) co_return;
    }
    _setFlash(kFlashRest);
}

void InstructionScreenLogic::_setFlash(double opacity) {
    _flashOpacity = opacity;
    emit stateChanged();
}

void InstructionScreenLogic::_showCurrentInstruction() {
    emit stepAppeared();
    _speakCurrentInstruction();
    startDetached(_markStepShownLater(++_stepGeneration));
}

// Each step shown raises the generation. If Next is pressed 300 ms into the first step, its wait
// ends with generation 1 while the current one is 2 and does nothing; the second step gets its own
// full 500 ms. The buttons also stay hidden while speech is running.
QCoro::Task<> InstructionScreenLogic::_markStepShownLater(uint64_t generation) {
    const bool alive = co_await whileAlive(this, _ports.clock->sleep(kButtonsDelay));
    // Only the step still on screen gets its buttons.
    if (!alive || generation != _stepGeneration || isSummary()) co_return;
    _stepShown = true;
    emit stateChanged();
}

void InstructionScreenLogic::_nextStep() {
    if (_leaving) return;
    // Position 10 still moves on to 11, the last step; from 11 the way leads to the summary.
    if (_position < kSummaryPosition - 1) {
        ++_position;
        _stepShown = false;
        emit stateChanged();
        _showCurrentInstruction();
        return;
    }
    _goToSummary();
}

void InstructionScreenLogic::_previousStep() {
    if (_leaving || _position < 1) return;
    --_position;
    _stepShown = false;
    emit stateChanged();
    _showCurrentInstruction();
}

void InstructionScreenLogic::_skipToEnd() {
    if (_leaving) return;
    _goToSummary();
}

void InstructionScreenLogic::_goToSummary() {
    _position = kSummaryPosition;
    _stepShown = false;
    // Makes a button wait that is still running for the step just left out of date.
    ++_stepGeneration;
    emit stateChanged();
    if (_ports.audio) startDetached(_ports.audio->playSfxExclusive(kCorrectSound));
    emit burstRequested();
}

// --- leaving --------------------------------------------------------------------------------

void InstructionScreenLogic::startQuiz() {
    if (_leaving) return;
    // Set before the coroutine starts, so a second press cannot request the quiz twice.
    _leaving = true;
    startDetached(_startQuiz());
}

QCoro::Task<> InstructionScreenLogic::_startQuiz() {
    // Speech stops first because its end signal sets the music to 0.1; the in-game volume has to
    // be set after that to last.
    _stopSpeech();
    if (_ports.audio) {
        const bool alive = co_await whileAlive(this, _ports.audio->setBgmVolume(kMusicInGame));
        if (!alive) co_return;
    }
    emit quizRequested();
}

void InstructionScreenLogic::_exitApp() {
    if (_ports.process) _ports.process->exitNow(0);
}

} // namespace bk
