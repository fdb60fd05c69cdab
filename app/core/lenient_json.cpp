/*
 * Turns JSON values into text and reads integers back from that text, so 7 and "7" give the same
 * number. The field readers look a key up with fieldOrNull, take the value's text form and, for
 * integers, pass it on to parseInteger. Unreadable input gives none or the caller's fallback.
 */
#include "core/lenient_json.h"

#include <cctype>
#include <limits>

namespace bk {

std::string textForm(const Json &value) {
    return textFormOf(value);
}

QString qTextForm(const Json &value) {
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(textForm(value));
}

std::optional<int64_t> parseInteger(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    // A bare "0x" stays decimal and fails at the x. The sign is already gone here, so "-0x1F"
    // gives -31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude as unsigned so that the most negative value still fits.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        // Tested before multiplying, so the product can't wrap. At 922337203685477580 a positive
        // number may still take a 7 but not an 8; a negative one may take the 8.
        if (magnitude > (limit - digit) / base) return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (negative) {
        // This magnitude doesn't fit a positive int64_t, so it can't be converted and then negated
        // like the others.
        if (magnitude == uint64_t(std::numeric_limits<int64_t>::max()) + 1)
            return std::numeric_limits<int64_t>::min();
        return -int64_t(magnitude);
    }
    return int64_t(magnitude);
}

std::optional<int64_t> parseInteger(const QString &text) {
    return parseInteger(std::string_view(text.toStdString()));
}

// The pointer refers into `map` and holds only while `map` lives unchanged.
const Json *fieldOrNull(const Json &map, const char *key) {
    if (!map.is_object()) return nullptr;
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return nullptr;
    return &*it;
}

int64_t readIntegerField(const Json &map, const char *key, int64_t fallback) {
    const Json *v = fieldOrNull(map, key);
    if (!v) return fallback;
    // A float such as 20.0 fails at its point and gives the fallback.
    return parseInteger(textForm(*v)).value_or(fallback);
}

QString readTextField(const Json &map, const char *key, const QString &fallback) {
    const Json *v = fieldOrNull(map, key);
    return v ? qTextForm(*v) : fallback;
}

std::string toUtf8(const QString &s) {
    return s.toStdString();
}

} // namespace bk
