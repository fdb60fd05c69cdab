// The history screen's list: the texts of a known game, its export, and folders that cannot be
// used.

#include "history/history_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bk;

namespace {
// Runs GameHistoryList on temporary folders, first with a recorded game whose texts and CSV are
// known, then with folders that cannot be created. A test sets journalFolder and exportFolder,
// calls reload() to read the games, and then asks for an export. exportCsv answers with one
// string, either the path of the file it wrote or a message that starts with "Could not".
const QString kGame = QStringLiteral(BK_GAME_FIXTURES "/history/2026-12-15_19-30-05.jsonl");

// A file that cannot be opened reads as empty, so a caller has to check that it exists first, as
// the export test does.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(GameHistoryList, ShowsAKnownGameAndExportsIt) {
    QTemporaryDir journals, documents;
    QFile::copy(kGame, journals.filePath(QStringLiteral("2026-12-15_19-30-05.jsonl")));
    GameHistoryList list;
    list.journalFolder = journals.path();
    // This folder does not exist yet; the export has to create it.
    list.exportFolder = documents.filePath(QStringLiteral("made on export"));
    list.reload();
    ASSERT_EQ(list.games().size(), 1);
    const QVariantMap game = list.games()[0].toMap();
    EXPECT_EQ(game["reached"], "Question 2 of 3");
    EXPECT_EQ(game["prize"], "$0");
    EXPECT_EQ(game["lifelines"], "50:50 used");
    EXPECT_EQ(game["ending"], "Lost");
    EXPECT_EQ(game["unfinished"], false);
    EXPECT_TRUE(list.problem().isEmpty());

    // With one game in the list, index 0 and index -1 must both produce the reference file.
    for (int index : {0, -1}) {
        const QString written = list.exportCsv(index);
        ASSERT_TRUE(QFile::exists(written)) << written.toStdString();
        EXPECT_EQ(fileBytes(written),
                  fileBytes(QStringLiteral(BK_GAME_FIXTURES "/history/2026-12-15_19-30-05.csv")));
        // Removed so that the second pass has to write its own file instead of finding the first
        // one's.
        QFile::remove(written);
    }
    // One game is loaded, so 3 is past the end and must come back as a message.
    EXPECT_TRUE(list.exportCsv(3).startsWith(QStringLiteral("Could not")));
}

TEST(GameHistoryList, FoldersThatCannotBeUsedAreSaidPlainly) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GameHistoryList list;
    // A path below a plain file can never become a folder, whatever rights the test runs with.
    list.journalFolder = blocker.fileName() + QStringLiteral("/games");
    EXPECT_TRUE(list.checkFolder().startsWith(QStringLiteral("Game history is off: ")))
        << list.problem().toStdString();
    list.reload(); // no games, no failure
    EXPECT_TRUE(list.games().isEmpty());

    QFile::copy(kGame, dir.filePath(QStringLiteral("2026-12-15_19-30-05.jsonl")));
    list.journalFolder = dir.path();
    // The journals are readable this time, so the failure can come from the export folder alone.
    list.exportFolder = blocker.fileName() + QStringLiteral("/out");
    list.reload();
    EXPECT_TRUE(list.exportCsv(-1).startsWith(QStringLiteral("Could not export")));
}
