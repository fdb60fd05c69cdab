#pragma once
// The history of the games played in this program, read from their journals: one entry per
// game with what the host list shows (when, how far, the prize, the lifelines used, how it
// ended), the questions as they were played, and their export as CSV. Journals that cannot be
// read are renamed aside, never deleted, and listed as damaged.

#include "journal/journal_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bk {

struct PlayedQuestion {
    int number = 0; // the place in the game, from 1
    int64_t level = 0;
    QString reference;
    QString prompt;
    QStringList options;
    int correct = -1;
    int chosen = -1;                    // the locked option, -1 when none was locked
    std::optional<bool> right;          // once revealed
    std::optional<int64_t> secondsUsed; // from the countdown, when it ran
    QStringList lifelinesBefore;        // used on this question before it was answered
};

struct PlayedGame {
    enum class Ending { Finished, Unfinished, Damaged };
    QString path;
    QDateTime started;
    Ending ending = Ending::Unfinished;
    QString result;  // "success", "failed", "restarted"; empty while unfinished
    QString problem; // why a damaged journal could not be read
    int64_t questionsInGame = 0;
    int64_t reached = 0; // the last question shown
    int64_t prize = 0;
    QString prizeText; // in the game's currency
    QStringList lifelinesUsed;
    QList<PlayedQuestion> questions;
};

// The game a journal tells of (a damaged one with its problem only).
PlayedGame playedGameOf(const JournalContents &journal, const QString &path);

class GameHistory {
public:
    static constexpr int kKept = 500;
    explicit GameHistory(QString folder);

    // Every game, newest first. Journals that cannot be read are renamed to "<name>.damaged" and
    // listed as damaged; the oldest readable journals beyond kKept are deleted.
    QList<PlayedGame> load();
    // One row per question played: the header, then the games in the order given.
    static QString csv(const QList<PlayedGame> &games);

private:
    QString _folder;
};

} // namespace bk
