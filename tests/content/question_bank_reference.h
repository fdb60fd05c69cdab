/*
 * Decodes the whole text first and then turns the array's objects into questions in their order.
 * Malformed JSON or a root that is no array throws, while an entry without a usable prompt,
 * exactly four options or an index from 0 to 3 is passed over. The helpers hold the lenient rules:
 * field makes null count as missing, textField gives any other value as text, and readEntryInteger
 * clamps numbers and parses strings.
 */
#pragma once
// The straightforward reading of the question asset, kept only as the yardstick for
// QuestionBank::parse: decode the whole text into nlohmann's tree, then walk the entries.

#include "content/question.h"
#include "content/question_bank.h"
#include "content/question_level.h"
#include "core/lenient_json.h"

#include <QByteArrayView>
#include <QList>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace bk::reference {

using BankJson = nlohmann::json;

inline std::optional<int64_t> readEntryInteger(const BankJson &v, std::optional<int64_t> unreadable) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            // Clamping keeps a huge value positive: 18446744073709551615 becomes the int64_t
            // maximum, where a plain cast would give -1.
            return u > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                     : int64_t(u);
        }
        return v.get<int64_t>();
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // The bounds are tested before the cast because converting a double outside int64_t is
        // undefined. 1e300 gives the maximum, while 2.7 has been cut to 2 and -0.5 to 0.
        if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return int64_t(d);
    }
    if (v.is_string()) {
        if (auto parsed = parseInteger(v.get_ref<const std::string &>())) return parsed;
    }
    return unreadable;
}

inline const BankJson *field(const BankJson &obj, const char *key) {
    auto it = obj.find(key);
    // The returned pointer points into obj, so it is valid only while the tree lives unchanged.
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

inline QString textField(const BankJson &obj, const char *key, const QString &fallback) {
    const BankJson *v = field(obj, key);
    return v ? QString::fromStdString(textFormOf(*v)) : fallback;
}

inline QList<Question> parseQuestionBank(QByteArrayView bytes) {
    const BankJson root = BankJson::parse(bytes.begin(), bytes.end());
    if (!root.is_array()) throw std::runtime_error(QuestionBank::kNotAListMessage);

    QList<Question> out;
    for (const BankJson &e : root) {
        if (!e.is_object()) continue;
        const BankJson *promptValue = field(e, "prompt");
        const QString prompt =
            promptValue ? QString::fromStdString(textFormOf(*promptValue)).trimmed() : QString();
        if (prompt.isEmpty()) continue;
        const BankJson *options = field(e, "options");
        if (!options || !options->is_array() || options->size() != 4) continue;

        int64_t correctIndex = 0;
        // With 0 as the fallback the optional is never empty here, so "two" or true gives index 0.
        if (const BankJson *ci = field(e, "correctIndex")) correctIndex = *readEntryInteger(*ci, int64_t(0));
        if (correctIndex < 0 || correctIndex > 3) continue;
        std::optional<int64_t> level;
        if (const BankJson *lv = field(e, "level")) level = readEntryInteger(*lv, std::nullopt);

        Question q;
        q.difficulty = textField(e, "difficulty", QStringLiteral("easy"));
        // A missing or null difficulty is passed on as empty text, although q.difficulty already
        // reads "easy"; the level must not be taken from that default.
        q.level = questionLevel(level, field(e, "difficulty") ? q.difficulty : QString());
        q.prompt = prompt;
        for (const BankJson &o : *options)
            q.options << QString::fromStdString(textFormOf(o));
        q.correctIndex = correctIndex;
        q.bibleRef = textField(e, "bibleRef", QString());
        q.kjvVerseText = textField(e, "kjvVerseText", QString());
        q.explanation = textField(e, "explanation", QString());
        out.append(std::move(q));
    }
    return out;
}

} // namespace bk::reference
