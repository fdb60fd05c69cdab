#pragma once
// The prize ladder: amounts per level, some of them safe havens.

#include "core/lenient_json.h"

#include <QList>

#include <cstdint>

namespace bk {

struct PrizeLevel {
    int64_t level = 1;
    int64_t amount = 0;
    bool isSafeHaven = false;

    Json toMap() const;
    static PrizeLevel fromMap(const Json &map); // throws SettingsReadError on a non-boolean flag
    bool operator==(const PrizeLevel &) const = default;
};

struct PrizeLadder {
    QList<PrizeLevel> levels;

    static PrizeLadder defaults15();
    Json toMap() const;
    std::string toJson() const;
    static PrizeLadder fromMap(const Json &map);
    static PrizeLadder fromJson(std::string_view text); // throws SettingsReadError
    bool operator==(const PrizeLadder &) const = default;
};

} // namespace bk
