#pragma once
// The game history as the history screen shows it: one entry per past game, newest first, and
// the export of one game or all as a CSV file in the user's documents folder.

#include "game/game_history.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace bk {

class GameHistoryList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each: {when, reached, prize, lifelines, ending, unfinished, damaged}, texts ready to show.
    Q_PROPERTY(QVariantList games READ games NOTIFY gamesChanged)
    // Why games cannot be kept ("Game history is off: …"), empty while they can.
    Q_PROPERTY(QString problem READ problem NOTIFY gamesChanged)
    // Where the journals are read and the exports written; tests give their own.
    Q_PROPERTY(QString journalFolder MEMBER journalFolder)
    Q_PROPERTY(QString exportFolder MEMBER exportFolder)

public:
    explicit GameHistoryList(QObject *parent = nullptr);

    QVariantList games() const { return _games; }
    QString problem() const { return _problem; }
    QString journalFolder;
    QString exportFolder;

    // The problem line alone, without reading any journal (for the welcome screen).
    Q_INVOKABLE QString checkFolder();
    // Reads the journals again.
    Q_INVOKABLE void reload();
    // Writes the game at `index` (or every game with -1) as CSV; the path written, or an error
    // text starting with "Could not".
    Q_INVOKABLE QString exportCsv(int index);

signals:
    void gamesChanged();

private:
    QList<PlayedGame> _played;
    QVariantList _games;
    QString _problem;
};

} // namespace bk
