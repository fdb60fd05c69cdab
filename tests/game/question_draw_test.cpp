#include "game/question_draw.h"

#include "question_fixtures.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace bk;
using bk::testing::makeQuestion;
using bk::testing::makeQuestions;

namespace {
QStringList prompts(const QList<Question> &qs) {
    QStringList out;
    for (const Question &q : qs) out << q.prompt;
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
    QList<Question> pool = {makeQuestion("A", "John 1:1"), makeQuestion("A", "John 1:1"), makeQuestion("A", "John 1:2"),
                            makeQuestion("B", "John 1:1")};
    pool[1].explanation = "second copy";
    const QList<Question> drawn = pickN(pool, 10, 7);
    ASSERT_EQ(drawn.size(), 3);
    for (const Question &q : drawn) EXPECT_NE(q.explanation, "second copy");
    EXPECT_EQ(pickN(pool, 2, 7).size(), 2);
    EXPECT_TRUE(pickN({}, 5, 7).isEmpty());
}

TEST(QuestionDraw, ShuffleIsUniformEnough) {
    // Every question of a pool of 6 shows up at position 0 about equally often over many seeds.
    const QList<Question> pool = makeQuestions(6);
    QHash<QString, int> firsts;
    for (int seed = 1; seed <= 6000; ++seed) firsts[pickN(pool, 1, seed)[0].prompt] += 1;
    for (const Question &q : pool) EXPECT_NEAR(firsts[q.prompt], 1000, 150) << q.prompt.toStdString();
}

TEST(QuestionDraw, DrawSeeds) {
    EXPECT_EQ(drawSeedFor(5, 1), 5 + 99991);
    EXPECT_EQ(drawSeedFor(5, 2), 5 + 2 * 99991);
    EXPECT_EQ(drawSeedFor(0, 1), 1 + 99991);
    EXPECT_EQ(drawSeedFor(-9, 1), 1 + 99991);
    EXPECT_EQ(drawSeedFor(0x7FFFFFFF, 1), (0x7FFFFFFFll + 99991) & 0x7FFFFFFF);
    EXPECT_GE(drawSeedFor(INT64_MAX, 3), 0);
}
