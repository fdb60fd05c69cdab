// The game screen's logic: construction, opening and closing, what the views read, and the
// sequences of the screen itself (boot, restart, mute, theme, settings).

#include "game/game_screen_logic.h"
#include "game/sound_assets.h"

#include "core/error_hooks.h"
#include "core/log.h"

namespace bk {

using namespace sounds;

GameScreenLogic::GameScreenLogic(GameScreenPorts ports, NdiOutputMode mode, int64_t sessionSeed,
                                 QObject *parent)
    : QObject(parent), GameScreenData(ports.preferences, ports.assets, sessionSeed), _ports(std::move(ports)),
      _audio(_ports.audio), _clock(_ports.clock ? _ports.clock : realClock()), _mode(mode),
      _rng(_ports.randomSeed ? _ports.randomSeed : std::random_device{}()) {
    if (!_ports.syncBus) _ports.syncBus = std::make_shared<SyncBus>(SyncBus::forUserDocuments());
    _questionTimer = _clock->createTimer();
    connect(_questionTimer.get(), &ClockTimer::timeout, this, [this] { _tick(); });
    _syncTimer = _clock->createTimer();
    connect(_syncTimer.get(), &ClockTimer::timeout, this, [this] { _writeSnapshotNow(); });
    // The answers' colours follow the palette, also while it fades from one theme to the other.
    connect(AppTheme::instance(), &AppTheme::bkChanged, this, [this] { _redraw(); });
    for (int g = 0; g < GroupCount; ++g)
        _shownGroups << _groupValues(Group(g));
    _answers = answerLooks(showState(), AppTheme::instance()->bk(), _answerFlashes);
}

GameScreenLogic::~GameScreenLogic() {
    close();
}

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
    try {
        co_await std::move(sound);
    } catch (...) {
        reportRuntimeError(std::current_exception(), logAudio());
    }
}

QCoro::Task<> GameScreenLogic::_playMusic(QString track) {
    if (_audio) co_await _safely(_audio->playBgm(track));
}

QCoro::Task<> GameScreenLogic::_switchMusic(QString track) {
    if (_audio) co_await _safely(_audio->switchBgm(track));
}

QCoro::Task<> GameScreenLogic::_playSound(QString sound) {
    if (_audio) co_await _safely(_audio->playSfxExclusive(sound));
}

// ---- navigation ----

void GameScreenLogic::openSettings() {
    startDetached(_openSettings());
}

// ---- view-facing state ----

int GameScreenLogic::level() const {
    return game ? int(game->current().level) : 0;
}
QString GameScreenLogic::prompt() const {
    return game ? game->current().prompt : QString();
}
QStringList GameScreenLogic::options() const {
    return game ? game->current().options : QStringList(4, QString());
}
int GameScreenLogic::correctIndex() const {
    return game ? int(game->current().correctIndex) : 0;
}
int GameScreenLogic::selectedIndex() const {
    return game && game->selectedIndex() ? *game->selectedIndex() : -1;
}
RevealState GameScreenLogic::revealState() const {
    return game ? game->revealState() : RevealState::Idle;
}
QString GameScreenLogic::bibleRef() const {
    return game ? game->current().bibleRef : QString();
}
QString GameScreenLogic::kjvVerseText() const {
    return game ? game->current().kjvVerseText : QString();
}
QString GameScreenLogic::explanation() const {
    return game ? game->current().explanation : QString();
}

QVariantList GameScreenLogic::disabledOptionsList() const {
    QVariantList out;
    for (int i : _disabledOptions)
        out << i;
    return out;
}

QVariantList GameScreenLogic::guaranteedLevelsList() const {
    QVariantList out;
    for (int64_t l : safeHavenLevels)
        out << qint64(l);
    return out;
}

QVariantList GameScreenLogic::_groupValues(Group group) const {
    switch (group) {
    case GameGroup:
        return {_loading,        _bootError, hasGame(),  int(phase()),     quintptr(hostCountdown()),
                questionCount(), _gameEnded, _endReason, int(openDialog())};
    case QuestionGroup:
        return {level(), prompt(), options(), bibleRef(), kjvVerseText(), explanation()};
    case AnswersGroup:
        return {correctIndex(), selectedIndex(),       int(revealState()), isCorrect(),
                _wrongRevealed, disabledOptionsList(), _flashPulseRunning};
    case TimerGroup:
        return {timerEnabled(), secondsLeft(), secondsPerQuestion()};
    case LadderGroup:
        return {prizeLabels, guaranteedLevelsList(), playableLevels()};
    case LifelinesGroup:
        return {lifeline5050Available(), lifelinePhoneAvailable(), lifelineAudienceAvailable(),
                lifelineSwitchAvailable()};
    case AnimationGroup:
        return {int(_animPhase), qint64(_animTick)};
    case MuteGroup:
        return {muted()};
    case GroupCount:
        break;
    }
    return {};
}

