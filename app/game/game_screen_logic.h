#pragma once
// The game screen's logic: one object per game screen holding the state of the screen and
// every operation of a game (round flow, countdown, lifelines, reveal cues, publication of the
// snapshot for the output windows). Views read its properties and call its intents; it talks to
// the rest of the world only through the ports it is given.

#include "audio/audio_controller.h"
#include "core/answer_look.h"
#include "core/clock.h"
#include "core/launch_args.h"
#include "core/ports.h"
#include "core/show_enums.h"
#include "core/show_state.h"
#include "core/sync_bus.h"
#include "core/while_alive.h"
#include "game/game_journal.h"
#include "game/game_screen_data.h"
#include "game/host_countdown.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <memory>
#include <random>

namespace bk {

// The four percentages of the computer audience for a question whose right option is `correct`:
// raw votes 10..34 each, 25..59 more for the right one, rounded shares, the rest added to A.
QList<int> computerPollPercentages(int correct, std::mt19937_64 &rng, QList<int> *rawVotes = nullptr);

struct GameScreenPorts {
    std::shared_ptr<KeyValueStore> preferences;
    std::shared_ptr<const AssetSource> assets;
    std::shared_ptr<Clock> clock;
    QPointer<AudioController> audio; // the window's controller; it outlives the screen
    std::shared_ptr<Navigator> navigator;
    std::shared_ptr<Dialogs> dialogs;
    std::shared_ptr<ProcessControl> process;
    std::shared_ptr<const SyncBus> syncBus;
    uint64_t randomSeed = 0;                              // 0: an unseeded generator (seeded from the system)
    QString journalFolder = GameJournal::defaultFolder(); // the games' journals; empty: none
};

// What the game has opened over the game screen and waits for.
enum class OpenDialog { None, AudienceChoice, ComputerPoll, HostCountdown, Success, Failed, Settings };

class GameScreenLogic : public QObject, protected GameScreenData {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the game screen")

