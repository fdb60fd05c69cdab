/*
 * Validates a JSON list of multiple-choice Bible questions against a King James text and prints
 * the findings and statistics. KjvText::parseTsv first turns the tab-separated verses into a
 * lookup table and throws on a bad line; checkBank then parses the questions and runs one
 * EntryChecker per list element. The checker appends to the same problem list that checkBank uses,
 * so one run collects many faults instead of stopping at the first. Values that pass come back as
 * optionals, and checkBank turns them into counts, which it holds against the limits once the loop
 * is done. formatProblem and formatReport only turn the finished result into text.
 */
#include "bank_check.h"

#include "content/bible_books.h"
#include "content/bible_ref.h"
#include "content/question_bank.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <tuple>

namespace bk::qbank {

namespace {
using Json = nlohmann::json;

// Keys that must be present and not null in an entry. Their order is also the order in which
// missing keys are reported.
constexpr std::array<std::string_view, 8> kKeys = {
    "level", "difficulty", "prompt", "options", "correctIndex", "bibleRef", "kjvVerseText", "explanation"};
// Inclusive level bounds, indexed like kDifficulties, so both lists must keep the same order.
// Together they cover 1-15 without a gap, the range used when the difficulty itself is unusable.
constexpr std::array<std::pair<int, int>, 3> kLevelRanges = {{{1, 5}, {6, 10}, {11, 15}}};
constexpr char kLetters[] = "ABCD";

// The list is built on first use and then shared. A book's position in it serves as its number for
// Bible order and as its index into Report::perBook.
const std::vector<std::string> &canonicalBooks() {
    static const std::vector<std::string> books = [] {
        std::vector<std::string> out;
        for (const QString &b : booksForTestament(QString()))
            out.push_back(b.toStdString());
        return out;
    }();
    return books;
}

// The name must match exactly, including upper and lower case.
std::optional<std::size_t> bookIndex(const std::string &name) {
    const auto &books = canonicalBooks();
    const auto it = std::find(books.begin(), books.end(), name);
    if (it == books.end()) return std::nullopt;
    return std::size_t(it - books.begin());
}

bool isShortBook(std::string_view book) {
    return std::find(kShortBooks.begin(), kShortBooks.end(), book) != kShortBooks.end();
}

// Digits only, no leading zero, at most six digits.
std::optional<int> parsePositive(std::string_view s) {
    // Six digits give at most 999999, which fits an int. Refusing a leading zero rules out "0" as
    // well as "007".
    if (s.empty() || s.size() > 6 || s.front() == '0') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first character it can't use: "12a" yields 12 with the end
    // pointer on 'a'. Only the comparison with the end of the text rejects such input.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The tabs keep the numbers apart; without them 1:11 and 11:1 of one book would both end in "111"
// and share a key.
std::string verseKey(const std::string &book, int chapter, int verse) {
    return book + '\t' + std::to_string(chapter) + '\t' + std::to_string(verse);
}

// Counts the bytes that are not UTF-8 continuation bytes (bit pattern 10xxxxxx), so a two-byte
// letter such as "é" counts once.
std::size_t codePoints(std::string_view utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Moves a byte offset back to the start of its UTF-8 sequence.
std::size_t toBoundary(std::string_view s, std::size_t offset) {
    // An offset at the end of the text is already a boundary and stays; one beyond it is cut back
    // to the size.
    while (offset > 0 && offset < s.size() && (static_cast<unsigned char>(s[offset]) & 0xC0) == 0x80)
        --offset;
    return std::min(offset, s.size());
}

// Shows up to 12 bytes before the position and 28 after it, with dots where text is left out. In a
// text of 100 ASCII characters, position 20 gives bytes 8 to 47 with dots on both sides; position
// 5 starts at 0 without leading dots.
std::string excerpt(std::string_view s, std::size_t at) {
    const std::size_t from = toBoundary(s, at > 12 ? at - 12 : 0);
    const std::size_t to = toBoundary(s, std::min(s.size(), at + 28));
    std::string out = "\"";
    if (from > 0) out += "...";
    out += s.substr(from, to - from);
    if (to < s.size()) out += "...";
    return out + "\"";
}

// Where two texts part: character position and both excerpts.
std::string describeDifference(std::string_view expected, std::string_view found) {
    std::size_t at = 0;
    while (at < expected.size() && at < found.size() && expected[at] == found[at])
        ++at;
    // Two letters can share their first byte: "é" and "è" differ only in the second. Stepping back
    // to the start of the letter keeps the excerpts from beginning their difference in the middle
    // of it. If one text is the beginning of the other, the position is the end of the shorter
    // one.
    at = toBoundary(expected, at);
    // The position is counted in characters, not bytes, and starts at 1, hence the added one.
    return "kjvVerseText differs from the King James text at character " +
           std::to_string(codePoints(expected.substr(0, at)) + 1) + ": expected " + excerpt(expected, at) +
           ", found " + excerpt(found, at);
}

// Goes through QString so that Unicode white space, such as a no-break space, is removed too and
// can't pass for content.
std::string trimmedText(const std::string &s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// Comparison key for options: outer blanks go, inner runs shrink to one, and case is folded. "
// Mount  Sinai" and "mount sinai" therefore count as the same answer.
std::string optionKey(const std::string &s) {
    return QString::fromStdString(s).simplified().toCaseFolded().toStdString();
}

// Options that point at the other options instead of answering.
bool isPlaceholderOption(const std::string &option) {
    // The word boundaries and single letters keep real answers out: "Both A and C" matches, "Both
    // Adam and Eve" does not. The pattern is static because compiling a regex for each option
    // would be slow.
    static const std::regex pattern(R"(\b(all|none|both|neither) of the above\b|\b(all|none) of these\b|)"
                                    R"(\bboth [a-d] and [a-d]\b|\bneither [a-d] nor [a-d]\b)",
                                    std::regex::ECMAScript | std::regex::icase);
    return std::regex_search(option, pattern);
}

std::string percent(std::size_t count, std::size_t total) {
    char buf[32];
    // An empty total prints as 0.0 % instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "%.1f %%", total ? 100.0 * double(count) / double(total) : 0.0);
    return buf;
}

std::string questions(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " question" : " questions");
}

// Multiplying instead of dividing avoids rounding, and both bounds are included: 1 of 3 against
// 33-34 compares 100 with 99 and 102 and passes. With a total of 0 both sides are 0 and the test
// passes, so an empty bank has to be caught elsewhere.
bool shareWithin(std::size_t count, std::size_t total, int minPercent, int maxPercent) {
    return count * 100 >= std::size_t(minPercent) * total && count * 100 <= std::size_t(maxPercent) * total;
}

// Splits a text into lower-case words of ASCII letters and digits and drops the stop words. Other
// bytes end a word, so "Aaron's rod" becomes "aaron", "s", "rod". Answer and verse must both go
// through here, or their words would not be comparable.
std::vector<std::string> contentWords(std::string_view text) {
    static const std::set<std::string, std::less<>> stop = {
        "a",    "an",   "the", "of",  "and",   "or",   "to",  "in",  "on",  "at",  "by",   "for",
        "with", "from", "his", "her", "their", "its",  "is",  "was", "be",  "are", "were", "that",
        "this", "it",   "he",  "she", "they",  "them", "him", "as",  "not", "no"};
    std::vector<std::string> words;
    std::string word;
    auto finish = [&] {
        // The word is cleared even when it is a stop word, otherwise it would run into the next
        // one.
        if (!word.empty() && !stop.contains(word)) words.push_back(word);
        word.clear();
    };
    for (char c : text) {
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            word += lower;
        else
            finish();
    }
    // A text that ends in a letter has no separator after its last word, so that word is closed
    // here.
    finish();
    return words;
}

// A JSON integer (not a fraction, not a text), very large ones clamped to +-1e9.
std::optional<long long> smallInteger(const Json &v) {
    // Unsigned values must be tested first, because is_number_integer is true for them as well and
    // a huge one could turn negative as long long. 1.0 is stored as a float and gives no value.
    if (v.is_number_unsigned())
        return (long long)std::min<unsigned long long>(v.get<unsigned long long>(), 1000000000ULL);
    if (v.is_number_integer()) return std::clamp<long long>(v.get<long long>(), -1000000000LL, 1000000000LL);
    return std::nullopt;
}

// Grouping key for the report: the first three words in lower case, so "Who  was the father"
// becomes "who was the". Shorter prompts give the words they have.
std::string opening(const std::string &prompt) {
    const QStringList words = QString::fromStdString(prompt).toLower().split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return words.mid(0, 3).join(u' ').toStdString();
}

// The checks of one list element.
class EntryChecker {
public:
    // Keeps references to the entry, the verses, the limits and the problem list, so all of them
    // must outlive the checker. The bibleRef is read before any check runs, so that even the first
    // problem can carry it.
    EntryChecker(std::size_t index, const Json &entry, const KjvText &kjv, const Limits &limits,
                 std::vector<Problem> &problems)
        : index_(index), e_(entry), kjv_(kjv), limits_(limits), problems_(problems) {
        if (e_.is_object()) {
            const auto ref = e_.find("bibleRef");
            if (ref != e_.end() && ref->is_string()) ref_ = ref->get<std::string>();
        }
    }

    // Adds to the caller's list and carries on; a check that can't continue must return by itself.
    void fail(std::string message) {
        problems_.push_back({index_, ref_.value_or(std::string()), std::move(message)});
    }

    // Null is treated like a missing key. checkKeys reports both cases, so the other checks can
    // skip a null pointer without a message. The pointer leads into the parsed JSON and is valid
    // only while that stays unchanged.
    const Json *value(std::string_view key) const {
        const auto it = e_.find(key);
        return it == e_.end() || it->is_null() ? nullptr : &*it;
    }
    // Also null for a value of the wrong type, which checkKeys reports for the text keys.
    const std::string *text(std::string_view key) const {
        const Json *v = value(key);
        return v && v->is_string() ? &v->get_ref<const std::string &>() : nullptr;
    }

    void checkKeys() {
        for (std::string_view key : kKeys) {
            const auto it = e_.find(key);
            if (it == e_.end())
                fail("missing key \"" + std::string(key) + "\"");
            else if (it->is_null())
                fail("\"" + std::string(key) + "\" is null");
        }
        // The other three keys are left out because the level, options and correctIndex checks
        // report a wrong type themselves. Testing value() first avoids a second message for a
        // missing or null key.
        for (std::string_view key : {"difficulty", "prompt", "bibleRef", "kjvVerseText", "explanation"})
            if (value(key) && !text(key)) fail("\"" + std::string(key) + "\" is not a text");
    }

    // Index into kDifficulties of a valid difficulty.
    std::optional<std::size_t> checkDifficultyAndLevel() {
        std::optional<std::size_t> difficulty;
        if (const std::string *d = text("difficulty")) {
            const auto it = std::find(kDifficulties.begin(), kDifficulties.end(), *d);
            if (it == kDifficulties.end())
                fail("difficulty \"" + *d + "\" is not \"easy\", \"medium\" or \"hard\"");
            else
                difficulty = std::size_t(it - kDifficulties.begin());
        }
        // From here on the difficulty is returned whatever the level turns out to be, so a bad
        // level doesn't remove the entry from the difficulty counts.
        const Json *level = value("level");
        if (!level) return difficulty;
        if (!smallInteger(*level)) {
            fail("level " + level->dump() + " is not an integer");
            return difficulty;
        }
        const long long lv = *smallInteger(*level);
        // A valid difficulty narrows the range: level 5 with "medium" fails against 6-10. Without
        // one, only the outer bounds 1-15 can be tested. The messages use dump() to show the level
        // as written, not the clamped number.
        if (difficulty) {
            const auto [lo, hi] = kLevelRanges[*difficulty];
            if (lv < lo || lv > hi)
                fail("level " + level->dump() + " does not agree with difficulty \"" +
                     std::string(kDifficulties[*difficulty]) + "\" (levels " + std::to_string(lo) + "-" +
                     std::to_string(hi) + ")");
        } else if (lv < 1 || lv > 15) {
            fail("level " + level->dump() + " is outside 1-15");
        }
        return difficulty;
    }

    // The options when there are four texts.
    std::optional<std::array<std::string, 4>> checkOptions() {
        const Json *options = value("options");
        if (!options) return std::nullopt;
        if (!options->is_array() || options->size() != 4) {
            fail("options must be a list of exactly four texts, found " +
                 (options->is_array() ? std::to_string(options->size()) + " elements" : options->dump()));
            return std::nullopt;
        }
        std::array<std::string, 4> out;
        bool allTexts = true;
        for (std::size_t i = 0; i < 4; ++i) {
            const Json &o = (*options)[i];
            const std::string letter(1, kLetters[i]);
            if (!o.is_string()) {
                fail("option " + letter + " is not a text: " + o.dump());
                allTexts = false;
                // Going on with the next option lets one run report all the wrong elements.
                continue;
            }
            out[i] = o.get<std::string>();
            if (trimmedText(out[i]).empty())
                fail("option " + letter + " is empty");
            else if (isPlaceholderOption(out[i]))
                fail("option " + letter + " \"" + out[i] + "\" is not a real answer");
        }
        // Comparing needs four texts. Empty or placeholder options have been reported but don't
        // prevent the return, as the array is still usable.
        if (!allTexts) return std::nullopt;
        // Each pair is compared once, so three equal options give three messages. Empty ones are
        // skipped, since they were already reported as empty.
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                if (!trimmedText(out[i]).empty() && optionKey(out[i]) == optionKey(out[j]))
                    fail(std::string("options ") + kLetters[i] + " and " + kLetters[j] + " are the same: \"" +
                         out[i] + "\", \"" + out[j] + "\"");
        return out;
    }

    std::optional<std::size_t> checkCorrectIndex() {
        const Json *ci = value("correctIndex");
        if (!ci) return std::nullopt;
        if (const std::optional<long long> v = smallInteger(*ci); v && *v >= 0 && *v <= 3)
            return std::size_t(*v);
        fail("correctIndex " + ci->dump() + " is not an integer 0-3");
        return std::nullopt;
    }

    void checkPrompt() {
        if (const std::string *p = text("prompt"); p && trimmedText(*p).empty()) fail("prompt is empty");
    }

    void checkExplanation() {
        const std::string *ex = text("explanation");
        if (!ex) return;
        // Blanks are trimmed only for the emptiness test; the length limit applies to the full
        // text, in characters rather than bytes.
        if (trimmedText(*ex).empty())
            fail("explanation is empty");
        else if (const std::size_t n = codePoints(*ex); n > limits_.maxExplanationCodePoints)
            fail("explanation has " + std::to_string(n) + " characters, at most " +
                 std::to_string(limits_.maxExplanationCodePoints) + " allowed");
    }

    // The result of a valid reference: the book's position in canonicalBooks(), the parsed range
    // and the verse text it stands for.
    struct Cited {
        std::size_t book;
        VerseRange range;
        std::string text; // the verses joined by one blank
    };

    // The verses the reference names, when it is valid.
    std::optional<Cited> checkReference() {
        // A missing or non-text bibleRef has been reported by checkKeys.
        if (!ref_) return std::nullopt;
        const std::optional<VerseRange> range = parseVerseRange(*ref_);
        if (!range) {
            fail("bibleRef is not of the form \"Book C:V\" or \"Book C:V-W\" with W > V");
            return std::nullopt;
        }
        const std::optional<std::size_t> book = bookIndex(range->book);
        if (!book) {
            fail("unknown book \"" + range->book + "\" (not one of the 66 canonical names)");
            return std::nullopt;
        }
        std::string joined;
        // Stops at the first verse that isn't found. If a chapter ends at 31, a reference to
        // verses 30-35 gives one message, about verse 32, and a very long range doesn't run to its
        // end.
        for (int v = range->firstVerse; v <= range->lastVerse; ++v) {
            const std::string *t = kjv_.verse(range->book, range->chapter, v);
            if (!t) {
                fail(range->book + " " + std::to_string(range->chapter) + ":" + std::to_string(v) +
                     " does not exist in the King James text");
                return std::nullopt;
            }
            if (!joined.empty()) joined += ' ';
            joined += *t;
        }
        // The game files questions by its own reading of the reference; it must agree.
        const std::optional<BibleRefParsed> read = parseBibleRef(QString::fromStdString(*ref_));
        // A disagreement is reported but the verses are still returned, so the text comparison and
        // the book count go ahead.
        if (!read || read->book.toStdString() != range->book || read->chapter != range->chapter)
            fail("the game does not read this reference as " + range->book + " chapter " +
                 std::to_string(range->chapter));
        return Cited{*book, *range, std::move(joined)};
    }

    // The comparison is byte for byte: an extra blank or a different quotation mark counts as a
    // difference.
    void checkVerseText(const Cited &cited) {
        const std::string *t = text("kjvVerseText");
        if (t && *t != cited.text) fail(describeDifference(cited.text, *t));
    }

    void checkAcceptedByGame() {
        // The loader expects a list, so the entry is wrapped in a list of one. Running it alone
        // shows which entry is skipped, which the count for the whole bank can't tell. An
        // exception leaves the count at 0 and is reported the same way.
        const std::string one = Json::array({e_}).dump();
        std::size_t accepted = 0;
        try {
            accepted =
                std::size_t(QuestionBank::parse(QByteArrayView(one.data(), qsizetype(one.size()))).size());
        } catch (const std::exception &) {
        }
        if (accepted != 1) fail("the game's question loader skips this entry");
    }

private:
    std::size_t index_;
    const Json &e_;
    const KjvText &kjv_;
    const Limits &limits_;
    std::vector<Problem> &problems_;
    // Stays unset when bibleRef is missing or not a text; checkReference then has nothing to do.
    std::optional<std::string> ref_;
};

} // namespace

// Unlike the question checks, this gives up at the first bad line, since verses can't be compared
// against a partly read text.
KjvText KjvText::parseTsv(std::string_view tsv) {
    KjvText out;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    // Builds the exception without throwing it. lineNo is captured by reference, so the message
    // names the line being read at that moment.
    auto bad = [&](const std::string &what) {
        return std::runtime_error("King James text, line " + std::to_string(lineNo) + ": " + what);
    };
    while (pos < tsv.size()) {
        std::size_t end = tsv.find('\n', pos);
        // The last line may lack a newline. When it has one, pos reaches the end of the text and
        // no extra empty line is read.
        if (end == std::string_view::npos) end = tsv.size();
        const std::string_view line = tsv.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            // The header must match exactly, so a file with CRLF line ends already fails here on
            // the carriage return.
            if (line != "book\tchapter\tverse\ttext")
                throw bad("header is not \"book<TAB>chapter<TAB>verse<TAB>text\"");
            continue;
        }
        std::array<std::string_view, 4> f;
        std::string_view rest = line;
        // Three tabs cut off book, chapter and verse, and what remains is the verse text. A
        // further tab in it means too many fields and is refused below.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t tab = rest.find('\t');
            if (tab == std::string_view::npos) throw bad("not four tab-separated fields");
            f[i] = rest.substr(0, tab);
            rest.remove_prefix(tab + 1);
        }
        f[3] = rest;
        if (f[3].find('\t') != std::string_view::npos) throw bad("not four tab-separated fields");
        const std::string book(f[0]);
        if (!bookIndex(book)) throw bad("unknown book \"" + book + "\"");
        const std::optional<int> chapter = parsePositive(f[1]);
        const std::optional<int> verse = parsePositive(f[2]);
        if (!chapter || !verse) throw bad("chapter or verse is not a positive number");
        // emplace leaves an existing verse untouched and returns false, which exposes the
        // duplicate instead of silently replacing the text.
        if (!out.verses_.emplace(verseKey(book, *chapter, *verse), std::string(f[3])).second)
            throw bad("verse given twice");
    }
    // Only an input without a single byte gets here; a lone header line gives a table without
    // verses.
    if (lineNo == 0) throw std::runtime_error("King James text is empty");
    return out;
}

// The pointer leads into the map and is valid as long as this KjvText exists unchanged.
const std::string *KjvText::verse(const std::string &book, int chapter, int verse) const {
    const auto it = verses_.find(verseKey(book, chapter, verse));
    return it == verses_.end() ? nullptr : &it->second;
}

std::optional<VerseRange> parseVerseRange(std::string_view ref) {
    // Splitting at the last blank leaves blanks in book names alone: "1 John 2:3-5" gives the book
    // "1 John" and the numbers "2:3-5", hence chapter 2, verses 3 to 5. Whether the book exists is
    // for the caller to check.
    const std::size_t blank = ref.rfind(' ');
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string_view book = ref.substr(0, blank);
    // Stray or doubled blanks are refused rather than repaired, so a reference has one spelling.
    if (book.front() == ' ' || book.back() == ' ' || book.find("  ") != std::string_view::npos ||
        book.find_first_of("\t\r\n") != std::string_view::npos)
        return std::nullopt;
    const std::string_view numbers = ref.substr(blank + 1);
    const std::size_t colon = numbers.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view verses = numbers.substr(colon + 1);
    const std::size_t dash = verses.find('-');
    const std::optional<int> chapter = parsePositive(numbers.substr(0, colon));
    // Without a dash, substr gets npos as its length and takes the whole rest, and the last verse
    // then equals the first.
    const std::optional<int> first = parsePositive(verses.substr(0, dash));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : parsePositive(verses.substr(dash + 1));
    if (!chapter || !first || !last) return std::nullopt;
    // A range must grow: "3:4-4" is refused, because a single verse is written without a dash.
    if (dash != std::string_view::npos && *last <= *first) return std::nullopt;
    return VerseRange{std::string(book), *chapter, *first, *last};
}

// The answer's content words must all occur in the verse as whole words, in any order. "The ark of
// God" needs "ark" and "god". An answer made only of stop words has nothing to look for and counts
// as unsupported.
bool answerSupported(std::string_view answer, std::string_view verseText) {
    const std::vector<std::string> needed = contentWords(answer);
    if (needed.empty()) return false;
    const std::vector<std::string> verseWords = contentWords(verseText);
    const std::set<std::string, std::less<>> present(verseWords.begin(), verseWords.end());
    return std::all_of(needed.begin(), needed.end(),
                       [&](const std::string &w) { return present.contains(w); });
}

// Looks for the markers anywhere in the prompt, inside longer words too, and ignores case. The
// result only feeds a figure in the report; no limit depends on it.
bool isCompleteTheVerse(std::string_view prompt) {
    const QString p = QString::fromUtf8(prompt.data(), qsizetype(prompt.size()));
    for (const char *marker : {"complete", "finish", "fill in", "...", "\xE2\x80\xA6" /* … */})
        if (p.contains(QString::fromUtf8(marker), Qt::CaseInsensitive)) return true;
    return false;
}

CheckResult checkBank(std::string_view json, const KjvText &kjv, const Limits &limits) {
    CheckResult result;
    std::vector<Problem> &problems = result.problems;
    Report &report = result.report;
    // Leaving the entry number unset marks a problem of the whole bank, which formatProblem prints
    // with "bank:".
    auto bankProblem = [&](std::string message) {
        problems.push_back({std::nullopt, {}, std::move(message)});
    };

    // Filled before parsing, so that the report lists the books even after an early return. The
    // order must be that of canonicalBooks(), because the loop below uses the book number as
    // index.
    for (const std::string &b : canonicalBooks())
        report.perBook.emplace_back(b, 0);

    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error &e) {
        bankProblem(std::string("not valid JSON: ") + e.what());
        return result;
    }
    if (!root.is_array()) {
        bankProblem("the file is not a JSON list");
        return result;
    }
    // Counts all list elements, including broken ones. This number is the base of the percentages,
    // so entries without usable values lower the shares.
    report.questions = root.size();
    try {
        report.acceptedByGame =
            std::size_t(QuestionBank::parse(QByteArrayView(json.data(), qsizetype(json.size()))).size());
    } catch (const std::exception &e) {
        bankProblem(std::string("the game's question loader fails: ") + e.what());
    }

