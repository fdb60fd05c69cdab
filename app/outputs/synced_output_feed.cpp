/*
 * Follows a host's snapshot files on disk and turns them into change signals for the views. The
 * poll timer and the file watcher both lead to _poll, which settles the seed, reads that seed's
 * snapshot and passes a new payload to _show. _show decodes the payload, compares it with the
 * state before and emits the signals of the groups that differ. The SyncBus is built in open(), so
 * _poll and _updateWatches do nothing useful before that.
 */
#include "outputs/synced_output_feed.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bk {

SyncedOutputFeed::SyncedOutputFeed(QObject *parent) : SyncedOutputFeed(QString(), viewClock(), parent) {}

// The clock must not be null: it is dereferenced here to create the timer. _clock is declared
// before _pollTimer, so it is already set when createTimer() runs.
SyncedOutputFeed::SyncedOutputFeed(QString documentsFolder, std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), _clock(std::move(clock)), _pollTimer(_clock->createTimer()),
      _documentsFolder(std::move(documentsFolder)) {
    connect(_pollTimer.get(), &ClockTimer::timeout, this, [this] { _poll(); });
    // The answers' colours follow the palette, also while it fades from one theme to the other.
    connect(AppTheme::instance(), &AppTheme::bkChanged, this, [this] {
        ShowChanges c;
        _updateLooks(c);
        if (c.answers) emit answersChanged();
    });
    // The looks of the default state, so that answers() has a value before the first payload and
    // _updateLooks has something to compare with.
    _answers = answerLooks(_s, AppTheme::instance()->bk());
}

SyncedOutputFeed::~SyncedOutputFeed() {
    close();
}

// Only stores the value. A feed that already follows a seed of 1 or more keeps it, because _poll
// falls back to _configuredSeed only when _seed is unset or below 1.
void SyncedOutputFeed::setConfiguredSeed(qint64 seed) {
    if (seed == _configuredSeed) return;
    _configuredSeed = seed;
    emit configurationChanged();
}

// The folder is read in open() alone, so a change while the feed is open takes effect after
// close() and open().
void SyncedOutputFeed::setDocumentsFolder(const QString &folder) {
    if (folder == _documentsFolder) return;
    _documentsFolder = folder;
    emit configurationChanged();
}

void SyncedOutputFeed::setWatchFiles(bool watch) {
    if (watch == _watchFiles) return;
    _watchFiles = watch;
    _updateWatches();
    emit configurationChanged();
}

void SyncedOutputFeed::open() {
    if (_open) return;
    // Set before the first read, because _initSeedThenPoll and _poll both give up while _open is
    // false.
    _open = true;
    const QString documents = _documentsFolder.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : _documentsFolder;
    _bus = std::make_unique<SyncBus>(documents);
    _initSeedThenPoll();
    _pollTimer->start(kPollInterval, true);
}

// The payload, the seed and the decoded state stay, so the last picture remains readable. A later
// open() builds a new bus and decides the seed again.
void SyncedOutputFeed::close() {
    _open = false;
    _pollTimer->stop();
    _watcher.reset();
}

QString SyncedOutputFeed::waitingText() const {
    const int64_t shown = _seed.value_or(_configuredSeed);
    if (shown < 1) return QStringLiteral("Waiting for host...");
    return QStringLiteral("Waiting for host (seed %1)...").arg(shown);
}

QStringList SyncedOutputFeed::options() const {
    // Cuts or pads to four, so a view can index 0 to 3 without a check: "Yes", "No" becomes "Yes",
    // "No" and two empty texts.
    QStringList four = _s.options.mid(0, 4);
    while (four.size() < 4)
        four << QString();
    return four;
}

QVariantList SyncedOutputFeed::disabledOptions() const {
    QVariantList out;
    // int64_t may be long, a different type from qint64 (long long); the cast leaves QVariant no
    // ambiguous choice of constructor.
    for (int64_t n : _s.disabledOptions)
        out << qint64(n);
    return out;
}

QVariantList SyncedOutputFeed::guaranteedLevels() const {
    QVariantList out;
    for (int64_t n : _s.guaranteedLevels)
        out << qint64(n);
    return out;
}

QStringList SyncedOutputFeed::ladderLabels() const {
    return _s.prizeLevels.isEmpty() ? QStringList(15, QStringLiteral("0")) : _s.prizeLevels;
}

void SyncedOutputFeed::_show(std::optional<Json> payload, bool seedChanged) {
    // Both old values must be taken before _payload and _s are replaced below.
    const bool wasWaiting = waiting();
    const ShowState before = _s;
    _payload = std::move(payload);
    _s = _payload ? ShowState::decode(*_payload) : ShowState();
    ShowChanges c = showChanges(before, _s);
    // The seed and the waiting flag are not part of ShowState, so they are added by hand. A first
    // payload that decodes to the default state still emits gameChanged, because waiting() goes
    // from true to false.
    c.game = c.game || seedChanged || wasWaiting != waiting();
    // Runs before the first signal, so a handler of any group already reads answers that match the
    // new state.
    _updateLooks(c);
    if (c.game) emit gameChanged();
    if (c.question) emit questionChanged();
    if (c.answers) emit answersChanged();
    if (c.timer) emit timerChanged();
    if (c.ladder) emit ladderChanged();
    if (c.lifelines) emit lifelinesChanged();
    if (c.animation) emit animationChanged();
}

