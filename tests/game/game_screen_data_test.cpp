/*
 * Tests the data behind a game screen: settings and questions are loaded, then a game is drawn,
 * and the rest of the scope becomes the pool for the switch lifeline. Loading and drawing are
 * separate steps, so a failed load leaves the current game alone and changed settings can be read
 * without a new draw. Stored values and the question file are written first, because the object
 * under test sees them only when it loads. Draws depend on a session seed and the round number, so
 * the tests can work out the same draw themselves and compare.
 */
#include "game/game_screen_data.h"

#include "asset_folder.h"
#include "game/question_draw.h"
#include "question_fixtures.h"

#include "coro_wait.h"
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;
using namespace bk::testing;

namespace {
// Each test gets an empty settings store and a bank of 40 questions, both of which it can
// overwrite before loading.
struct DataFixture : ::testing::Test {
    std::shared_ptr<MemoryKeyValueStore> kv = std::make_shared<MemoryKeyValueStore>();
    AssetFolder assets{makeQuestions(40)};

    std::unique_ptr<GameScreenData> make(int64_t seed = 77) {
        return std::make_unique<GameScreenData>(kv, assets.source(), seed);
    }
    // Writes through a short-lived store onto the shared key-value data, which is the same data
    // the object from make() reads. An object that has already loaded keeps its old values until
    // it loads again.
    void storeSettings(const AppSettings &s) { SettingsStore(kv).saveSettingsNow(s); }
};
} // namespace

TEST_F(DataFixture, LoadsSortsAndDrawsAGame) {
    // The last argument turns off drawing by level; the empty ones keep the defaults.
    storeSettings(AppSettings::defaults().copyWith({}, {}, {}, {}, {}, {}, false)); // the shuffled draw
    QList<Question> shuffled = makeQuestions(20);
    // Reversed so that the order after loading can only come from the sort.
    std::reverse(shuffled.begin(), shuffled.end());
    shuffled.append(makeQuestion("Q03")); // duplicate identity
    assets.write(shuffled);
    auto d = make(77);
    bk::testing::waitFor(d->loadSettingsAndData());
    // The repeated question is kept at this stage: 20 and its copy make 21. Repeats are kept out
    // later, when the game is drawn.
    ASSERT_EQ(d->scopeQuestions.size(), 21);
    EXPECT_EQ(d->scopeQuestions.first().prompt, "Q01") << "sorted by prompt";
    EXPECT_EQ(d->drawPool, d->scopeQuestions);

    d->drawNewGame();
    EXPECT_EQ(d->roundNumber, 1);
    ASSERT_TRUE(d->game);
    const auto &qs = d->game->questions();
    ASSERT_EQ(qs.size(), 15);
    QSet<QString> drawnKeys;
    for (qsizetype i = 0; i < qs.size(); ++i) {
        // Levels in a drawn game are numbered by place, from 1 to 15, whatever level the bank gave
        // the question.
        EXPECT_EQ(qs[i].level, i + 1);
        drawnKeys.insert(qs[i].identityKey());
    }
    EXPECT_EQ(drawnKeys.size(), 15);
    const QList<Question> expectedDraw = pickN(d->drawPool, 15, drawSeedFor(77, 1));
    for (qsizetype i = 0; i < qs.size(); ++i)
        EXPECT_EQ(qs[i].prompt, expectedDraw[i].prompt);
    // The switch pool: every scope question not drawn, in prompt order (the duplicate too).
    for (const Question &q : d->switchPool)
        EXPECT_FALSE(drawnKeys.contains(q.identityKey()));
    // The 20 distinct keys less the 15 drawn leave 5. The pool is compared by identity key, so a
    // second copy of a drawn question cannot come back through the switch.
    EXPECT_EQ(d->switchPool.size(), 5);

    d->drawNewGame();
    EXPECT_EQ(d->roundNumber, 2);
    // The round number goes into the seed, so the second game differs from the first and can still
    // be repeated from the same session seed.
    const QList<Question> second = pickN(d->drawPool, 15, drawSeedFor(77, 2));
    EXPECT_EQ(d->game->questions().first().prompt, second.first().prompt);
}

