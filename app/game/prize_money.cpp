/*
 * Writes amounts as text and looks up what a prize ladder pays. guaranteedLevels() collects the
 * level numbers that safeHavenAmountBelow() searches, while wonAmountAtLevel() goes by position in
 * the ladder. Nothing here keeps state.
 */
#include "game/prize_money.h"

#include <algorithm>

namespace bk {

QString formatNumber(int64_t amount) {
    // Work on the magnitude as unsigned so that the most negative amount is written correctly.
    const bool negative = amount < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in 1234567 commas go before indexes 1 and 4, where 6
        // and 3 remain. Without i > 0, 123456 would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

QString formatMoney(int64_t amount, const CurrencySettings &currency) {
    const QString number = formatNumber(amount);
    return currency.symbolPrefix ? currency.symbol + number : number + currency.symbol;
}

QStringList prizeLevelLabels(const PrizeLadder &ladder, const CurrencySettings &currency) {
    QStringList labels;
    labels.reserve(ladder.levels.size());
    for (const PrizeLevel &l : ladder.levels)
        labels << formatMoney(l.amount, currency);
    return labels;
}

QList<int64_t> guaranteedLevels(const PrizeLadder &ladder) {
    QList<int64_t> levels;
    for (const PrizeLevel &l : ladder.levels)
        if (l.isSafeHaven && !levels.contains(l.level)) levels << l.level;
    return levels;
}

int64_t wonAmountAtLevel(const PrizeLadder &ladder, int64_t level) {
    const qsizetype count = ladder.levels.size();
    if (count == 0) return 0;
    // The empty ladder has returned already, as clamp needs an upper bound of at least 0. With 15
    // entries, level 0 pays the first and level 20 the last.
    const int64_t position = std::clamp<int64_t>(level - 1, 0, count - 1);
    return ladder.levels[qsizetype(position)].amount;
}

int64_t safeHavenAmountBelow(const PrizeLadder &ladder, const QList<int64_t> &guaranteed, int64_t level) {
    int64_t g = 0;
    bool found = false;
    // Strictly below: with havens 5 and 10, level 10 gives 5 and level 11 gives 10. The list may
    // be in any order.
    for (int64_t candidate : guaranteed)
        if (candidate < level && (!found || candidate > g)) {
            g = candidate;
            found = true;
        }
    if (!found || g <= 0) return 0;
    for (const PrizeLevel &l : ladder.levels)
        if (l.level == g) return l.amount;
    return 0;
}

} // namespace bk
