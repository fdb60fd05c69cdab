#pragma once
// Lenient readers for stored and exchanged JSON: the "text form" of any value and the
// integer parse used wherever a number may arrive as a number or as text.

#include <QString>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bk {

using Json = nlohmann::ordered_json;

// A value converted to text the standard way: a string stays as it is, a number becomes its
// decimal notation (an integer without fraction, a floating value always with one, "20.0"),
// true/false their words, null "null", and lists or objects their compact JSON.
std::string textForm(const Json &value);
QString qTextForm(const Json &value);

// The same for any nlohmann value type (the question asset is read without key order).
template <typename AnyJson> std::string textFormOf(const AnyJson &value) {
    if (value.is_string()) return value.template get_ref<const std::string &>();
    return value.dump(-1, ' ', false, AnyJson::error_handler_t::replace);
}

// An optional sign followed by decimal digits, or by "0x" and hexadecimal digits, with white
// space around it allowed. Anything else, and values outside 64 bits, give none.
std::optional<int64_t> parseInteger(std::string_view text);
std::optional<int64_t> parseInteger(const QString &text);

// The field `key` of `map`, or none when the key is missing or its value is null.
const Json *fieldOrNull(const Json &map, const char *key);

// Integer field read from its text form; `fallback` when absent or unparsable.
int64_t readIntegerField(const Json &map, const char *key, int64_t fallback);
// Text field in its text form; `fallback` when absent.
QString readTextField(const Json &map, const char *key, const QString &fallback);

std::string toUtf8(const QString &s);

} // namespace bk
