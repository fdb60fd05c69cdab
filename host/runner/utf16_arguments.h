#pragma once
// Converting the program's UTF-16 arguments (Windows) to UTF-8. Plain C++, no Qt and no Windows
// headers, so it is built and tested everywhere.

#include <string>
#include <string_view>
#include <vector>

namespace bk::runner {

// The UTF-8 form of `text`; the empty text when `text` is not valid UTF-16 (a lone surrogate).
std::string utf16ToUtf8(std::u16string_view text);

// Every argument after the first (the executable's path), each converted by utf16ToUtf8, in
// order; an argument that cannot be converted keeps its place as the empty text.
std::vector<std::string> argumentsWithoutProgram(const std::vector<std::u16string> &commandLine);

} // namespace bk::runner