TEST_F(DataFixture, TooFewQuestionsFailsWithTheCountsAndKeepsTheLoadedValues) {
    assets.write(makeQuestions(14));
    auto d = make();
    try {
        bk::testing::waitFor(d->loadSettingsAndData());
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Need at least 15 questions. Found 14.");
    }
    // The count is checked after the questions have been stored, so they remain readable although
    // the load threw. No game is made.
    EXPECT_EQ(d->scopeQuestions.size(), 14);
    EXPECT_FALSE(d->game);

    // The same 14 questions are enough for a game of 5, and the object that failed can simply load
    // again.
    storeSettings(AppSettings::defaults().copyWith(5));
    bk::testing::waitFor(d->loadSettingsAndData());
    EXPECT_EQ(d->levelsInPlay(), 5);
}

TEST_F(DataFixture, PlayableLevelsSecondsAndModeName) {
    auto d = make();
    // Pairs of a stored number of levels and the number played. The value is held between 1 and
    // 15, so 0 and -3 give 1, and 40 gives 15.
    const std::tuple<int64_t, int64_t> levels[] = {{0, 1}, {40, 15}, {10, 10}, {-3, 1}};
    for (auto [stored, playable] : levels) {
        storeSettings(AppSettings::defaults().copyWith(stored, true, 0, QuestionMode::Hybrid));
        bk::testing::waitFor(d->loadSettingsOnly());
        EXPECT_EQ(d->levelsInPlay(), playable);
        // A stored time of 0 seconds does not give a question that ends at once; it is played as
        // 30.
        EXPECT_EQ(d->questionSeconds(), 30);
        EXPECT_EQ(d->effectiveModeName(), "hybrid");
    }
}

TEST_F(DataFixture, AssetFailuresReachTheCallerAndLeaveTheGame) {
    auto d = make();
    bk::testing::waitFor(d->loadSettingsAndData());
    d->drawNewGame();
    const QString firstPrompt = d->game->current().prompt;
    // Among the bad files are one holding an object where a list of questions is needed and one
    // holding a list that is cut short.
    for (const char *bad : {"", "{\"a\":1}", "[1,2", "\x00\x01"}) {
        assets.writeRaw(QByteArray(bad));
        EXPECT_ANY_THROW(bk::testing::waitFor(d->loadSettingsAndData())) << bad;
        // Only a draw replaces the game, so a load that throws cannot disturb the one being
        // played.
        EXPECT_EQ(d->game->current().prompt, firstPrompt);
    }
    QFile::remove(assets.dir.filePath("assets/questions_kjv.json"));
    EXPECT_THROW(bk::testing::waitFor(d->loadSettingsAndData()), AssetLoadError);
}

TEST_F(DataFixture, MoneyFollowsTheStoredLadderAndCurrency) {
    PrizeLadder ladder = PrizeLadder::defaults15();
    SettingsStore(kv).savePrizeLadderNow(ladder);
    storeSettings(AppSettings::defaults().copyWith(5, {}, {}, {}, {},
                                                   CurrencySettings{"NGN", QString::fromUtf8("₦"), true}));
    auto d = make();
    bk::testing::waitFor(d->loadSettingsAndData());
    EXPECT_EQ(d->prizeLabels.size(), 15);
    // Labels are indexed from 0, so index 4 is level 5.
    EXPECT_EQ(d->prizeLabels[4], QString::fromUtf8("₦10,000"));
    EXPECT_EQ(d->safeHavenLevels, QList<int64_t>({5, 10}));
    EXPECT_EQ(d->currentWonAmount(), 0) << "no game yet";
    d->drawNewGame();
    // Index 4 is the fifth and last place of this game, which pays the ladder's own level 5
    // amount.
    d->game->setIndexAndReset(4);
    EXPECT_EQ(d->currentWonAmount(), 10000) << "a 5-question game pays level 5";
    // A failed level pays the highest safe haven below it. Level 3 comes before the first haven,
    // at 5, and pays 0; level 8 lies between 5 and 10 and pays the level 5 amount, 10,000.
    EXPECT_EQ(d->safeHavenAmountForFailedLevel(3), 0);
    EXPECT_EQ(d->safeHavenAmountForFailedLevel(8), 10000);
    EXPECT_EQ(d->moneyText(-1000), QString::fromUtf8("₦-1,000"));

    // With an empty ladder the game still stands at index 4, so the amount must fall to 0 and not
    // be looked up beyond the end of the list.
    SettingsStore(kv).savePrizeLadderNow(PrizeLadder{});
    bk::testing::waitFor(d->loadSettingsOnly());
    EXPECT_TRUE(d->prizeLabels.isEmpty());
    EXPECT_EQ(d->currentWonAmount(), 0);
}