    std::map<std::string, std::size_t> seen;                       // bibleRef||prompt -> first entry
    std::optional<std::tuple<std::size_t, int, int>> lastPlace;    // book, chapter, verse
    std::optional<std::pair<std::string, std::size_t>> lastPlaced; // its bibleRef and entry
    std::map<std::string, std::size_t> openings;

    for (std::size_t i = 0; i < root.size(); ++i) {
        const Json &e = root[i];
        EntryChecker c(i, e, kjv, limits, problems);
        if (!e.is_object()) {
            c.fail("not a JSON object");
            continue;
        }
        c.checkKeys();
        const std::optional<std::size_t> difficulty = c.checkDifficultyAndLevel();
        c.checkPrompt();
        const std::optional<std::array<std::string, 4>> options = c.checkOptions();
        const std::optional<std::size_t> correct = c.checkCorrectIndex();
        const std::optional<EntryChecker::Cited> cited = c.checkReference();
        if (cited) c.checkVerseText(*cited);
        c.checkExplanation();

        const std::string *prompt = c.text("prompt");
        const std::string *ref = c.text("bibleRef");
        if (prompt && ref) {
            // The prompt is trimmed so that outer blanks can't hide a duplicate. The map keeps the
            // first entry, so a third copy also points back to the first.
            const std::string key = *ref + "||" + trimmedText(*prompt);
            const auto [it, fresh] = seen.emplace(key, i);
            if (!fresh) c.fail("same bibleRef and prompt as entry " + std::to_string(it->second));
        }
        if (cited) {
            // Tuples compare book, then chapter, then first verse. Several questions on the same
            // verse are allowed, and entries without a valid reference take no part in the order.
            const std::tuple<std::size_t, int, int> place{cited->book, cited->range.chapter,
                                                          cited->range.firstVerse};
            if (lastPlace && place < *lastPlace)
                c.fail("out of Bible order: comes after " + lastPlaced->first + " (entry " +
                       std::to_string(lastPlaced->second) + ")");
            // Updated even after a misplaced entry, so the next one is compared with its direct
            // predecessor. For Genesis 1, Exodus 3, Genesis 2, Genesis 5 only the third entry is
            // reported.
            lastPlace = place;
            // ref can't be null here, because a cited verse exists only when bibleRef is a text.
            lastPlaced = {*ref, i};
        }
        c.checkAcceptedByGame();

        // Each count depends only on its own value, so an entry with other faults still counts for
        // its book, difficulty and answer position.
        if (cited) ++report.perBook[cited->book].second;
        if (difficulty) ++report.perDifficulty[*difficulty];
        if (correct) ++report.perPosition[*correct];
        if (correct && options) {
            // Without a valid reference, the entry's own verse text stands in for the King James
            // verses.
            const std::string *verseText = cited ? &cited->text : c.text("kjvVerseText");
            if (verseText && answerSupported((*options)[*correct], *verseText)) ++report.supported;
        }
        if (prompt) {
            if (isCompleteTheVerse(*prompt)) ++report.completeTheVerse;
            ++openings[opening(*prompt)];
        }
    }

