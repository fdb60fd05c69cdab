// The Windows command line reaches the application logic as UTF-8 texts, without the
// executable's path; an argument that is not valid UTF-16 becomes the empty text in its place.

#include "utf16_arguments.h"

#include <gtest/gtest.h>

namespace bk::runner {
namespace {

TEST(Utf16Arguments, ConvertEveryArgumentAfterTheProgramPath) {
    EXPECT_TRUE(argumentsWithoutProgram({u"C:\\bk\\bible_kelvora.exe"}).empty());
    EXPECT_TRUE(argumentsWithoutProgram({}).empty());
    EXPECT_EQ(argumentsWithoutProgram({u"bible_kelvora.exe", u"--bk-output=timer", u"--bk-seed=5"}),
              (std::vector<std::string>{"--bk-output=timer", "--bk-seed=5"}));
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    const std::u16string trailing{u'x', char16_t(0xDC00)};
    EXPECT_EQ(argumentsWithoutProgram({u"p.exe", u"one", lone, trailing, u"two"}),
              (std::vector<std::string>{"one", "", "", "two"}));
}

TEST(Utf16Arguments, EncodeEveryPlaneAsUtf8) {
    EXPECT_EQ(utf16ToUtf8(u"Gen\u00e8se \u05d0 \u6a02"), "Gen\xc3\xa8se \xd7\x90 \xe6\xa8\x82");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F4D6"), "\xf0\x9f\x93\x96"); // a surrogate pair
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDBFF))), "");
    EXPECT_EQ(utf16ToUtf8(u""), "");
}

} // namespace
} // namespace bk::runner
