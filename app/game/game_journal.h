#pragma once
// The journal of the game being played in the host window: a start line that makes the game
// reproducible (seeds, settings, ladder, the drawn questions and the switch pool), a line for
// every host action with its outcome and the state it left, and an end line once the game is
// over and left. A journal that cannot be written turns itself off with the reason; the game
// never waits for it and never fails because of it.

#include "core/lenient_json.h"
#include "core/show_enums.h"

#include <QString>

#include <memory>

namespace bk {

class JournalWriter;

class GameJournal {
public:
    GameJournal();
    ~GameJournal();

    // The folder of the journals of this program's user.
    static QString defaultFolder();
    // Why journals cannot be written in `folder` ("the folder … cannot be made"), or "".
    static QString folderProblem(const QString &folder);
    // Whether the intent's line is synced to the disk at once: locks, reveals, lifelines and
    // results, the moments a crash must not take back.
    static bool flushesAfter(HostIntent intent);

    // Starts the journal of a new game in `folder` (none when it is empty) with its start line
    // (type, version and time are added). The journal of a game before it is closed as it stands.
    void begin(const QString &folder, Json start);
    // One line of the game's journal (the wall-clock time is added).
    void record(Json line, bool flush);
    // The end line ({"type":"end","result":…}); the journal is closed.
    void finish(const QString &result);

    bool active() const { return _writer != nullptr; }
    QString path() const;
    // Why there is no journal, empty while it works ("the folder … cannot be made").
    QString problem() const;

private:
    std::unique_ptr<JournalWriter> _writer;
    QString _problem;
};

} // namespace bk