    std::vector<std::pair<std::string, std::size_t>> ranked(openings.begin(), openings.end());
    // The map delivers the openings in alphabetical order, and the stable sort keeps that order
    // among equal counts, so the report doesn't vary between runs.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    ranked.resize(std::min<std::size_t>(ranked.size(), 10));
    report.topOpenings = std::move(ranked);

    // Rules of the whole bank.
    const std::size_t n = report.questions;
    if (n < limits.minQuestions)
        bankProblem(questions(n) + ", at least " + std::to_string(limits.minQuestions) + " needed");
    for (const auto &[book, count] : report.perBook) {
        const std::size_t needed = isShortBook(book) ? limits.minPerShortBook : limits.minPerBook;
        if (count < needed)
            bankProblem(book + " has " + questions(count) + ", at least " + std::to_string(needed) +
                        " needed");
    }
    for (std::size_t d = 0; d < kDifficulties.size(); ++d)
        if (!shareWithin(report.perDifficulty[d], n, limits.minDifficultyPercent,
                         limits.maxDifficultyPercent))
            bankProblem(std::string(kDifficulties[d]) + " holds " + percent(report.perDifficulty[d], n) +
                        " of the bank (" + std::to_string(report.perDifficulty[d]) + " of " +
                        std::to_string(n) + "), needs " + std::to_string(limits.minDifficultyPercent) + "-" +
                        std::to_string(limits.maxDifficultyPercent) + " %");
    for (std::size_t p = 0; p < 4; ++p)
        if (!shareWithin(report.perPosition[p], n, limits.minPositionPercent, limits.maxPositionPercent))
            bankProblem(std::string("answer ") + kLetters[p] + " holds " + percent(report.perPosition[p], n) +
                        " of the answers (" + std::to_string(report.perPosition[p]) + " of " +
                        std::to_string(n) + "), needs " + std::to_string(limits.minPositionPercent) + "-" +
                        std::to_string(limits.maxPositionPercent) + " %");
    // With no questions both sides are 0 and the comparison alone would pass, hence the separate
    // test for n == 0.
    if (report.supported * 100 < std::size_t(limits.minSupportPercent) * n || n == 0)
        bankProblem("support share " + percent(report.supported, n) + ", at least " +
                    std::to_string(limits.minSupportPercent) + " % needed");
    if (report.acceptedByGame != n)
        bankProblem("the game's question loader accepts " + std::to_string(report.acceptedByGame) + " of " +
                    std::to_string(n) + " entries");
    return result;
}

