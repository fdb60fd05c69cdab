// The game history read from journals: a known game's summary and CSV, damaged journals set
// aside, and the number of games kept.

#include "game/game_history.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bk;

namespace {
const QString kFixtures = QStringLiteral(BK_GAME_FIXTURES "/history");

// A file that cannot be opened reads as empty bytes, so a missing fixture fails the comparison
// instead of stopping the test.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion here returns from this helper only; the calling test is marked as failed but
// runs on.
void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(GameHistory, AKnownGameReadsAsPlayedAndExportsAsTheFixture) {
    const QString path = kFixtures + QStringLiteral("/2026-12-15_19-30-05.jsonl");
    // The path is passed along with the contents read from it, so the summary is made from one
    // journal with no folder listing involved.
    const PlayedGame game = playedGameOf(readJournalFile(path), path);
    EXPECT_EQ(game.ending, PlayedGame::Ending::Finished);
    EXPECT_EQ(game.result, "failed");
    EXPECT_EQ(game.reached, 2);
    EXPECT_EQ(game.questionsInGame, 3);
    // Two questions were reached and the second was lost. A safe haven pays only once it has been
    // passed, so the one on the lost question gives nothing.
    EXPECT_EQ(game.prizeText, "$0"); // the safe haven is the question that was lost
    EXPECT_EQ(game.lifelinesUsed, QStringList{"50:50"});
    ASSERT_EQ(game.questions.size(), 2);
    EXPECT_EQ(game.questions[0].secondsUsed, 5);
    EXPECT_EQ(game.questions[1].chosen, 1);
    EXPECT_EQ(game.questions[1].right, false);
    // The lifeline is also recorded with the question it was used on, apart from the list for the
    // whole game.
    EXPECT_EQ(game.questions[1].lifelinesBefore, QStringList{"50:50"});

    const QByteArray csv = GameHistory::csv({game}).toUtf8();
    const QString expected = kFixtures + QStringLiteral("/2026-12-15_19-30-05.csv");
    // With the variable set, the fixture is overwritten just before it is read back, so the
    // comparison below passes whatever the export holds. Look over the changed file before keeping
    // it.
    if (!qgetenv("BK_WRITE_GOLDEN").isEmpty()) write(expected, csv); // to renew the fixture
    EXPECT_EQ(csv.toStdString(), fileBytes(expected).toStdString());
}

// Four journals with rising dates in their names: a finished game, text that is no journal, a
// start line with no end, and an empty file. Loading must return one entry for each, in reverse
// order of date.
TEST(GameHistory, ListsNewestFirstAndSetsDamagedJournalsAside) {
    QTemporaryDir dir;
    QFile::copy(kFixtures + QStringLiteral("/2026-12-15_19-30-05.jsonl"),
                dir.filePath(QStringLiteral("2026-12-15_19-30-05.jsonl")));
    write(dir.filePath(QStringLiteral("2026-12-16_08-00-00.jsonl")), "not a journal\n");
    write(dir.filePath(QStringLiteral("2026-12-17_08-00-00.jsonl")),
          R"({"type":"start","v":1,"time":"2026-12-17T08:00:00"})"
          "\n");
    write(dir.filePath(QStringLiteral("2026-12-18_08-00-00.jsonl")), "");

    const QList<PlayedGame> games = GameHistory(dir.path()).load();
    ASSERT_EQ(games.size(), 4);
    EXPECT_EQ(games[0].ending, PlayedGame::Ending::Damaged) << "an empty journal";
    // A valid start line without an end counts as an unfinished game, not as damage.
    EXPECT_EQ(games[1].ending, PlayedGame::Ending::Unfinished);
    EXPECT_EQ(games[2].ending, PlayedGame::Ending::Damaged);
    EXPECT_FALSE(games[2].problem.isEmpty());
    EXPECT_EQ(games[3].result, "failed");
    // Set aside under a new name, never deleted, and still listed the next time.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("2026-12-16_08-00-00.jsonl.damaged"))));
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("2026-12-16_08-00-00.jsonl.damaged"))),
              "not a journal\n");
    // The second load meets the files already renamed by the first, so it shows that a journal set
    // aside neither drops out of the list nor appears twice.
    EXPECT_EQ(GameHistory(dir.path()).load().size(), 4);
}

TEST(GameHistory, KeepsTheNewestGamesAndDeletesTheOldestBeyondTheLimit) {
    QTemporaryDir dir;
    // Three more than the limit are made. Counting from 1000 keeps the suffix at four digits, so
    // the order of names is also the order of numbers: 1000 to 1002 are the oldest three and must
    // go, and 1003 is the oldest one kept.
    const int made = GameHistory::kKept + 3;
    for (int i = 0; i < made; ++i)
        write(dir.filePath(QStringLiteral("2026-01-01_00-00-00-%1.jsonl").arg(1000 + i)),
              R"({"type":"start","v":1})"
              "\n");
    const QList<PlayedGame> games = GameHistory(dir.path()).load();
    EXPECT_EQ(games.size(), GameHistory::kKept);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("2026-01-01_00-00-00-1000.jsonl"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("2026-01-01_00-00-00-1003.jsonl"))));
}
