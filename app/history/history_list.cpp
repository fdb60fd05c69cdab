/*
 * Turns the journals of a folder into rows ready for the history screen, and writes chosen games
 * out as CSV. reload() fills two lists side by side, the texts for the view and the games behind
 * them, so a row's index is also the index exportCsv() takes. An export works on the games of the
 * last reload(), not on the disk, so before the first one there is nothing to export.
 */
#include "history/history_list.h"

#include "game/game_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

namespace bk {

namespace {
// The stored result counts only for a finished game. A result without a text of its own here is
// shown as it stands.
QString endingText(const PlayedGame &g) {
    switch (g.ending) {
    case PlayedGame::Ending::Damaged:
        return QStringLiteral("Damaged: %1").arg(g.problem);
    case PlayedGame::Ending::Unfinished:
        return QStringLiteral("Unfinished");
    case PlayedGame::Ending::Finished:
        break;
    }
    if (g.result == QLatin1String("success")) return QStringLiteral("Won the round");
    if (g.result == QLatin1String("failed")) return QStringLiteral("Lost");
    if (g.result == QLatin1String("restarted")) return QStringLiteral("Restarted");
    return g.result;
}
} // namespace

GameHistoryList::GameHistoryList(QObject *parent)
    : QObject(parent), journalFolder(GameJournal::defaultFolder()),
      exportFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

// Signals gamesChanged although the rows are untouched, because the problem property is notified
// through the same signal.
QString GameHistoryList::checkFolder() {
    const QString problem = GameJournal::folderProblem(journalFolder);
    _problem = problem.isEmpty() ? QString() : QStringLiteral("Game history is off: %1").arg(problem);
    emit gamesChanged();
    return _problem;
}

void GameHistoryList::reload() {
    checkFolder();
    _games.clear();
    _played.clear();
    for (const PlayedGame &g : GameHistory(journalFolder).load()) {
        const bool damaged = g.ending == PlayedGame::Ending::Damaged;
        _games << QVariantMap{
            {QStringLiteral("when"),
             damaged || !g.started.isValid()
                 ? QFileInfo(g.path).fileName()
                 : QLocale::c().toString(g.started, QStringLiteral("ddd d MMM yyyy, HH:mm"))},
            {QStringLiteral("reached"),
             damaged ? QString() : QStringLiteral("Question %1 of %2").arg(g.reached).arg(g.questionsInGame)},
            {QStringLiteral("prize"), damaged ? QString() : g.prizeText},
            {QStringLiteral("lifelines"),
             damaged ? QString()
             : g.lifelinesUsed.isEmpty()
                 ? QStringLiteral("No lifeline used")
                 : g.lifelinesUsed.join(QStringLiteral(", ")) + QStringLiteral(" used")},
            {QStringLiteral("ending"), endingText(g)},
            {QStringLiteral("unfinished"), g.ending == PlayedGame::Ending::Unfinished},
            {QStringLiteral("damaged"), damaged},
        };
        // Damaged games are added too: leaving one out here would shift the indexes, and an export
        // would pick the wrong game.
        _played << g;
    }
    emit gamesChanged();
}

// Any negative index means all games. With three games loaded, 2 exports the last one and 3 ends
// in the error text.
QString GameHistoryList::exportCsv(int index) {
    QList<PlayedGame> chosen;
    if (index < 0)
        chosen = _played;
    else if (index < _played.size())
        chosen << _played[index];
    if (chosen.isEmpty()) return QStringLiteral("Could not export: there is no such game");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QString name = index < 0 ? QStringLiteral("Bible Kelvora history %1.csv").arg(stamp)
                                   : QStringLiteral("Bible Kelvora game %1.csv").arg(stamp);
    QDir().mkpath(exportFolder);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed export
    // leaves no half-written CSV.
    QSaveFile file(QDir(exportFolder).filePath(name));
    const QByteArray bytes = GameHistory::csv(chosen).toUtf8();
    // The order matters: a failed open or a short write skips commit(), and the temporary file is
    // dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Could not export: %1").arg(file.errorString());
    return file.fileName();
}

} // namespace bk
