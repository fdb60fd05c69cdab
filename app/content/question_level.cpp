/*
 * Settles a question's ladder level: a number in range wins outright, so 12 with "easy" stays 12,
 * and the word decides only otherwise.
 */
#include "content/question_level.h"

namespace bk {

int64_t questionLevel(std::optional<int64_t> level, QStringView difficulty) {
    if (level && *level >= kLowestQuestionLevel && *level <= kHighestQuestionLevel) return *level;
    const QStringView word = difficulty.trimmed();
    if (word.compare(u"easy", Qt::CaseInsensitive) == 0) return 3;
    if (word.compare(u"hard", Qt::CaseInsensitive) == 0) return 13;
    return 8; // "medium", and no usable difficulty
}

} // namespace bk
