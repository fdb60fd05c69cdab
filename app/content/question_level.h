#pragma once
// The ladder levels of the questions: 1 (easiest) to 15 (hardest), in three difficulty bands of
// five levels each: easy 1 to 5, medium 6 to 10, hard 11 to 15.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace bk {

inline constexpr int64_t kLowestQuestionLevel = 1;
inline constexpr int64_t kHighestQuestionLevel = 15;

// The level of a question as a question source gives it: `level` when it is 1 to 15; otherwise
// the middle level of the band that the difficulty word names ("easy" 3, "medium" 8, "hard" 13;
// blanks around the word and letter case do not matter); otherwise, with no level and no known
// difficulty, the middle level 8.
int64_t questionLevel(std::optional<int64_t> level, QStringView difficulty);

} // namespace bk
