/*
 * Checks the two helpers that turn text into a whole number and a JSON value into text.
 */
#include "core/lenient_json.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bk;

TEST(LenientJson, ParseInteger) {
    // Spaces are allowed around the number but not inside it, and the sign stands before the hex
    // prefix: "-0x10" is -16. The smallest int64_t must be accepted although its magnitude is one
    // more than the largest value, and 0x8000000000000000, which is 2^63, must be refused, not
    // wrapped to a negative number.
    const std::pair<const char *, std::optional<int64_t>> cases[] = {
        {"20", 20},
        {" 20 ", 20},
        {"+7", 7},
        {"-5", -5},
        {"0x1F", 31},
        {"-0x10", -16},
        {"0X1f", 31},
        {"20.0", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"1 2", std::nullopt},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"0x8000000000000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(parseInteger(std::string_view(text)), expected) << text;
}

TEST(LenientJson, TextForm) {
    // A string loses its quotes only at the top level; inside the array below it keeps them. 20.0
    // keeps its fraction, and parseInteger refuses that text.
    EXPECT_EQ(textForm(Json("x")), "x");
    EXPECT_EQ(textForm(Json(20)), "20");
    EXPECT_EQ(textForm(Json(20.0)), "20.0");
    EXPECT_EQ(textForm(Json(true)), "true");
    EXPECT_EQ(textForm(Json(nullptr)), "null");
    EXPECT_EQ(textForm(Json::parse(R"([1,"a"])")), R"([1,"a"])");
}
