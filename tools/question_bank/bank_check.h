#pragma once
// The rules of the question asset (assets/questions_kjv.json), checked against the King James
// text: every entry must be readable by the game, cite an existing verse and quote it exactly,
// and the bank as a whole must be large, spread over all books, and balanced in difficulty
// and answer position.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bk::qbank {

// The King James text as written by tools/kjv/extract_kjv.sh: a header line
// "book\tchapter\tverse\ttext", then one verse a line.
class KjvText {
public:
    // Throws std::runtime_error naming the first malformed line: wrong header, not four fields,
    // a book outside the 66 canonical names, a chapter or verse that is not a positive number,
    // or a verse given twice.
    static KjvText parseTsv(std::string_view tsv);

    // nullptr when the verse does not exist.
    const std::string *verse(const std::string &book, int chapter, int verse) const;
    std::size_t verseCount() const { return verses_.size(); }

private:
    std::unordered_map<std::string, std::string> verses_; // "book\tchapter\tverse" -> text
};

// A reference "Book C:V" or "Book C:V-W": positive numbers without leading zeros, W > V,
// single blanks. The book name is taken as written and not checked here.
struct VerseRange {
    std::string book;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0; // equal to firstVerse for a single verse
    bool operator==(const VerseRange &) const = default;
};
std::optional<VerseRange> parseVerseRange(std::string_view ref);

// Short books (fewer than 30 verses) need fewer questions.
inline constexpr std::array<std::string_view, 5> kShortBooks = {"Obadiah", "Philemon", "2 John", "3 John",
                                                                "Jude"};

struct Limits {
    std::size_t minQuestions = 3007;
    std::size_t minPerBook = 16;
    std::size_t minPerShortBook = 11;
    std::size_t maxExplanationCodePoints = 300;
    // Shares in whole percent, bounds included.
    int minDifficultyPercent = 25;
    int maxDifficultyPercent = 40;
    int minPositionPercent = 23;
    int maxPositionPercent = 27;
    int minSupportPercent = 75;
};

struct Problem {
    std::optional<std::size_t> entry; // index in the JSON list (from 0); none for the whole bank
    std::string bibleRef;             // as written in the entry, if it is a text
    std::string message;
};

inline constexpr std::array<std::string_view, 3> kDifficulties = {"easy", "medium", "hard"};

struct Report {
    std::size_t questions = 0;      // elements of the JSON list
    std::size_t acceptedByGame = 0; // questions bk::QuestionBank::parse returns for the file
    std::vector<std::pair<std::string, std::size_t>> perBook; // all 66 books, Bible order
    std::array<std::size_t, 3> perDifficulty{};               // in the order of kDifficulties
    std::array<std::size_t, 4> perPosition{};                 // correct answer at A, B, C, D
    std::size_t supported = 0; // correct option's words all found in the verse text
    std::size_t completeTheVerse = 0;
    std::vector<std::pair<std::string, std::size_t>> topOpenings; // ten at most, most common first
};

struct CheckResult {
    std::vector<Problem> problems; // in entry order, then the rules of the whole bank
    Report report;
};

CheckResult checkBank(std::string_view json, const KjvText &kjv, const Limits &limits = {});

// Whether every word of `answer` (lower-cased runs of ASCII letters and digits, leaving out
// short function words such as "the", "of", "his") occurs among the words of `verseText`.
// An answer with no such word at all is not supported.
bool answerSupported(std::string_view answer, std::string_view verseText);

// Prompts that ask to complete, finish or fill in a verse, or quote it with an ellipsis.
bool isCompleteTheVerse(std::string_view prompt);

// "entry 12 (Genesis 1:3): message", or "bank: message".
std::string formatProblem(const Problem &problem);
std::string formatReport(const Report &report, const Limits &limits);

} // namespace bk::qbank
