#include "game/question_draw.h"

#include "content/question_bank.h"
#include "content/question_filter.h"
#include "question_fixtures.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace bk;
using bk::testing::makeLevelledQuestions;
using bk::testing::makeQuestion;
using bk::testing::makeQuestions;

namespace {
QStringList prompts(const QList<Question> &qs) {
    QStringList out;
    for (const Question &q : qs)
        out << q.prompt;
    return out;
}
} // namespace

TEST(QuestionDraw, TheSameSeedGivesTheSameDrawEverywhere) {
    const QList<Question> pool = makeQuestions(30);
    EXPECT_EQ(prompts(pickN(pool, 15, 12345)), prompts(pickN(pool, 15, 12345)));
    EXPECT_NE(prompts(pickN(pool, 15, 12345)), prompts(pickN(pool, 15, 12346)));
    // Pinned: the generator is ours, so this sequence is the same on every compiler and platform.
    EXPECT_EQ(prompts(pickN(makeQuestions(8), 8, 1)),
              QStringList({"Q05", "Q04", "Q03", "Q08", "Q06", "Q07", "Q01", "Q02"}));
    DrawRng rng(0);
    EXPECT_EQ(rng.nextU64(), 0xE220A8397B1DCDAFull); // SplitMix64 reference value for seed 0
}

TEST(QuestionDraw, DistinctByIdentityFirstKept) {
    QList<Question> pool = {makeQuestion("A", "John 1:1"), makeQuestion("A", "John 1:1"),
                            makeQuestion("A", "John 1:2"), makeQuestion("B", "John 1:1")};
    pool[1].explanation = "second copy";
    const QList<Question> drawn = pickN(pool, 10, 7);
    ASSERT_EQ(drawn.size(), 3);
    for (const Question &q : drawn)
        EXPECT_NE(q.explanation, "second copy");
    EXPECT_EQ(pickN(pool, 2, 7).size(), 2);
    EXPECT_TRUE(pickN({}, 5, 7).isEmpty());
}

TEST(QuestionDraw, ShuffleIsUniformEnough) {
    // Every question of a pool of 6 shows up at position 0 about equally often over many seeds.
    const QList<Question> pool = makeQuestions(6);
    QHash<QString, int> firsts;
    for (int seed = 1; seed <= 6000; ++seed)
        firsts[pickN(pool, 1, seed)[0].prompt] += 1;
    for (const Question &q : pool)
        EXPECT_NEAR(firsts[q.prompt], 1000, 150) << q.prompt.toStdString();
}

TEST(QuestionDraw, DrawSeeds) {
    EXPECT_EQ(drawSeedFor(5, 1), 5 + 99991);
    EXPECT_EQ(drawSeedFor(5, 2), 5 + 2 * 99991);
    EXPECT_EQ(drawSeedFor(0, 1), 1 + 99991);
    EXPECT_EQ(drawSeedFor(-9, 1), 1 + 99991);
    EXPECT_EQ(drawSeedFor(0x7FFFFFFF, 1), (0x7FFFFFFFll + 99991) & 0x7FFFFFFF);
    EXPECT_GE(drawSeedFor(INT64_MAX, 3), 0);
}

