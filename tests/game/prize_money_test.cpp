/*
 * Checks how prize amounts are written and which amount a player wins or keeps. Amounts are plain
 * integers that become text only with a currency, which supplies the symbol and its side. The
 * guaranteed levels are first read from a ladder and then passed back in with it to find the
 * amount kept.
 */
#include "game/prize_money.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bk;

TEST(PrizeMoney, FormatNumber) {
    // The smallest int64_t has no positive counterpart, so the sign cannot simply be negated away.
    const std::pair<int64_t, const char *> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {10000000, "10,000,000"},
        {100000, "100,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
    };
    for (auto [amount, text] : cases)
        EXPECT_EQ(formatNumber(amount), text) << amount;
}

TEST(PrizeMoney, FormatMoneyAndLabels) {
    const CurrencySettings dollar;
    const CurrencySettings euroAfter{"EUR", QString::fromUtf8("€"), false};
    EXPECT_EQ(formatMoney(1000, dollar), "$1,000");
    EXPECT_EQ(formatMoney(1000, euroAfter), QString::fromUtf8("1,000€"));
    const QStringList labels = prizeLevelLabels(PrizeLadder::defaults15(), dollar);
    ASSERT_EQ(labels.size(), 15);
    EXPECT_EQ(labels.first(), "$0");
    EXPECT_EQ(labels[1], "$1,000");
    EXPECT_EQ(labels.last(), "$10,000,000");
    EXPECT_EQ(guaranteedLevels(PrizeLadder::defaults15()), QList<int64_t>({5, 10}));
}

TEST(PrizeMoney, WonAndKeptAmounts) {
    const PrizeLadder d = PrizeLadder::defaults15();
    const QList<int64_t> g = guaranteedLevels(d);
    EXPECT_EQ(wonAmountAtLevel(d, 15), 10000000);
    EXPECT_EQ(wonAmountAtLevel(d, 5), 10000);
    EXPECT_EQ(wonAmountAtLevel(d, 99), 10000000) << "longer than the ladder pays the last entry";
    EXPECT_EQ(wonAmountAtLevel(d, 0), 0);
    EXPECT_EQ(wonAmountAtLevel(PrizeLadder{}, 3), 0) << "an empty ladder pays 0";

    // Only a guaranteed level strictly below counts: at level 10 the player keeps level 5's
    // 10,000, and from 11 on level 10's 250,000.
    const std::pair<int64_t, int64_t> kept[] = {{3, 0},      {5, 0},       {7, 10000},  {8, 10000},
                                                {10, 10000}, {11, 250000}, {15, 250000}};
    for (auto [level, amount] : kept)
        EXPECT_EQ(safeHavenAmountBelow(d, g, level), amount) << level;

    PrizeLadder none;
    for (int i = 1; i <= 15; ++i)
        none.levels.append({i, i * 10, false});
    EXPECT_EQ(safeHavenAmountBelow(none, guaranteedLevels(none), 12), 0);

    // Levels are matched by their number, not their place in the list: 5 is not on this ladder,
    // yet level 4 lies below it and pays 400.
    PrizeLadder even;
    even.levels = {{2, 200, false}, {4, 400, true}, {6, 600, false}};
    EXPECT_EQ(safeHavenAmountBelow(even, guaranteedLevels(even), 5), 400);
    EXPECT_EQ(safeHavenAmountBelow(PrizeLadder{}, {}, 5), 0);
}
