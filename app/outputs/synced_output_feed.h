#pragma once
// What an output window shows, read from the host's snapshot files: the seed it follows (the
// launch argument, or the one the index file names, following a newer one as soon as a later
// host takes the index over), the payload on show, decoded leniently, and the looks of the
// answers. It reads every 120 ms, re-reads the index at most every 600 ms, and, with
// `watchFiles`, also as soon as the snapshot or the index file changes. A read that yields
// nothing (missing, half-written, oversized or malformed file) leaves the picture as it is;
// a payload equal to the one on show changes nothing.

#include "core/answer_look.h"
#include "core/clock.h"
#include "core/show_state.h"
#include "core/sync_bus.h"

#include <QColor>
#include <QFileSystemWatcher>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bk {

class SyncedOutputFeed : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Set before the feed opens (in QML: at creation).
    Q_PROPERTY(qint64 configuredSeed READ configuredSeed WRITE setConfiguredSeed NOTIFY configurationChanged)
    // The documents folder that holds bk_sync; empty: the user's documents folder.
    Q_PROPERTY(
        QString documentsFolder READ documentsFolder WRITE setDocumentsFolder NOTIFY configurationChanged)
    Q_PROPERTY(bool watchFiles READ watchFiles WRITE setWatchFiles NOTIFY configurationChanged)

    // Each group of properties has its own change signal, emitted only when a value of the group
    // changed: a tick of the host's countdown redraws the countdown alone.
    Q_PROPERTY(bool waiting READ waiting NOTIFY gameChanged)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY gameChanged)
    Q_PROPERTY(qint64 seed READ seed NOTIFY gameChanged) // the seed followed, -1 none
    Q_PROPERTY(bool showsEndCard READ showsEndCard NOTIFY gameChanged)
    Q_PROPERTY(bool success READ success NOTIFY gameChanged)
    Q_PROPERTY(QString uiScreen READ uiScreen NOTIFY gameChanged)
    Q_PROPERTY(qint64 payout READ payout NOTIFY gameChanged)
    Q_PROPERTY(QString finalMessage READ finalMessage NOTIFY gameChanged)
    Q_PROPERTY(qint64 level READ level NOTIFY questionChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY questionChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY questionChanged) // always four texts
    Q_PROPERTY(QString bibleRef READ bibleRef NOTIFY questionChanged)
    Q_PROPERTY(QString kjvVerseText READ kjvVerseText NOTIFY questionChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY questionChanged)
    Q_PROPERTY(qint64 correctIndex READ correctIndex NOTIFY answersChanged)
    Q_PROPERTY(qint64 selectedIndex READ selectedIndex NOTIFY answersChanged) // -1 none
    Q_PROPERTY(bk::RevealStates::Value revealState READ revealState NOTIFY answersChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect NOTIFY answersChanged)
    Q_PROPERTY(bool showReference READ showReference NOTIFY answersChanged)
    Q_PROPERTY(QVariantList disabledOptions READ disabledOptions NOTIFY answersChanged)
    // The four answers as the output views draw them, in the palette on show (no glows: the
    // views flash them with the host's cues).
    Q_PROPERTY(QList<bk::AnswerLook> answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(bool timerEnabled READ timerEnabled NOTIFY timerChanged)
    Q_PROPERTY(qint64 secondsLeft READ secondsLeft NOTIFY timerChanged)
    Q_PROPERTY(QStringList prizeLevels READ prizeLevels NOTIFY ladderChanged)
    // The contestant's ladder: the prize levels, or fifteen "0" when there are none.
    Q_PROPERTY(QStringList ladderLabels READ ladderLabels NOTIFY ladderChanged)
    Q_PROPERTY(QVariantList guaranteedLevels READ guaranteedLevels NOTIFY ladderChanged)
    Q_PROPERTY(qint64 playableLevels READ playableLevels NOTIFY ladderChanged)
    Q_PROPERTY(bool lifeline5050Available READ lifeline5050Available NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelinePhoneAvailable READ lifelinePhoneAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelineAudienceAvailable READ lifelineAudienceAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bool lifelineSwitchAvailable READ lifelineSwitchAvailable NOTIFY lifelinesChanged)
    Q_PROPERTY(bk::AnimPhases::Value animPhase READ animPhase NOTIFY animationChanged)
    Q_PROPERTY(qint64 animTick READ animTick NOTIFY animationChanged)

public:
    static constexpr Ms kPollInterval{120};
    static constexpr int64_t kSeedCheckIntervalMs = 600;

    explicit SyncedOutputFeed(QObject *parent = nullptr); // on viewClock(); opens on completion
    SyncedOutputFeed(QString documentsFolder, std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~SyncedOutputFeed() override;

    // Starts following: the first seed decision and read, then a read every 120 ms.
    void open();
    void close();

    void classBegin() override {}
    void componentComplete() override { open(); }

    qint64 configuredSeed() const { return _configuredSeed; }
    void setConfiguredSeed(qint64 seed);
    QString documentsFolder() const { return _documentsFolder; }
    void setDocumentsFolder(const QString &folder);
    bool watchFiles() const { return _watchFiles; }
    void setWatchFiles(bool watch);

    bool waiting() const { return !_payload.has_value(); }
    QString waitingText() const;
    qint64 seed() const { return _seed.value_or(-1); }
    bool showsEndCard() const {
        return _s.uiScreen == QLatin1String("success") || _s.uiScreen == QLatin1String("failed");
    }
    bool success() const { return _s.uiScreen == QLatin1String("success"); }
    QString uiScreen() const { return _s.uiScreen; }
    qint64 payout() const { return _s.payout; }
    QString finalMessage() const { return _s.finalMessage; }
    AnimPhase animPhase() const { return _s.animPhase; }
    qint64 animTick() const { return _s.animTick; }
    qint64 level() const { return _s.level; }
    QString prompt() const { return _s.prompt; }
    QStringList options() const;
    qint64 correctIndex() const { return _s.correctIndex; }
    qint64 selectedIndex() const { return _s.selectedIndex.value_or(-1); }
    RevealState revealState() const { return _s.revealState; }
    bool isCorrect() const { return _s.isCorrect; }
    bool showReference() const { return _s.showReference; }
    bool timerEnabled() const { return _s.timerEnabled; }
    qint64 secondsLeft() const { return _s.secondsLeft; }
    bool lifeline5050Available() const { return _s.lifeline5050Available; }
    bool lifelinePhoneAvailable() const { return _s.lifelinePhoneAvailable; }
    bool lifelineAudienceAvailable() const { return _s.lifelineAudienceAvailable; }
    bool lifelineSwitchAvailable() const { return _s.lifelineSwitchAvailable; }
    QVariantList disabledOptions() const;
    QStringList prizeLevels() const { return _s.prizeLevels; }
    QStringList ladderLabels() const;
    QVariantList guaranteedLevels() const;
    qint64 playableLevels() const { return _s.playableLevels; }
    QString bibleRef() const { return _s.bibleRef; }
    QString kjvVerseText() const { return _s.kjvVerseText; }
    QString explanation() const { return _s.explanation; }

    QList<AnswerLook> answers() const { return _answers; }

    const ShowState &snapshot() const { return _s; }
    const std::optional<Json> &payload() const { return _payload; }
    bool isOpen() const { return _open; }
    // The paths the file watcher watches now (for tests).
    QStringList watchedPaths() const;

signals:
    void configurationChanged();
    // A part of the picture changed (a new payload, or a new seed with no payload yet).
    void gameChanged();      // waiting, seed, result screen
    void questionChanged();  // level, prompt, options, reference texts
    void answersChanged();   // selection, reveal, removed options, looks
    void timerChanged();     // countdown
    void ladderChanged();    // prize ladder
    void lifelinesChanged(); // lifelines left
    void animationChanged(); // the host's cue

private:
    void _initSeedThenPoll();
    void _poll(bool checkSeedNow = false);
    void _onFileEvent();
    void _updateWatches();
    // Puts `payload` on show (none: waiting) and tells the views what changed.
    void _show(std::optional<Json> payload, bool seedChanged);
    void _updateLooks(ShowChanges &changes);

    std::shared_ptr<Clock> _clock;
    std::unique_ptr<ClockTimer> _pollTimer;
    std::unique_ptr<SyncBus> _bus;
    std::unique_ptr<QFileSystemWatcher> _watcher;
    QString _documentsFolder;
    qint64 _configuredSeed = -1;
    bool _watchFiles = true;
    bool _open = false;

    std::optional<Json> _payload;
    ShowState _s;
    QList<AnswerLook> _answers;
    std::optional<int64_t> _seed;
    bool _busy = false;
    int64_t _lastSeedCheckMs = 0;
};

} // namespace bk