void GameScreenLogic::_redraw() {
    using Signal = void (GameScreenLogic::*)();
    static constexpr Signal kSignals[GroupCount] = {
        &GameScreenLogic::gameChanged,      &GameScreenLogic::questionChanged,
        &GameScreenLogic::answersChanged,   &GameScreenLogic::timerChanged,
        &GameScreenLogic::ladderChanged,    &GameScreenLogic::lifelinesChanged,
        &GameScreenLogic::animationChanged, &GameScreenLogic::muteChanged};
    bool changed[GroupCount] = {};
    for (int g = 0; g < GroupCount; ++g) {
        QVariantList now = _groupValues(Group(g));
        changed[g] = now != _shownGroups[g];
        _shownGroups[g] = std::move(now);
    }
    QList<AnswerLook> looks = answerLooks(showState(), AppTheme::instance()->bk(), _answerFlashes);
    if (looks != _answers) {
        _answers = std::move(looks);
        changed[AnswersGroup] = true;
    }
    // All groups are up to date before the first signal: a view reading across groups in its
    // handler sees one state.
    QPointer<GameScreenLogic> self(this);
    for (int g = 0; g < GroupCount && self; ++g)
        if (changed[g]) emit(this->*kSignals[g])();
}

bool GameScreenLogic::isQuestionTimerRunning() const {
    return _questionTimer->isActive();
}
bool GameScreenLogic::isPublicationPending() const {
    return _syncTimer->isActive();
}

// ---- boot and the screen's own sequences ----

QCoro::Task<> GameScreenLogic::_boot() {
    if (!_isHostWindow()) {
        // Output windows run no game: they show what the host publishes.
        _loading = false;
        _redraw();
        co_return;
    }
    // A failed load reaches whileAlive() as an exception while the screen lives; once the screen
    // is gone it has nobody to reach.
    try {
        const bool alive = co_await whileAlive(this, loadSettingsAndData());
        if (!alive) co_return;
        _startNewRound();
    } catch (const std::exception &e) {
        _bootError = QString::fromUtf8(e.what());
        qCWarning(logGame).noquote().nospace() << "Boot error: " << _bootError;
        emit bootFailed(_bootError);
    }
    if (!_open) co_return;
    _loading = false;
    _redraw();
    // The first game is published as soon as loading ends, so the output windows show it
    // before the host's first action.
    _publishSync(0);
    const bool open = co_await _whileOpen(_clock->sleep(Ms(0))); // after the next frame
    if (!open) co_return;
    _requestKeyboardFocus();
    if (!_audio) co_return;
    _audio->init(); // mute works even when no game could be loaded
    if (!game) co_return;
    _questionMusicOn = true;
    co_await _playMusic(kQuestionMusic);
}

QCoro::Task<> GameScreenLogic::_restartSequence() {
    const std::optional<bool> started = co_await _whileOpen(_reloadAndStartNewRound());
    if (!started) co_return;
    _redraw();
    // A reload that failed leaves the running game as it was: its music and its countdown.
    if (!*started) co_return;
    _questionMusicOn = true;
    const bool open = co_await _whileOpen(_playMusic(kQuestionMusic));
    if (!open) co_return;
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<bool> GameScreenLogic::_reloadAndStartNewRound() {
    // What the running game shows stays as it is unless the reload succeeds.
    const LoadedData before = _loadedData();
    const bool countdownWasRunning = _questionTimer->isActive();
    _stopTimer(); // no time-up while the questions load
    try {
        const bool alive = co_await whileAlive(this, loadSettingsAndData());
        if (!alive) co_return false;
        _startNewRound();
        _bootError.clear();
        co_return true;
    } catch (const std::exception &e) {
        _restoreLoadedData(before);
        if (countdownWasRunning) _questionTimer->start(Ms(1000), true);
        if (!game) _bootError = QString::fromUtf8(e.what()); // still no game: keep showing why
        reportRuntimeError(QString::fromUtf8(e.what()), logGame());
        co_return false;
    }
}

GameScreenLogic::LoadedData GameScreenLogic::_loadedData() const {
    return {haveSettings,    settingsInForce, ladderInForce, prizeLabels,
            safeHavenLevels, scopeQuestions,  drawPool};
}

void GameScreenLogic::_restoreLoadedData(const LoadedData &d) {
    haveSettings = d.settingsLoaded;
    settingsInForce = d.settings;
    ladderInForce = d.ladder;
    prizeLabels = d.prizeLevelLabels;
    safeHavenLevels = d.guaranteedLevels;
    scopeQuestions = d.filteredQuestions;
    drawPool = d.questionPool;
}

QCoro::Task<> GameScreenLogic::_muteSequence() {
    if (!_audio) co_return;
    const bool open = co_await _whileOpen(_safely(_audio->toggleMute()));
    if (!open) co_return;
    _redraw();
    _requestKeyboardFocus();
    _publishSync();
}

void GameScreenLogic::_themeSequence() {
    _requestKeyboardFocus();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_openSettings() {
    if (!_isHostWindow() || _loading || !_ports.navigator) co_return;
    _stopTimer();
    bool open = false;
    {
        DialogScope shown(this, OpenDialog::Settings);
        open = co_await _whileOpen(_ports.navigator->openSettings());
    }
    if (!open) co_return;
    try {
        open = co_await _whileOpen(loadSettingsOnly());
    } catch (...) {
        reportRuntimeError(std::current_exception(), logSettings());
        open = true; // whileAlive() hands a failure on only while the screen lives and is open
    }
    if (!open) co_return;
    _redraw();
    _resetAndStartTimer();
    // The game may have ended while the settings were open (the failed screen of a wrong answer
    // opens over them): its result screen keeps the intro music.
    if (!_gameEnded) {
        _questionMusicOn = true;
        const bool stillOpen = co_await _whileOpen(_playMusic(kQuestionMusic));
        if (!stillOpen) co_return;
    }
    _requestKeyboardFocus();
    _publishSync();
}

} // namespace bk
