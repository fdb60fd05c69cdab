// The game screen's logic: construction, opening and closing, what the views read, and the
// sequences of the screen itself (boot, restart, mute, theme, settings).

#include "game/game_screen_logic.h"
#include "game/sound_assets.h"

#include "shell/error_hooks.h"

#include <cstdio>

namespace bk {

using namespace sounds;

QString answerFlashKindName(AnswerFlashKind kind) {
    switch (kind) {
    case AnswerFlashKind::Lock: return QStringLiteral("lock");
    case AnswerFlashKind::Correct: return QStringLiteral("correct");
    case AnswerFlashKind::Wrong: return QStringLiteral("wrong");
    }
    return {};
}

GameScreenLogic::GameScreenLogic(GameScreenPorts ports, NdiOutputMode mode, int64_t sessionSeed, QObject *parent)
    : QObject(parent), GameScreenData(ports.preferences, ports.assets, sessionSeed), _ports(std::move(ports)),
      _audio(_ports.audio), _clock(_ports.clock ? _ports.clock : realClock()), _mode(mode),
      _rng(_ports.randomSeed ? _ports.randomSeed : std::random_device{}()) {
    if (!_ports.syncBus) _ports.syncBus = std::make_shared<SyncBus>(SyncBus::forUserDocuments());
    _questionTimer = _clock->createTimer();
    connect(_questionTimer.get(), &ClockTimer::timeout, this, [this] { _tick(); });
    _syncTimer = _clock->createTimer();
    connect(_syncTimer.get(), &ClockTimer::timeout, this, [this] { _writeSnapshotNow(); });
}

GameScreenLogic::~GameScreenLogic() { close(); }

void GameScreenLogic::open() {
    if (_open) return;
    _open = true;
    startDetached(_boot());
}

void GameScreenLogic::close() {
    if (!_open) return;
    _open = false;
    _stopTimer();
    _syncTimer->stop();
    _answerFlashes.clear();
    _flashPulseRunning = false;
}

QCoro::Task<> GameScreenLogic::_safely(QCoro::Task<> sound) {
    // A sound that cannot start is reported and the game goes on as if it had started.
    try {
        co_await std::move(sound);
    } catch (...) {
        reportRuntimeError(std::current_exception());
    }
}

// ---- intents ----

void GameScreenLogic::handleSelect(int index) { startDetached(_handleSelect(index)); }
void GameScreenLogic::handleLock() { startDetached(_handleLock()); }
void GameScreenLogic::handleFinal() { startDetached(_handleFinal()); }
void GameScreenLogic::handleNext() { startDetached(_handleNext()); }
void GameScreenLogic::handleEnd() { startDetached(_handleEnd()); }
void GameScreenLogic::restart() { startDetached(_restartSequence()); }
void GameScreenLogic::toggleMute() { startDetached(_muteSequence()); }
void GameScreenLogic::themeToggled() { startDetached(_themeSequence()); }
void GameScreenLogic::openSettings() { startDetached(_openSettings()); }
void GameScreenLogic::use5050() { startDetached(_use5050()); }
void GameScreenLogic::usePhone() { startDetached(_usePhone()); }
void GameScreenLogic::useAudience() { startDetached(_useAudience()); }
void GameScreenLogic::useSwitch() { startDetached(_useSwitch()); }

// ---- view-facing state ----

int GameScreenLogic::level() const { return game ? int(game->current().level) : 0; }
QString GameScreenLogic::prompt() const { return game ? game->current().prompt : QString(); }
QStringList GameScreenLogic::options() const { return game ? game->current().options : QStringList(4, QString()); }
int GameScreenLogic::correctIndex() const { return game ? int(game->current().correctIndex) : 0; }
int GameScreenLogic::selectedIndex() const { return game && game->selectedIndex() ? *game->selectedIndex() : -1; }
QString GameScreenLogic::revealStateText() const {
    return revealStateName(game ? game->revealState() : RevealState::Idle);
}
QString GameScreenLogic::bibleRef() const { return game ? game->current().bibleRef : QString(); }
QString GameScreenLogic::kjvVerseText() const { return game ? game->current().kjvVerseText : QString(); }
QString GameScreenLogic::explanation() const { return game ? game->current().explanation : QString(); }

QVariantList GameScreenLogic::disabledOptionsList() const {
    QVariantList out;
    for (int i : _disabledOptions) out << i;
    return out;
}

QVariantList GameScreenLogic::guaranteedLevelsList() const {
    QVariantList out;
    for (int64_t l : _guaranteedLevels) out << qint64(l);
    return out;
}

QStringList GameScreenLogic::flashKinds() const {
    QStringList out(4, QString());
    for (auto it = _answerFlashes.cbegin(); it != _answerFlashes.cend(); ++it)
        if (it.key() >= 0 && it.key() < 4) out[it.key()] = answerFlashKindName(it.value());
    return out;
}

bool GameScreenLogic::isQuestionTimerRunning() const { return _questionTimer->isActive(); }
bool GameScreenLogic::isPublicationPending() const { return _syncTimer->isActive(); }

// ---- boot and the screen's own sequences ----

QCoro::Task<> GameScreenLogic::_boot() {
    QPointer<GameScreenLogic> self(this);
    if (!_isHostWindow()) {
        // Output windows run no game: they show what the host publishes.
        _loading = false;
        _redraw();
        co_return;
    }
    try {
        co_await _loadSettingsAndData();
        if (!self) co_return;
        _startNewRound();
    } catch (const std::exception &e) {
        if (!self) co_return;
        _bootError = QString::fromUtf8(e.what());
        std::fprintf(stderr, "Boot error: %s\n", e.what());
        std::fflush(stderr);
        emit bootFailed(_bootError);
    }
    if (!_alive(self)) co_return;
    _loading = false;
    _redraw();
    // The first game is published as soon as loading ends, so the output windows show it
    // before the host's first action.
    _publishSync(0);
    co_await _clock->sleep(Ms(0)); // after the next frame
    if (!_alive(self)) co_return;
    _requestKeyboardFocus();
    if (!_audio) co_return;
    _audio->init();
    _questionMusicOn = true;
    co_await _safely(_audio->playBgm(kQuestionMusic));
}

QCoro::Task<> GameScreenLogic::_restartSequence() {
    QPointer<GameScreenLogic> self(this);
    if (!_isHostWindow() || _loading) co_return;
    co_await _reloadAndStartNewRound();
    if (!_alive(self)) co_return;
    _redraw();
    _questionMusicOn = true;
    if (_audio) co_await _safely(_audio->playBgm(kQuestionMusic));
    if (!_alive(self)) co_return;
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<bool> GameScreenLogic::_reloadAndStartNewRound() {
    QPointer<GameScreenLogic> self(this);
    _stopTimer();
    try {
        co_await _loadSettingsAndData();
        if (!self) co_return false;
        _startNewRound();
        _bootError.clear();
        co_return true;
    } catch (const std::exception &e) {
        if (!self) co_return false;
        if (!game) _bootError = QString::fromUtf8(e.what()); // still no game: keep showing why
        reportRuntimeError(QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<> GameScreenLogic::_muteSequence() {
    QPointer<GameScreenLogic> self(this);
    if (!game || !_audio) co_return;
    co_await _safely(_audio->toggleMute());
    if (!_alive(self)) co_return;
    _redraw();
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_themeSequence() {
    if (!game) co_return;
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_openSettings() {
    QPointer<GameScreenLogic> self(this);
    if (!_isHostWindow() || _loading || !_ports.navigator) co_return;
    _stopTimer();
    co_await _ports.navigator->openSettings();
    if (!_alive(self)) co_return;
    try {
        co_await _loadSettingsOnly();
    } catch (...) {
        reportRuntimeError(std::current_exception());
    }
    if (!_alive(self)) co_return;
    _redraw();
    _resetAndStartTimer();
    // The game may have ended while the settings were open (the failed screen of a wrong answer
    // opens over them): its result screen keeps the intro music.
    if (!_gameEnded) {
        _questionMusicOn = true;
        if (_audio) co_await _safely(_audio->playBgm(kQuestionMusic));
        if (!_alive(self)) co_return;
    }
    _requestKeyboardFocus();
    _publishSync();
}

} // namespace bk
