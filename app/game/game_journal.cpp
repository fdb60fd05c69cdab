/*
 * Logs one game at a time through a JournalWriter. begin() opens the file and writes the start
 * line, record() adds lines and finish() writes the end line and closes. The writer's presence is
 * the on/off switch: without one, record() and finish() do nothing.
 */
#include "game/game_journal.h"

#include "journal/journal_reader.h"
#include "journal/journal_writer.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace bk {

// Defined here, where JournalWriter is complete, as unique_ptr needs that to delete it.
GameJournal::GameJournal() = default;
GameJournal::~GameJournal() = default;

QString GameJournal::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("games"));
}

QString GameJournal::folderProblem(const QString &folder) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
    // An existing folder may still refuse files, so one is really created; QTemporaryFile removes
    // it on leaving.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("%1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(folder), probe.errorString());
    return {};
}

bool GameJournal::flushesAfter(HostIntent intent) {
    switch (intent) {
    case HostIntent::Lock:
    case HostIntent::Reveal:
    case HostIntent::Next:
    case HostIntent::End:
    case HostIntent::FiftyFifty:
    case HostIntent::Phone:
    case HostIntent::Audience:
    case HostIntent::Switch:
    case HostIntent::Retry:
    case HostIntent::Exit:
    case HostIntent::PlayLast:
        return true;
    // A new intent is not synced until it is listed above.
    default:
        return false;
    }
}

namespace {
// Local time with its offset from UTC: "2026-12-15T19:30:05.120+01:00".
std::string nowText() {
    // Qt leaves the offset out of ISO text for plain local time, hence the conversion.
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}
} // namespace

void GameJournal::begin(const QString &folder, Json start) {
    // Comes first so that the old journal closes even if no new one can be opened.
    _writer.reset();
    if (folder.isEmpty()) return;
    try {
        _writer = JournalWriter::create(folder, QDateTime::currentDateTime());
        _problem.clear();
    } catch (const JournalError &e) {
        _problem = QString::fromUtf8(e.what());
        return;
    }
    Json line = Json::object();
    line["type"] = "start";
    line["v"] = kJournalVersion;
    line["time"] = nowText();
    // Copied after the fields above, so a key of the same name in `start` wins.
    for (auto &[key, value] : start.items())
        line[key] = std::move(value);
    _writer->append(line, true);
}

void GameJournal::record(Json line, bool flush) {
    if (!_writer) return;
    // Replaces a "time" the caller may have set.
    line["time"] = nowText();
    _writer->append(line, flush);
}

void GameJournal::finish(const QString &result) {
    if (!_writer) return;
    _writer->append(Json{{"type", "end"}, {"result", toUtf8(result)}, {"time", nowText()}}, true);
    _writer.reset();
}

QString GameJournal::path() const {
    return _writer ? _writer->path() : QString();
}

QString GameJournal::problem() const {
    // A failed creation leaves no writer to ask, so its reason is kept separately.
    if (!_problem.isEmpty()) return _problem;
    return _writer ? _writer->error() : QString();
}

} // namespace bk
