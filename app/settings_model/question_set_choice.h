#pragma once
// Which question sources are in play: the packaged King James bank and the host's own sets by
// name. Stored under its own key; stored settings without it read as the packaged bank only.

#include "core/lenient_json.h"

#include <QStringList>

#include <string>
#include <string_view>

namespace bk {

struct QuestionSetChoice {
    bool packagedBank = true;
    QStringList sets; // names of the host's sets in play, in ascending order, no repeats

    static QuestionSetChoice defaults() { return {}; }
    std::string toJson() const;                               // {"packagedBank":true,"sets":[...]}
    static QuestionSetChoice fromJson(std::string_view text); // throws SettingsReadError
    bool operator==(const QuestionSetChoice &) const = default;
};

} // namespace bk