TEST(GameScreenDataMessages, TooFew) {
    EXPECT_EQ(tooFewQuestionsMessage(15, 3), "Need at least 15 questions. Found 3.");
}

namespace {
// 45 questions, three of each level, their prompt order not their level order.
QList<Question> threeOfEachLevel() {
    QList<int64_t> levels;
    // Since 7 and 15 share no factor, each run of 15 steps meets every level once, and 45 steps
    // meet each three times. The levels start 1, 8, 15, 7, so a draw that followed prompt order
    // would not come out in order of level.
    for (int i = 0; i < 45; ++i)
        levels << 1 + (i * 7) % 15;
    return makeLevelledQuestions(levels);
}

// A drawn question carries the number of its place, so its original level has to be looked up in
// the bank by identity key. The result 0 means it was not found, as levels start at 1.
int64_t bankLevelOf(const QList<Question> &bank, const Question &q) {
    for (const Question &b : bank)
        if (b.identityKey() == q.identityKey()) return b.level;
    return 0;
}
} // namespace

TEST_F(DataFixture, EachGameIsDrawnByLevelUnlessTheSettingIsOff) {
    const QList<Question> bank = threeOfEachLevel();
    assets.write(bank);
    // The first pass stores nothing, which shows that drawing by level is the default.
    for (bool graded : {true, false}) {
        SCOPED_TRACE(graded ? "by level (the default)" : "shuffled");
        if (!graded) storeSettings(AppSettings::defaults().copyWith({}, {}, {}, {}, {}, {}, false));
        auto d = make(4242);
        bk::testing::waitFor(d->loadSettingsAndData());
        // Several rounds are compared, as a single seed could match by luck.
        for (int64_t round = 1; round <= 8; ++round) {
            d->drawNewGame();
            const QList<Question> expected = graded ? pickGraded(d->drawPool, 15, drawSeedFor(4242, round))
                                                    : pickN(d->drawPool, 15, drawSeedFor(4242, round));
            const QList<Question> &game = d->game->questions();
            ASSERT_EQ(game.size(), 15);
            QList<int64_t> bankLevels;
            for (qsizetype i = 0; i < 15; ++i) {
                EXPECT_EQ(game[i], expected[i].withLevel(i + 1)) << "round " << round;
                bankLevels << bankLevelOf(bank, game[i]);
            }
            if (graded) {
                // Each level has three questions in the bank, so a game of 15 can take exactly one
                // of each and never has to settle for a neighbouring level.
                EXPECT_EQ(bankLevels, QList<int64_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
            }
            EXPECT_EQ(d->switchPool.size(), 30);
        }
    }
}

TEST_F(DataFixture, TheSwitchKeepsTheLevelOfThePosition) {
    const QList<Question> bank = threeOfEachLevel();
    assets.write(bank);
    auto d = make();
    bk::testing::waitFor(d->loadSettingsAndData());
    d->drawNewGame();
    // Turning the setting off during the game changes the next game, not this one's switch.
    storeSettings(AppSettings::defaults().copyWith({}, {}, {}, {}, {}, {}, false));
    // Only the settings are read again; the game and its pool stay as they were drawn, by level.
    bk::testing::waitFor(d->loadSettingsOnly());
    std::mt19937_64 rng(3);
    // Two questions of each level are left over: the position's level twice, then the nearest
    // level, the easier when two are as near.
    const std::pair<int64_t, QList<int64_t>> cases[] = {{1, {1, 1, 2}}, {8, {8, 8, 7}}, {15, {15, 15, 14}}};
    // At position 8, levels 7 and 9 are both one step away and the easier, 7, is taken. Positions
    // 1 and 15 have a neighbour on one side only. The three positions draw on separate levels, so
    // the cases do not use up each other's questions.
    for (const auto &[position, expected] : cases) {
        d->game->setIndexAndReset(position - 1);
        QList<int64_t> taken;
        for (int i = 0; i < 3; ++i) {
            const Question q = d->takeSwitchQuestion(rng);
            EXPECT_EQ(q.level, position) << "numbered by its place";
            taken << bankLevelOf(bank, q);
            // The switched question is put into the game as in real play. The one it replaces does
            // not return to the pool, which is why nine switches leave 30 - 9 = 21.
            d->game->replaceCurrentQuestion(q);
        }
        EXPECT_EQ(taken, expected) << "position " << position;
    }
    EXPECT_EQ(d->switchPool.size(), 30 - 9);

    // A game of 5 asks for levels 1, 5, 8, 12 and 15; the switch follows the same curve.
    storeSettings(AppSettings::defaults().copyWith(5));
    bk::testing::waitFor(d->loadSettingsOnly());
    d->drawNewGame();
    // Index 1 is the second place of five, which asks for level 5 and not level 2. Both the drawn
    // question and its switch must follow that.
    d->game->setIndexAndReset(1);
    EXPECT_EQ(bankLevelOf(bank, d->game->current()), 5);
    EXPECT_EQ(bankLevelOf(bank, d->takeSwitchQuestion(rng)), 5);
}

// The host's sets: a game draws from the union of the chosen sources, duplicates kept out by
// identity key, the Bible scope applied to the sets as to the bank; a damaged set plays no part.
TEST_F(DataFixture, DrawsFromTheChosenSetsUnderTheBibleScope) {
    QTemporaryDir sets;
    const QuestionSetStore store(sets.path());
    // These ten repeat the prompts of the bank but not its references, and still count as new
    // questions, so the reference is part of what tells two questions apart.
    QList<Question> sermon = makeQuestions(10, "John 3:16"); // Q01..Q10 in the New Testament
    sermon.append(makeQuestions(5, "Genesis 1:1"));          // the same as five of the bank
    store.save("Sermon", sermon);
    QFile damaged(sets.filePath("Broken.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("[{");
    damaged.close();

    // Stores the choice and the scope first, then loads a new object, so no case carries over from
    // the one before. The sets folder must be given before the load, which reads from it. A game
    // of 5 keeps the minimum low enough for a scope of ten questions.
    const auto load = [&](QuestionSetChoice choice, BibleScope scope = {}) {
        SettingsStore(kv).saveQuestionSetChoiceNow(choice);
        storeSettings(AppSettings::defaults().copyWith(5, {}, {}, {}, scope));
        auto d = make();
        d->questionSetsFolder = sets.path();
        bk::testing::waitFor(d->loadSettingsAndData());
        return d;
    };
    EXPECT_EQ(load(QuestionSetChoice::defaults())->scopeQuestions.size(), 40); // the bank alone
    // The first field turns the bank off, leaving the set's own 10 + 5 questions.
    EXPECT_EQ(load({false, {"Sermon"}})->scopeQuestions.size(), 15);
    EXPECT_EQ(load({true, {"Broken", "Sermon"}})->scopeQuestions.size(), 50); // 40 + 10 new
    auto newTestament = load({true, {"Sermon"}}, BibleScope{"new", {}, 1, 150});
    // The scope removes the set's five questions from Genesis and all 40 of the bank, leaving the
    // ten from John. The bank goes through the same filter even though it was chosen.
    EXPECT_EQ(newTestament->scopeQuestions.size(), 10);
    for (const Question &q : newTestament->scopeQuestions)
        EXPECT_EQ(q.bibleRef, "John 3:16");
    newTestament->drawNewGame();
    EXPECT_EQ(newTestament->game->questions().size(), 5);
}