namespace {
QList<int64_t> levels(const QList<Question> &qs) {
    QList<int64_t> out;
    for (const Question &q : qs)
        out << q.level;
    return out;
}

// The level that position p of a game of `count` asks for, by the rule's own arithmetic:
// 1 + round((p - 1) * 14 / (count - 1)).
int64_t wantedLevel(qsizetype p, qsizetype count) {
    return count <= 1 ? 1 : 1 + std::lround(double(p - 1) * 14.0 / double(count - 1));
}

// A scope as the rule sees it: the first copy of each question and how many of each level.
struct Scope {
    explicit Scope(const QList<Question> &pool) {
        for (const Question &q : pool) {
            if (firstCopy.contains(q.identityKey())) continue;
            firstCopy.insert(q.identityKey(), q);
            ++perLevel[size_t(q.level)];
        }
    }
    QHash<QString, Question> firstCopy;
    std::array<int, 16> perLevel{};
};

// Checks one graded draw position by position against the rule: n distinct questions (the first
// copy of each), and at every position a question of the wanted level whenever one is left, else
// one of the nearest level left, the easier on a tie.
void expectTheDrawFollowsTheLevels(const Scope &scope, const QList<Question> &drawn, int64_t n,
                                   int64_t seed) {
    std::array<int, 16> left = scope.perLevel;
    const qsizetype count = std::min<qsizetype>(n, scope.firstCopy.size());
    ASSERT_EQ(drawn.size(), count) << "n " << n << " seed " << seed;
    QSet<QString> seen;
    for (qsizetype p = 1; p <= count; ++p) {
        const Question &q = drawn[p - 1];
        ASSERT_EQ(scope.firstCopy.value(q.identityKey()), q) << "not the first copy of a pool question";
        ASSERT_FALSE(seen.contains(q.identityKey())) << "drawn twice: " << q.prompt.toStdString();
        seen.insert(q.identityKey());
        const int64_t want = wantedLevel(p, count);
        int64_t nearest = 0;
        for (int64_t l = 1; l <= 15; ++l)
            if (left[size_t(l)] > 0 && (nearest == 0 || std::abs(l - want) < std::abs(nearest - want)))
                nearest = l;
        ASSERT_EQ(q.level, nearest) << "position " << p << " of " << count << " wants " << want << ", seed "
                                    << seed;
        --left[size_t(q.level)];
    }
}

const QList<Question> &packagedBank() {
    static const QList<Question> bank = [] {
        QFile f(QStringLiteral(BK_SOURCE_ASSETS "/questions_kjv.json"));
        return f.open(QIODevice::ReadOnly) ? QuestionBank::parse(f.readAll()) : QList<Question>();
    }();
    return bank;
}

QList<Question> packagedScope(const BibleScope &scope) {
    return filterQuestionsBySettings(packagedBank(), AppSettings::defaults().copyWith({}, {}, {}, {}, scope));
}
} // namespace

TEST(GradedDraw, LevelsSpreadOverTheLadder) {
    const std::pair<int64_t, QList<int64_t>> cases[] = {
        {1, {1}},
        {2, {1, 15}},
        {3, {1, 8, 15}},
        {5, {1, 5, 8, 12, 15}},
        {10, {1, 3, 4, 6, 7, 9, 10, 12, 13, 15}},
        {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto &[count, expected] : cases) {
        QList<int64_t> got;
        for (int64_t p = 1; p <= count; ++p)
            got << gradedLevelFor(p, count);
        EXPECT_EQ(got, expected) << "a game of " << count;
    }
    EXPECT_EQ(gradedLevelFor(0, 15), 1);
    EXPECT_EQ(gradedLevelFor(99, 15), 15);
    EXPECT_EQ(gradedLevelFor(1, 0), 1);
}

TEST(GradedDraw, EveryPositionDrawsItsLevelOverManySeedsAndScopes) {
    ASSERT_GT(packagedBank().size(), 3000);
    const QList<Question> scopes[] = {
        packagedBank(),
        packagedScope(BibleScope{"new", {}, 1, 150}),
        packagedScope(BibleScope{"old", {"Esther"}, 1, 150}),
        packagedScope(BibleScope{"old", {"Obadiah", "Ruth"}, 1, 150}),
        packagedScope(BibleScope{"new", {"Jude"}, 1, 150}),
        packagedScope(BibleScope{"both", {"Psalms"}, 1, 20}),
        // Small banks with gaps, duplicates and a level missing at either end.
        makeLevelledQuestions({1, 1, 1, 2, 2, 9, 9, 9, 9, 15}),
        makeLevelledQuestions({4, 4, 5, 6, 6, 7, 8, 8, 10, 11, 11, 11, 12}) +
            makeLevelledQuestions({4, 6, 12}),
        makeLevelledQuestions({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 8, 8, 8}),
    };
    for (const QList<Question> &pool : scopes) {
        ASSERT_FALSE(pool.isEmpty());
        const Scope scope(pool);
        for (int64_t seed = 1; seed <= 8; ++seed)
            for (int64_t n : {1, 5, 10, 15}) {
                const QList<Question> drawn = pickGraded(pool, n, seed * 7919 + n);
                expectTheDrawFollowsTheLevels(scope, drawn, n, seed);
                if (seed == 1) {
                    EXPECT_EQ(pickGraded(pool, n, seed * 7919 + n), drawn) << "the same game again";
                }
            }
    }
}

TEST(GradedDraw, TheNearestLevelStandsInForOneThatIsUsedUp) {
    const QList<int64_t> twoOfEachUpTo10 = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10};
    // One book of 20 questions with levels missing and some doubled.
    const QList<int64_t> oneBook = {1, 1, 2, 3, 3, 3, 5, 6, 7, 7, 8, 9, 10, 12, 12, 13, 14, 15, 15, 15};
    struct Case {
        const char *scope;
        QList<int64_t> bank;
        int64_t n;
        QList<int64_t> drawnLevels;
    };
    const Case cases[] = {
        // No hard questions: the top of the ladder borrows from 10, then 9, ...
        {"no hard questions", twoOfEachUpTo10, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6}},
        {"no hard questions", twoOfEachUpTo10, 5, {1, 5, 8, 10, 10}},
        // Position 4 finds 3 and 5 equally near and takes the easier; 11 takes 12 as 10 is gone.
        {"one book of 20", oneBook, 15, {1, 2, 3, 3, 5, 6, 7, 8, 9, 10, 12, 12, 13, 14, 15}},
        {"one book of 20", oneBook, 10, {1, 3, 3, 6, 7, 9, 10, 12, 13, 15}},
        {"one book of 20", oneBook, 5, {1, 5, 8, 12, 15}},
        {"one book of 20", oneBook, 1, {1}},
        {"only hard questions", {11, 12, 13, 14, 15}, 5, {11, 12, 13, 14, 15}},
        {"fewer questions than places", {3, 15, 8}, 15, {3, 8, 15}},
    };
    for (const Case &c : cases)
        for (int64_t seed : {1, 2, 99991})
            EXPECT_EQ(levels(pickGraded(makeLevelledQuestions(c.bank), c.n, seed)), c.drawnLevels)
                << c.scope << ", n " << c.n << ", seed " << seed;
}

