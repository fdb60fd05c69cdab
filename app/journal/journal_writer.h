#pragma once
// The journal of one game on disk: one JSON object per line, appended by a thread of its own so
// that a host action never waits for the disk. Lines asked to be flushed reach the disk (written
// and synced) before the next line is taken; a crash can cut only the last line.

#include "core/lenient_json.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>

namespace bk {

class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JournalWriter {
public:
    // A new journal file in `folder` (made when missing) named after `startedAt`
    // ("2026-12-15_19-30-05.jsonl"; "…-2.jsonl" and on when that name is taken, so two programs
    // never write the same file). Throws JournalError with the reason when it cannot be made.
    static std::unique_ptr<JournalWriter> create(const QString &folder, const QDateTime &startedAt);
    ~JournalWriter(); // writes what is queued, then closes the file

    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Queues one line (compact JSON, no line break inside); never blocks on the disk.
    void append(const Json &line, bool flush = false);
    // Returns once every line queued so far is written and, where asked, synced.
    void waitWritten();
    QString path() const;
    // The first write failure ("No space left on device"), empty while every line was written.
    QString error() const;

private:
    struct Impl;
    explicit JournalWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _d;
};

} // namespace bk
