/*
 * Checks both ends of the journal format, a text with one JSON object per line. The reader test
 * hands byte strings straight to readJournal and compares the verdict. The writer tests create
 * real files in temporary folders, and the round trip reads them back through readJournalFile, so
 * writer and reader have to agree. Both sides start from the same start line, without which a
 * journal counts as damaged.
 */
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;
using Status = JournalContents::Status;

namespace {
// Has no line break of its own, so each case decides whether the first line is complete.
const QByteArray kStart = R"({"type":"start","v":1,"sessionSeed":7})";
}

TEST(JournalReader, ReadsCompleteCutAndBrokenJournals) {
    struct Case {
        const char *name;
        QByteArray bytes;
        Status status;
        size_t entries;
        bool finished;
        bool cut;
    };
    // A line counts only once its line break is there: two whole intents and a fragment give 2
    // entries and a cut, and even valid JSON without the break is dropped. Start and end lines are
    // not entries, so start, intent, end gives 1.
    const Case cases[] = {
        {"empty", "", Status::Empty, 0, false, false},
        {"only a cut first line", R"({"type":"sta)", Status::Empty, 0, false, true},
        {"start only", kStart + "\n", Status::Ok, 0, false, false},
        {"finished", kStart + "\n{\"type\":\"intent\"}\n{\"type\":\"end\"}\n", Status::Ok, 1, true, false},
        {"cut after two actions", kStart + "\n{\"type\":\"intent\"}\n{\"type\":\"intent\"}\n{\"type\":\"in",
         Status::Ok, 2, false, true},
        {"complete last line without its line break", kStart + "\n{\"type\":\"intent\"}", Status::Ok, 0,
         false, true},
        {"garbage", "\x01\x02garbage\n", Status::Damaged, 0, false, false},
        {"broken middle line", kStart + "\n{\"type\":\n{\"type\":\"end\"}\n", Status::Damaged, 0, false,
         false},
        {"no start line", "{\"type\":\"intent\"}\n", Status::Damaged, 0, false, false},
        {"a line after the end", kStart + "\n{\"type\":\"end\"}\n{\"type\":\"intent\"}\n", Status::Damaged, 0,
         false, false},
        {"a second start", kStart + "\n" + kStart + "\n", Status::Damaged, 0, false, false},
        {"an array line", kStart + "\n[1,2]\n", Status::Damaged, 0, false, false},
        {"another version", "{\"type\":\"start\",\"v\":2}\n", Status::OtherVersion, 0, false, false},
        {"no version", "{\"type\":\"start\"}\n", Status::OtherVersion, 0, false, false},
    };
    for (const Case &c : cases) {
        const JournalContents read = readJournal(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.problem.toStdString();
        EXPECT_EQ(read.entries.size(), c.entries) << c.name;
        EXPECT_EQ(read.finished(), c.finished) << c.name;
        // For the other statuses the table's false is only a filler, not an expectation.
        if (c.status == Status::Ok || c.status == Status::Empty) EXPECT_EQ(read.cutLastLine, c.cut) << c.name;
        // Empty needs an explanation too, not just the failures.
        if (c.status != Status::Ok) EXPECT_FALSE(read.problem.isEmpty()) << c.name;
    }
}

TEST(JournalWriter, LinesReachTheFileInOrderAndReadBack) {
    QTemporaryDir dir;
    // Neither folder exists yet, so create has to make the whole path.
    const QString folder = dir.filePath(QStringLiteral("games/nested"));
    auto writer = JournalWriter::create(folder, QDateTime(QDate(2026, 12, 15), QTime(19, 30, 5)));
    EXPECT_TRUE(writer->path().endsWith(QStringLiteral("games/nested/2026-12-15_19-30-05.jsonl")));
    writer->append(Json::parse(kStart.toStdString()), true);
    // The quotes and the line break inside the text must be escaped, or one entry would split into
    // two lines. The last argument is true for 10 of the 500 lines, and the order must hold across
    // both kinds.
    for (int i = 0; i < 500; ++i)
        writer->append(Json{{"type", "intent"}, {"n", i}, {"text", "öß \"quoted\"\nline"}}, i % 50 == 0);
    // The writer is still open here, so the file may be read only after this wait.
    writer->waitWritten();
    JournalContents read = readJournalFile(writer->path());
    ASSERT_EQ(read.status, Status::Ok) << read.problem.toStdString();
    // Stops the test before the loop below could index past the end.
    ASSERT_EQ(read.entries.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(read.entries[size_t(i)]["n"], i);
    EXPECT_EQ(read.entries[3]["text"], "öß \"quoted\"\nline");

    writer->append(Json{{"type", "end"}});
    writer.reset(); // closing writes what is still queued
    // The path is spelled out because the writer is already gone.
    read = readJournalFile(dir.filePath(QStringLiteral("games/nested/2026-12-15_19-30-05.jsonl")));
    EXPECT_TRUE(read.finished());
    EXPECT_TRUE(writer == nullptr);
}

TEST(JournalWriter, TwoJournalsStartedInTheSameSecondGetFilesOfTheirOwn) {
    QTemporaryDir dir;
    const QDateTime at(QDate(2026, 12, 15), QTime(8, 0, 0));
    auto first = JournalWriter::create(dir.path(), at);
    auto second = JournalWriter::create(dir.path(), at);
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(second->path().endsWith(QStringLiteral("2026-12-15_08-00-00-2.jsonl")));
}

TEST(JournalWriter, AFolderThatCannotBeMadeIsAClearError) {
    QTemporaryDir dir;
    // A plain file takes the name, so no folder can be made there.
    QFile blocker(dir.filePath(QStringLiteral("games")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        JournalWriter::create(blocker.fileName(), QDateTime::currentDateTime());
        FAIL() << "a journal was made inside a file";
    } catch (const JournalError &e) {
        EXPECT_NE(std::string(e.what()).find("cannot be made"), std::string::npos) << e.what();
    }
}
