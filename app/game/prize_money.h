#pragma once
// How amounts are written, and which amount a game pays.

#include "settings_model/app_settings.h"
#include "settings_model/prize_ladder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace bk {

// Digits with a comma before every complete group of three from the right: 1000000 → "1,000,000".
// Amounts below zero keep their minus sign in front: -1000 → "-1,000".
QString formatNumber(int64_t amount);
// formatNumber with the currency symbol directly before or after it, no blank between.
QString formatMoney(int64_t amount, const CurrencySettings &currency);

QStringList prizeLevelLabels(const PrizeLadder &ladder, const CurrencySettings &currency);
QList<int64_t> guaranteedLevels(const PrizeLadder &ladder);

// The amount of the ladder entry at position level-1, clamped to the ladder; 0 for an empty ladder.
int64_t wonAmountAtLevel(const PrizeLadder &ladder, int64_t level);
// The amount of the highest safe haven below `level` (by the entries' level numbers), or 0.
int64_t safeHavenAmountBelow(const PrizeLadder &ladder, const QList<int64_t> &guaranteed, int64_t level);

} // namespace bk