TEST(GradedDraw, QuestionsOffTheLadderDrawAtTheirDifficultysLevel) {
    QList<Question> pool = makeQuestions(3);
    pool[0].level = 0;
    pool[0].difficulty = "hard"; // counts as 13
    pool[1].level = 99;
    pool[1].difficulty = "easy"; // counts as 3
    pool[2].level = -4;
    pool[2].difficulty = "unheard of"; // counts as 8
    const QList<Question> drawn = pickGraded(pool, 3, 5);
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(prompts(drawn), QStringList({"Q02", "Q03", "Q01"}));
}

TEST(GradedDraw, EachLevelIsDrawnUniformlyAndDeterministically) {
    // Six questions of level 1 and one of level 15: the first place is each of the six about
    // equally often over many seeds.
    const QList<Question> pool = makeLevelledQuestions({1, 1, 1, 1, 1, 1, 15});
    QHash<QString, int> firsts;
    for (int seed = 1; seed <= 6000; ++seed)
        firsts[pickGraded(pool, 2, seed)[0].prompt] += 1;
    for (const Question &q : pool.first(6))
        EXPECT_NEAR(firsts[q.prompt], 1000, 150) << q.prompt.toStdString();
    EXPECT_EQ(firsts.value("Q07"), 0);
    // Pinned: the same game on every compiler and platform.
    EXPECT_EQ(prompts(pickGraded(makeLevelledQuestions({3, 1, 2, 1, 3, 2, 1, 2, 3}), 9, 1)),
              QStringList({"Q07", "Q05", "Q01", "Q09", "Q03", "Q06", "Q08", "Q04", "Q02"}));
    EXPECT_TRUE(pickGraded({}, 15, 1).isEmpty());
    EXPECT_TRUE(pickGraded(pool, 0, 1).isEmpty());
}

TEST(GradedDraw, TheSwitchTakesTheNearestLevelLeftAndOtherwiseTheShuffledFirst) {
    const QList<Question> bank = makeLevelledQuestions({2, 4, 4, 5, 9});
    std::mt19937_64 rng(11);
    QList<Question> pool = bank;
    QList<int64_t> taken;
    for (int i = 0; i < 5; ++i)
        taken << takeReplacement(pool, 4, rng).level;
    EXPECT_EQ(taken, QList<int64_t>({4, 4, 5, 2, 9}))
        << "after the 4s, 5 and 3 are as near: 5 is the only one";
    EXPECT_TRUE(pool.isEmpty());

    pool = makeLevelledQuestions({3, 5, 7});
    EXPECT_EQ(takeReplacement(pool, 4, rng).level, 3) << "a tie goes to the easier";

    // Without a wanted level: today's switch, the first question after shuffling with the generator.
    pool = bank;
    QList<Question> shuffled = bank;
    std::mt19937_64 copy = rng;
    std::shuffle(shuffled.begin(), shuffled.end(), copy);
    EXPECT_EQ(takeReplacement(pool, std::nullopt, rng), shuffled.first());
    EXPECT_EQ(pool, shuffled.mid(1));
}