    // Each group of properties has its own change signal, emitted only when a value of the group
    // changed: a tick of the countdown redraws the countdown alone.
    Q_PROPERTY(bool loading READ loading NOTIFY gameChanged)
    Q_PROPERTY(bk::RoundPhases::Value phase READ phase NOTIFY gameChanged)
    // The countdown of the host's timer dialog while it is open (a phone call, a live vote).
    Q_PROPERTY(bk::HostCountdown *hostCountdown READ hostCountdown NOTIFY gameChanged)
    Q_PROPERTY(QString bootError READ bootError NOTIFY gameChanged)
    Q_PROPERTY(bool hasGame READ hasGame NOTIFY gameChanged)
    Q_PROPERTY(bk::OutputModes::Value outputMode READ outputMode CONSTANT)
    Q_PROPERTY(qint64 sessionSeed READ sessionSeed CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY gameChanged)
    Q_PROPERTY(bool gameEnded READ gameEnded NOTIFY gameChanged)
    Q_PROPERTY(QString endReason READ endReason NOTIFY gameChanged)
    Q_PROPERTY(int level READ level NOTIFY questionChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY questionChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY questionChanged)
    Q_PROPERTY(QString bibleRef READ bibleRef NOTIFY questionChanged)
    Q_PROPERTY(QString kjvVerseText READ kjvVerseText NOTIFY questionChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY questionChanged)
    Q_PROPERTY(int correctIndex READ correctIndex NOTIFY answersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY answersChanged)
    Q_PROPERTY(bk::RevealStates::Value revealState READ revealState NOTIFY answersChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect NOTIFY answersChanged)
    Q_PROPERTY(bool wrongRevealed READ wrongRevealed NOTIFY answersChanged)
    Q_PROPERTY(QVariantList disabledOptions READ disabledOptionsList NOTIFY answersChanged)
    // The four answers as the host view draws them, in the palette on show.
    Q_PROPERTY(QList<bk::AnswerLook> answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(bool flashPulseRunning READ flashPulseRunning NOTIFY answersChanged)
    Q_PROPERTY(bool timerEnabled READ timerEnabled NOTIFY timerChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY timerChanged)
    Q_PROPERTY(int secondsPerQuestion READ secondsPerQuestion NOTIFY timerChanged)
    Q_PROPERTY(QStringList prizeLevelLabels READ prizeLevelLabels NOTIFY ladderChanged)
    Q_PROPERTY(QVariantList guaranteedLevels READ guaranteedLevelsList NOTIFY ladderChanged)
    Q_PROPERTY(int playableLevels READ playableLevels NOTIFY ladderChanged)
    Q_PROPERTY(bool lifeline5050Available READ lifeline5050Available NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelinePhoneAvailable READ lifelinePhoneAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelineAudienceAvailable READ lifelineAudienceAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelineSwitchAvailable READ lifelineSwitchAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bk::AnimPhases::Value animPhase READ animPhase NOTIFY animationChanged)
    Q_PROPERTY(qint64 animTick READ animTick NOTIFY animationChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY muteChanged)

public:
    GameScreenLogic(GameScreenPorts ports, NdiOutputMode mode, int64_t sessionSeed,
                    QObject *parent = nullptr);
    ~GameScreenLogic() override;

    // The screen opened: first load and first game (host window only).
    Q_INVOKABLE void open();
    // The screen is closing: countdown, pending publication and glows stop; nothing runs on.
    Q_INVOKABLE void close();

    // The one way to change a game: performs the host's intent, or refuses it and says why
    // (Refusal::None: performed). Keys, buttons, chips, dialogs and result screens all call it.
    Q_INVOKABLE bk::Refusals::Value perform(bk::HostIntents::Value intent);
    // What perform() would answer now, without performing anything.
    Refusal refusalFor(HostIntent intent) const;
    RoundPhase phase() const;
    // Opens the settings over the game (navigation, not a change of the game).
    Q_INVOKABLE void openSettings();

    // Shorthands of perform() for C++ callers.
    Refusal handleSelect(int index) {
        const auto intent = selectIntentFor(index);
        return intent ? perform(*intent) : Refusal::OptionRemoved;
    }
    Refusal handleLock() { return perform(HostIntent::Lock); }
    Refusal handleFinal() { return perform(HostIntent::Reveal); }
    Refusal handleNext() { return perform(HostIntent::Next); }
    Refusal handleEnd() { return perform(HostIntent::End); }
    Refusal restart() { return perform(HostIntent::Restart); }
    Refusal toggleMute() { return perform(HostIntent::Mute); }
    Refusal themeToggled() { return perform(HostIntent::Theme); }
    Refusal use5050() { return perform(HostIntent::FiftyFifty); }
    Refusal usePhone() { return perform(HostIntent::Phone); }
    Refusal useAudience() { return perform(HostIntent::Audience); }
    Refusal useSwitch() { return perform(HostIntent::Switch); }

    // View-facing state.
    bool loading() const { return _loading; }
    HostCountdown *hostCountdown() const { return _hostCountdown.get(); }
    // The dialog or screen the game opened over itself last (None: the game screen is on top).
    OpenDialog openDialog() const { return _openDialogs.isEmpty() ? OpenDialog::None : _openDialogs.last(); }
    QString bootError() const { return _bootError; }
    bool hasGame() const { return bool(game); }
    NdiOutputMode outputMode() const { return _mode; }
    qint64 sessionSeed() const { return sessionSeedValue; }
    int level() const;
    int questionCount() const { return game ? int(game->questions().size()) : 0; }
    QString prompt() const;
    QStringList options() const;
    int correctIndex() const;
    int selectedIndex() const; // -1: none
    RevealState revealState() const;
    bool isCorrect() const { return game && game->isCorrect(); }
    bool wrongRevealed() const { return _wrongRevealed; }
    bool gameEnded() const { return _gameEnded; }
    QString endReason() const { return _endReason; }
    QVariantList disabledOptionsList() const;
    QList<AnswerLook> answers() const { return _answers; }
    bool flashPulseRunning() const { return _flashPulseRunning; }
    bool timerEnabled() const { return timerOn(); }
    int secondsLeft() const { return int(_secondsLeft); }
    int secondsPerQuestion() const { return int(questionSeconds()); }
    QStringList prizeLevelLabels() const { return prizeLabels; }
    QVariantList guaranteedLevelsList() const;
    int playableLevels() const { return int(levelsInPlay()); }
    bool lifeline5050Available() const { return game && game->lifeline5050Available; }
    bool lifelinePhoneAvailable() const { return game && game->lifelinePhoneAvailable; }
    bool lifelineAudienceAvailable() const { return game && game->lifelineAudienceAvailable; }
    bool lifelineSwitchAvailable() const { return game && game->lifelineSwitchAvailable; }
    QString bibleRef() const;
    QString kjvVerseText() const;
    QString explanation() const;
    AnimPhase animPhase() const { return _animPhase; }
    qint64 animTick() const { return _animTick; }
    bool muted() const { return _audio && _audio->isMuted(); }

    // For tests and the output of this window.
    const GameScreenData &data() const { return *this; }
    const QList<int> &disabledOptions() const { return _disabledOptions; }
    const QMap<int, FlashKind> &answerFlashes() const { return _answerFlashes; }
    bool isQuestionTimerRunning() const;
    bool isPublicationPending() const;
    // The picture the output windows show now (its time stamp left at 0).
    ShowState showState() const;
    // The journal of the game being played (none in output windows).
    const GameJournal &journal() const { return _journal; }

signals:
    void gameChanged();      // loading, phase, boot error, end, open dialog, dialog countdown
    void questionChanged();  // level, prompt, options, reference texts
    void answersChanged();   // selection, reveal, removed options, glows, looks
    void timerChanged();     // countdown
    void ladderChanged();    // prize ladder
    void lifelinesChanged(); // lifelines left
    void animationChanged(); // the output windows' cue
    void muteChanged();
    void focusRequested(); // give the keyboard focus back to the game screen
    void bootFailed(QString message);

private:
    bool _isHostWindow() const { return _mode == NdiOutputMode::Full; }
    // Awaits `task` for the screen: the answer says whether the screen still lives and is open,
    // and a sequence that hears "no" returns without touching the screen.
    template <typename T> WhileAliveAwaiter<T> _whileOpen(QCoro::Task<T> task) {
        return whileAlive(this, std::move(task), [this] { return _open; });
    }
    // The window's sounds. Without an audio controller they are skipped; a sound that cannot start
    // is reported and the game goes on as if it had started.
    QCoro::Task<> _safely(QCoro::Task<> sound);
    QCoro::Task<> _playMusic(QString track);
    QCoro::Task<> _switchMusic(QString track);
    QCoro::Task<> _playSound(QString sound);
    void _requestKeyboardFocus() { emit focusRequested(); }
    // Tells the views what changed since the last redraw, group by group.
    void _redraw();
    enum Group {
        GameGroup,
        QuestionGroup,
        AnswersGroup,
        TimerGroup,
        LadderGroup,
        LifelinesGroup,
        AnimationGroup,
        MuteGroup,
        GroupCount
    };
    QVariantList _groupValues(Group group) const;

    // Round flow.
    QCoro::Task<> _boot();
    void _startNewRound();
    // A fresh question on screen (new game, next, the last one again, a switch): no removed
    // options, no cue, no glow of the question before.
    void _resetQuestion();
    void _handleSelect(int index);
    QCoro::Task<> _handleLock();
    QCoro::Task<> _handleFinal();
    QCoro::Task<> _handleNext();
    QCoro::Task<> _goToSuccess();
    QCoro::Task<> _goToFailed();
    QCoro::Task<> _returnToWelcome();
    QCoro::Task<> _openSettings();
    QCoro::Task<> _restartSequence();
    // Reloads settings and questions and starts a new game; false (reported) when that failed,
    // and then the running game keeps the settings, ladder and questions it had.
    QCoro::Task<bool> _reloadAndStartNewRound();
    struct LoadedData {
        bool settingsLoaded;
        AppSettings settings;
        PrizeLadder ladder;
        QStringList prizeLevelLabels;
        QList<int64_t> guaranteedLevels;
        QList<Question> filteredQuestions;
        QList<Question> questionPool;
    };
    LoadedData _loadedData() const;
    void _restoreLoadedData(const LoadedData &data);
    QCoro::Task<> _muteSequence();
    void _themeSequence();

    // Countdown.
    void _resetAndStartTimer();
    void _stopTimer();
    void _tick();
    QCoro::Task<> _handleTimeUp();
    std::optional<int> _pickAutoWrongIndex();
    QCoro::Task<> _openFailedScreenIfWrong();
    // Marks a dialog or screen as open over the game while it is awaited.
    class DialogScope;

    // Lifelines.
    // False when the lifeline no longer applies once its music has started (see lifelines.cpp).
    QCoro::Task<bool> _lifelineBegin();
    QCoro::Task<> _lifelineEnd();
    QCoro::Task<> _use5050();
    QCoro::Task<> _usePhone();
    QCoro::Task<> _useAudience();
    QCoro::Task<> _useSwitch();
    QCoro::Task<> _showHostTimerDialog(QString message, QString title);
    QCoro::Task<> _showComputerPoll();

    // Reveal cues and glows.
    void _bumpAnim(AnimPhase phase);
    void _setFlash(int index, FlashKind kind);
    void _clearFlash();
    QCoro::Task<> _flashFor(int index, FlashKind kind, Ms duration, uint64_t generation);
    QCoro::Task<> _runKelvoraRevealFx();
    // After a reveal's sound: the glows, the failed screen after a wrong answer, then a redraw.
    QCoro::Task<> _finishReveal();

    // The journal: the start of a game, each intent, each change of the state it keeps.
    Refusal _performNow(HostIntent intent);
    void _journalStart();
    void _journalIntent(HostIntent intent, Refusal refusal);
    void _journalStateChange();
    void _journalState(Json &line);
    Json _journalSummary() const;

    // Publication.
    void _publishSync(int throttleMs = 70);
    void _writeSnapshotNow();

    GameScreenPorts _ports;
    QPointer<AudioController> _audio;
    std::shared_ptr<Clock> _clock;
    NdiOutputMode _mode;
    std::mt19937_64 _rng;

    bool _open = false;
    bool _loading = true;
    QString _bootError;
    QList<int> _disabledOptions;
    bool _wrongRevealed = false;
    bool _questionMusicOn = true;
    bool _gameEnded = false;
    QString _endReason;
    AnimPhase _animPhase = AnimPhase::Idle;
    int64_t _animTick = 0;
    QMap<int, FlashKind> _answerFlashes;
    bool _flashPulseRunning = false;
    // Moving on (next, switch, replay, new game) ends the glows of the question that was left.
    uint64_t _revealGeneration = 0;
    bool _lifelineRunning = false;
    QList<OpenDialog> _openDialogs; // innermost last
    std::unique_ptr<HostCountdown> _hostCountdown;
    int64_t _secondsLeft = 0;
    std::unique_ptr<ClockTimer> _questionTimer;
    std::unique_ptr<ClockTimer> _syncTimer;
    // What the views were last told, group by group, and the answers' looks.
    QList<QVariantList> _shownGroups;
    QList<AnswerLook> _answers;
    GameJournal _journal;
    Json _journaledSummary;       // the state of the journal's last line
    QSet<QString> _journaledKeys; // the questions the journal holds the texts of
};

class GameScreenLogic::DialogScope {
public:
    DialogScope(GameScreenLogic *owner, OpenDialog kind) : _owner(owner), _kind(kind) {
        owner->_openDialogs.append(kind);
        owner->_redraw();
    }
    // The dialog's await can end after the logic is gone (the window closed over it).
    ~DialogScope() {
        if (!_owner) return;
        const qsizetype at = _owner->_openDialogs.lastIndexOf(_kind);
        if (at >= 0) _owner->_openDialogs.remove(at);
        _owner->_redraw();
    }
    DialogScope(const DialogScope &) = delete;
    DialogScope &operator=(const DialogScope &) = delete;

private:
    QPointer<GameScreenLogic> _owner;
    OpenDialog _kind;
};

} // namespace bk
