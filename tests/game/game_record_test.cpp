/*
 * Tests the record of one game as a small state machine: a question goes from idle to locked to
 * revealed, and moving on returns to idle with no selection. Steps out of order return false, or
 * are ignored by select, and leave the record unchanged. The made-up questions have known right
 * answers, so each test can choose a right or wrong option on purpose.
 */
#include "game/game_record.h"

#include "question_fixtures.h"

#include <gtest/gtest.h>

using namespace bk;
using bk::testing::makeQuestions;

TEST(GameRecord, RequiresAQuestion) {
    try {
        GameRecord g({});
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "GameController requires at least 1 question.");
    }
}

TEST(GameRecord, GuardedTransitions) {
    GameRecord g(makeQuestions(3)); // correct answers: 0, 1, 2
    EXPECT_FALSE(g.lock()) << "no selection";
    EXPECT_FALSE(g.reveal()) << "idle";
    // Options run from 0 to 3; an index just outside either end is ignored and does not become a
    // selection.
    g.select(4);
    g.select(-1);
    EXPECT_FALSE(g.selectedIndex().has_value());
    // Until it is locked, a later selection takes the place of the earlier one.
    g.select(1);
    g.select(0);
    EXPECT_EQ(g.selectedIndex(), 0);
    EXPECT_FALSE(g.isCorrect()) << "not revealed yet";
    EXPECT_FALSE(g.next());
    EXPECT_TRUE(g.lock());
    g.select(2);
    EXPECT_EQ(g.selectedIndex(), 0) << "no change while locked";
    EXPECT_FALSE(g.lock());
    // A question can be replaced only while idle, so a locked answer is never judged against
    // another question.
    EXPECT_FALSE(g.replaceCurrentQuestion(bk::testing::makeQuestion("X")));
    EXPECT_TRUE(g.reveal());
    EXPECT_TRUE(g.isCorrect());
    EXPECT_TRUE(g.next());
    EXPECT_EQ(g.index(), 1);
    EXPECT_EQ(g.revealState(), RevealState::Idle);
    EXPECT_FALSE(g.selectedIndex().has_value());

    // The second question's right answer is 1, so option 3 is revealed as wrong.
    g.select(3);
    g.lock();
    g.reveal();
    EXPECT_FALSE(g.isCorrect()) << "wrong option revealed";
}

TEST(GameRecord, LastQuestionAndIndexReset) {
    GameRecord g(makeQuestions(2));
    // Indexes start at 0, so with two questions 2 is already past the end.
    EXPECT_FALSE(g.setIndexAndReset(2));
    EXPECT_TRUE(g.setIndexAndReset(1));
    g.select(1);
    g.lock();
    g.reveal();
    // The refused step keeps the revealed answer in place, so the final result can still be read.
    EXPECT_FALSE(g.next()) << "last question";
    EXPECT_EQ(g.index(), 1);
    EXPECT_EQ(g.selectedIndex(), 1);
    EXPECT_EQ(g.revealState(), RevealState::Revealed);
    // Resetting to the index already in use still clears the selection and the reveal.
    EXPECT_TRUE(g.setIndexAndReset(1));
    EXPECT_EQ(g.revealState(), RevealState::Idle);
    EXPECT_FALSE(g.selectedIndex().has_value());

    GameRecord one(makeQuestions(1));
    one.select(0);
    one.lock();
    one.reveal();
    EXPECT_FALSE(one.next());
}

TEST(GameRecord, ReplaceWhileIdleClearsTheSelection) {
    GameRecord g(makeQuestions(2));
    g.select(2);
    EXPECT_TRUE(g.replaceCurrentQuestion(bk::testing::makeQuestion("New")));
    EXPECT_EQ(g.current().prompt, "New");
    EXPECT_FALSE(g.selectedIndex().has_value());
    // Replacing the question does not itself use up the switch lifeline; whoever calls it has to
    // mark that.
    EXPECT_TRUE(g.lifeline5050Available && g.lifelinePhoneAvailable && g.lifelineAudienceAvailable &&
                g.lifelineSwitchAvailable);
}

TEST(GameRecord, RevealStateNames) {
    EXPECT_EQ(revealStateName(RevealState::Idle), "idle");
    EXPECT_EQ(revealStateName(RevealState::Locked), "locked");
    EXPECT_EQ(revealStateName(RevealState::Revealed), "revealed");
}
