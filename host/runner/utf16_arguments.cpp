/*
 * Converts UTF-16 to UTF-8 by joining surrogate pairs into code points and writing each as one to
 * four bytes, and gives up with an empty result at the first unpaired surrogate. The argument list
 * is built by applying this to each entry after the first.
 */
#include "utf16_arguments.h"

namespace bk::runner {

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The length test comes first, so a high surrogate at the very end does not cause a
            // read beyond the text.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return {};
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra ++i then skips the low
            // half.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> argumentsWithoutProgram(const std::vector<std::u16string> &commandLine) {
    std::vector<std::string> arguments;
    for (size_t i = 1; i < commandLine.size(); ++i)
        arguments.push_back(utf16ToUtf8(commandLine[i]));
    return arguments;
}

} // namespace bk::runner