void SyncedOutputFeed::_updateLooks(ShowChanges &changes) {
    QList<AnswerLook> looks = answerLooks(_s, AppTheme::instance()->bk());
    if (looks == _answers) return;
    _answers = std::move(looks);
    changes.answers = true;
}

void SyncedOutputFeed::_initSeedThenPoll() {
    // While _busy is set, _poll returns at once and cannot work with a seed that is still being
    // looked up.
    if (_busy) return;
    _busy = true;
    _seed = _configuredSeed < 1 ? _bus->findLatestSeed() : _configuredSeed;
    _busy = false;
    if (!_open) return;
    _updateWatches();
    _poll();
}

void SyncedOutputFeed::_poll(bool checkSeedNow) {
    if (_busy || !_open) return;
    const int64_t now = _clock->nowMs();
    // The comparison is strict: after a check at 1000 ms, the tick at 1600 ms does not check
    // again, the one at 1720 ms does.
    if (checkSeedNow || now - _lastSeedCheckMs > kSeedCheckIntervalMs) {
        _lastSeedCheckMs = now;
        _updateWatches(); // the safety net of the watcher too: files that appeared unseen
        const int64_t latest = _bus->findLatestSeed();
        // Any other positive seed counts, not just a larger one, and it also replaces a configured
        // seed: configured 5 with 9 in the index moves to 9.
        if (latest > 0 && latest != _seed) {
            // A later host took the index over: wait for its snapshot.
            _seed = latest;
            _updateWatches();
            // The old picture belongs to the other seed, so it goes at once. Passing true emits
            // gameChanged even if the feed was waiting already; the read below then tries the new
            // seed in the same call.
            _show(std::nullopt, true);
        }
    }
    int64_t seed = 0;
    if (_seed && *_seed >= 1)
        seed = *_seed;
    else if (_configuredSeed >= 1)
        seed = _configuredSeed;
    else
        return;

    std::optional<Json> result = _bus->read(seed);
    if (!result) return;
    if (_payload && *_payload == *result) return;
    _show(std::move(result), false);
    // The snapshot may have appeared after the last update, and QFileSystemWatcher drops a file
    // that is removed or renamed, as when a writer replaces it. The path is cleaned because
    // watches are added in that form.
    if (_watcher && !_watcher->files().contains(QDir::cleanPath(_bus->seedFile(seed)))) _updateWatches();
}

// Something in the sync folder (or above it, while it does not exist) changed: read at once.
void SyncedOutputFeed::_onFileEvent() {
    // Watches come before the read, so a change made after the read finds them in place.
    _updateWatches();
    _poll(true);
}

QStringList SyncedOutputFeed::watchedPaths() const {
    return _watcher ? _watcher->directories() + _watcher->files() : QStringList();
}

void SyncedOutputFeed::_updateWatches() {
    if (!_watchFiles || !_open || !_bus) {
        _watcher.reset();
        return;
    }
    if (!_watcher) {
        _watcher = std::make_unique<QFileSystemWatcher>();
        connect(_watcher.get(), &QFileSystemWatcher::fileChanged, this, &SyncedOutputFeed::_onFileEvent);
        connect(_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &SyncedOutputFeed::_onFileEvent);
    }
    const SyncBus &bus = *_bus;
    const QString folder = QDir::cleanPath(bus.folderPath());
    QStringList wanted;
    if (QFileInfo(folder).isDir()) {
        // The folder tells when a file appears; the files tell when they are rewritten.
        wanted << folder;
        const QString index = QDir::cleanPath(bus.seedIndexFile());
        // addPaths fails for a path that does not exist, so files are wanted only once they are
        // there.
        if (QFileInfo::exists(index)) wanted << index;
        const int64_t seed = _seed && *_seed >= 1 ? *_seed : _configuredSeed;
        if (seed >= 1) {
            const QString snapshot = QDir::cleanPath(bus.seedFile(seed));
            if (QFileInfo::exists(snapshot)) wanted << snapshot;
        }
    } else {
        // Not there yet: watch the nearest folder above it that exists, to see it appear.
        QString above = QFileInfo(folder).absolutePath();
        // With /home/a/Documents missing too, this climbs to /home/a. The root is its own parent,
        // which ends the loop.
        while (!QFileInfo(above).isDir()) {
            const QString parent = QFileInfo(above).absolutePath();
            if (parent == above) break;
            above = parent;
        }
        if (QFileInfo(above).isDir()) wanted << above;
    }
    // Only the difference is applied, so watches that are still wanted are not interrupted. The
    // empty checks matter because Qt warns about empty lists.
    const QStringList watched = watchedPaths();
    QStringList stale;
    for (const QString &path : watched)
        if (!wanted.contains(path)) stale << path;
    if (!stale.isEmpty()) _watcher->removePaths(stale);
    QStringList missing;
    for (const QString &path : wanted)
        if (!watched.contains(path)) missing << path;
    if (!missing.isEmpty()) _watcher->addPaths(missing);
}

} // namespace bk
