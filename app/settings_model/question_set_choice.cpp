/*
 * Stores and reads the choice of question sources as compact JSON, tidying the set names on
 * reading.
 */
#include "settings_model/question_set_choice.h"

#include "settings_model/app_settings.h"

namespace bk {

std::string QuestionSetChoice::toJson() const {
    Json m = Json::object();
    m["packagedBank"] = packagedBank;
    Json list = Json::array();
    for (const QString &s : sets)
        list.push_back(toUtf8(s));
    m["sets"] = std::move(list);
    return m.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QuestionSetChoice QuestionSetChoice::fromJson(std::string_view text) {
    const Json map = parseStoredObject(text);
    QuestionSetChoice choice;
    choice.packagedBank = readFlagField(map, "packagedBank", true);
    if (const Json *list = fieldOrNull(map, "sets"); list && list->is_array())
        for (const Json &e : *list)
            if (e.is_string() && !e.get_ref<const std::string &>().empty()) choice.sets << qTextForm(e);
    // Brings the names to the order the struct promises, so that equal choices also compare equal:
    // "b", "a", "b" becomes "a", "b". Removing duplicates keeps the sorted order.
    choice.sets.sort();
    choice.sets.removeDuplicates();
    return choice;
}

} // namespace bk