// Gives lines such as "entry 12 (John 3:16): prompt is empty". Entry numbers start at 0, as in the
// JSON list.
std::string formatProblem(const Problem &problem) {
    if (!problem.entry) return "bank: " + problem.message;
    std::string out = "entry " + std::to_string(*problem.entry) + " (";
    out += problem.bibleRef.empty() ? std::string("no bibleRef") : problem.bibleRef;
    return out + "): " + problem.message;
}

std::string formatReport(const Report &report, const Limits &limits) {
    const std::size_t n = report.questions;
    std::string out;
    auto line = [&](const std::string &s) { out += s + '\n'; };
    char buf[128];

    line("Questions: " + std::to_string(n) + " (at least " + std::to_string(limits.minQuestions) + "; " +
         std::to_string(report.acceptedByGame) + " accepted by the game's loader)");
    // The short books are spelled out in this text, while the check itself uses kShortBooks; a
    // change to that list has to be repeated here.
    line("Per book (at least " + std::to_string(limits.minPerBook) + ", " +
         std::to_string(limits.minPerShortBook) + " for Obadiah, Philemon, 2 John, 3 John, Jude):");
    const std::pair<std::string, std::size_t> *smallest = nullptr;
    for (std::size_t i = 0; i < report.perBook.size(); ++i) {
        const auto &[book, count] = report.perBook[i];
        // The strict comparison keeps the first book in Bible order when several share the
        // smallest count.
        if (!smallest || count < smallest->second) smallest = &report.perBook[i];
        std::snprintf(buf, sizeof buf, "  %-16s %5zu", book.c_str(), count);
        out += buf;
        // Three books share a row. The second condition ends the last row even when it isn't full.
        if (i % 3 == 2 || i + 1 == report.perBook.size()) out += '\n';
    }
    if (smallest) line("  smallest: " + smallest->first + " " + std::to_string(smallest->second));

    std::string diff = "Difficulty (each " + std::to_string(limits.minDifficultyPercent) + "-" +
                       std::to_string(limits.maxDifficultyPercent) + " %):";
    for (std::size_t d = 0; d < kDifficulties.size(); ++d)
        diff += "  " + std::string(kDifficulties[d]) + " " + std::to_string(report.perDifficulty[d]) + " (" +
                percent(report.perDifficulty[d], n) + ")";
    line(diff);

    std::string pos = "Answer positions (each " + std::to_string(limits.minPositionPercent) + "-" +
                      std::to_string(limits.maxPositionPercent) + " %):";
    for (std::size_t p = 0; p < 4; ++p)
        pos += std::string("  ") + kLetters[p] + " " + std::to_string(report.perPosition[p]) + " (" +
               percent(report.perPosition[p], n) + ")";
    line(pos);

    line("Support share (correct option's words all in the verse): " + percent(report.supported, n) + " (" +
         std::to_string(report.supported) + "; target at least " + std::to_string(limits.minSupportPercent) +
         " %)");
    line("Complete-the-verse prompts: " + std::to_string(report.completeTheVerse) + " (" +
         percent(report.completeTheVerse, n) + ")");
    line("Most common prompt openings:");
    for (const auto &[words, count] : report.topOpenings) {
        // snprintf cuts an opening that is too long for the buffer, so a prompt with very long
        // words only loses the end of its row.
        std::snprintf(buf, sizeof buf, "  %5zu  %s", count, words.c_str());
        line(buf);
    }
    return out;
}

} // namespace bk::qbank
