#pragma once
// Reads a game's journal back. The first line starts the game ({"type":"start","v":1,…}); then
// one line per host action; an end line when the game was finished. A last line cut short by a
// crash is left out; anything else that is not a journal of this version is reported, never
// guessed at.

#include "core/lenient_json.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace bk {

inline constexpr int kJournalVersion = 1;

struct JournalContents {
    enum class Status {
        Ok,           // a start line and what followed it
        Empty,        // no line at all (the program stopped before the first one reached the disk)
        Damaged,      // a line that is not a JSON object, or no start line
        OtherVersion, // a start line of a version this program does not read
    };
    Status status = Status::Empty;
    QString problem;           // why it is not Ok, for the history ("line 4 is not JSON")
    Json start;                // the start line
    std::vector<Json> entries; // the lines between the start and the end, in order
    std::optional<Json> end;   // the end line, when the game was finished
    bool cutLastLine = false;  // the last line was cut short and left out

    bool finished() const { return end.has_value(); }
};

JournalContents readJournal(const QByteArray &bytes);
// The same for a file; a file that cannot be read is Damaged with the reason.
JournalContents readJournalFile(const QString &path);

} // namespace bk
