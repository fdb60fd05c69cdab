/*
 * Checks the built-in ladder of 15 levels, its JSON text and how a stored ladder is read. Unusable
 * entries are skipped and unusable numbers get defaults, but a flag of the wrong kind or a root
 * that is not an object throws.
 */
#include "settings_model/prize_ladder.h"

#include "settings_model/app_settings.h"

#include <gtest/gtest.h>

using namespace bk;

TEST(PrizeLadder, DefaultLadder) {
    const PrizeLadder d = PrizeLadder::defaults15();
    ASSERT_EQ(d.levels.size(), 15);
    EXPECT_EQ(d.levels[0], (PrizeLevel{1, 0, false}));
    EXPECT_EQ(d.levels[4], (PrizeLevel{5, 10000, true}));
    EXPECT_EQ(d.levels[9], (PrizeLevel{10, 250000, true}));
    EXPECT_EQ(d.levels[14], (PrizeLevel{15, 10000000, false}));
    int safe = 0;
    for (const PrizeLevel &l : d.levels)
        safe += l.isSafeHaven;
    // Levels 5 and 10 were checked above, so a count of two means no other level is a safe haven.
    EXPECT_EQ(safe, 2);
    // rfind with position 0 can match only at the start, so this tests a prefix without searching
    // the whole text.
    EXPECT_EQ(d.toJson().rfind(
                  R"({"levels":[{"level":1,"amount":0,"isSafeHaven":false},{"level":2,"amount":1000,)", 0),
              0u);
    EXPECT_EQ(PrizeLadder::fromJson(d.toJson()), d);
}

TEST(PrizeLadder, ReadingRules) {
    EXPECT_TRUE(PrizeLadder::fromJson("{}").levels.isEmpty());
    EXPECT_TRUE(PrizeLadder::fromJson(R"({"levels":"x"})").levels.isEmpty());
    const auto mixed =
        PrizeLadder::fromJson(R"({"levels":[{"level":1,"amount":5},7,null,"x",[],{"amount":"abc"}]})");
    // Of the six entries only the two objects are kept. The second has no level and gets 1, the
    // default and not its place in the list; its amount "abc" becomes 0.
    ASSERT_EQ(mixed.levels.size(), 2);
    EXPECT_EQ(mixed.levels[1], (PrizeLevel{1, 0, false}));
    const auto texts = PrizeLadder::fromJson(
        R"({"levels":[{"level":"4","amount":"5000"},{"amount":"5,000"},{"amount":5000.0}]})");
    // "5000" is read as a number, but "5,000" and 5000.0 are not whole-number forms and give 0.
    EXPECT_EQ(texts.levels[0], (PrizeLevel{4, 5000, false}));
    EXPECT_EQ(texts.levels[1].amount, 0);
    EXPECT_EQ(texts.levels[2].amount, 0);
    EXPECT_THROW(PrizeLadder::fromJson(R"({"levels":[{"isSafeHaven":"yes"}]})"), SettingsReadError);
    EXPECT_THROW(PrizeLadder::fromJson("[]"), SettingsReadError);

    // A stored ladder keeps its own length: ten levels are not padded to the default 15.
    PrizeLadder ten;
    for (int i = 1; i <= 10; ++i)
        ten.levels.append({i, i * 100, i == 3});
    EXPECT_EQ(PrizeLadder::fromJson(ten.toJson()).levels.size(), 10);
}
