/*
 * Builds the standard fifteen-step ladder and converts ladders to and from JSON. Reading keeps the
 * stored order of the levels and does not sort or renumber them.
 */
#include "settings_model/prize_ladder.h"

#include "settings_model/app_settings.h"

namespace bk {

Json PrizeLevel::toMap() const {
    Json m = Json::object();
    m["level"] = level;
    m["amount"] = amount;
    m["isSafeHaven"] = isSafeHaven;
    return m;
}

PrizeLevel PrizeLevel::fromMap(const Json &map) {
    // Filled by position: level, amount, isSafeHaven, in the order the struct declares them.
    return {readIntegerField(map, "level", 1), readIntegerField(map, "amount", 0),
            readFlagField(map, "isSafeHaven", false)};
}

PrizeLadder PrizeLadder::defaults15() {
    static const int64_t amounts[15] = {0,      1000,   2000,   5000,    10000,   20000,   50000,   75000,
                                        150000, 250000, 500000, 1000000, 2500000, 5000000, 10000000};
    PrizeLadder ladder;
    // Index i holds level i + 1. The safe havens are levels 5 and 10, so i = 4 gives amount 10000
    // and i = 9 gives 250000.
    for (int i = 0; i < 15; ++i)
        ladder.levels.append({i + 1, amounts[i], i + 1 == 5 || i + 1 == 10});
    return ladder;
}

Json PrizeLadder::toMap() const {
    Json list = Json::array();
    for (const PrizeLevel &l : levels)
        list.push_back(l.toMap());
    Json m = Json::object();
    m["levels"] = std::move(list);
    return m;
}

std::string PrizeLadder::toJson() const {
    return toMap().dump();
}

PrizeLadder PrizeLadder::fromMap(const Json &map) {
    PrizeLadder ladder;
    const Json *list = fieldOrNull(map, "levels");
    // Without a "levels" array the result is an empty ladder, not defaults15.
    if (!list || !list->is_array()) return ladder;
    for (const Json &e : *list)
        if (e.is_object()) ladder.levels.append(PrizeLevel::fromMap(e));
    return ladder;
}

PrizeLadder PrizeLadder::fromJson(std::string_view text) {
    return fromMap(parseStoredObject(text));
}

} // namespace bk
