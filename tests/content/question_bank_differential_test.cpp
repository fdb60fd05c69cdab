// QuestionBank::parse reads the asset in one streaming pass; the tree-based reading in
// question_bank_reference.h is the yardstick. Both must agree on every document: the same
// questions field by field, or the same exception type and message.

#include "content/question_bank.h"
#include "question_bank_reference.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

using namespace bk;

namespace {

// What is kept of an exception so that two runs can be compared: its type name and its message.
// The name comes from typeid and differs between compilers, so it is only fit for comparison
// within one program.
struct Failure {
    std::string type;
    std::string message;
    bool operator==(const Failure &) const = default;
};
using Outcome = std::variant<QList<Question>, Failure>;

// Runs either reader and turns its result or its exception into a value, so that failures can be
// compared like question lists. An exception not derived from std::exception passes through.
template <typename Parse> Outcome outcomeOf(Parse parse, const std::string &doc) {
    try {
        // The length is passed explicitly, so the view covers the whole document even if it holds
        // a zero byte.
        return parse(QByteArrayView(doc.data(), qsizetype(doc.size())));
    } catch (const std::exception &e) {
        // Because e is caught by reference, typeid gives the type actually thrown and not
        // std::exception.
        return Failure{typeid(e).name(), e.what()};
    }
}

// Prints the fields for a failure message. A compared field left out here would make two different
// questions look the same in the output.
std::string describe(const Question &q) {
    return "level=" + std::to_string(q.level) + " difficulty=" + q.difficulty.toStdString() +
           " prompt=" + q.prompt.toStdString() + " options=[" + q.options.join(u'|').toStdString() +
           "] correctIndex=" + std::to_string(q.correctIndex) + " bibleRef=" + q.bibleRef.toStdString() +
           " kjvVerseText=" + q.kjvVerseText.toStdString() + " explanation=" + q.explanation.toStdString();
}

// Explains the first difference between two outcomes, or gives "" when they agree.
std::string differenceBetween(const Outcome &expected, const Outcome &actual) {
    // Variants are equal only when they hold the same alternative with equal values, so a failure
    // never equals a list, not even an empty one.
    if (expected == actual) return {};
    if (auto *f = std::get_if<Failure>(&expected)) {
        if (auto *g = std::get_if<Failure>(&actual))
            return "expected " + f->type + " '" + f->message + "', got " + g->type + " '" + g->message + "'";
        return "expected " + f->type + " '" + f->message + "', got questions";
    }
    if (auto *g = std::get_if<Failure>(&actual))
        return "expected questions, got " + g->type + " '" + g->message + "'";
    // Both failure cases have returned by now, so both sides hold lists and std::get cannot throw.
    const auto &a = std::get<QList<Question>>(expected);
    const auto &b = std::get<QList<Question>>(actual);
    if (a.size() != b.size())
        return "expected " + std::to_string(a.size()) + " questions, got " + std::to_string(b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]))
            return "question " + std::to_string(i) + ": expected " + describe(a[i]) + "\n got " +
                   describe(b[i]);
    // Reached only if the outcomes compare unequal but no step above found where. It must not be
    // empty, since an empty string means agreement.
    return "outcomes differ";
}

// Random JSON text aimed at the reading rules: entries with the read keys, look-alike and
// escaped keys, every kind of value, duplicates, odd spacing, and damaged copies.
class BankDocuments {
public:
    // Equal seeds give equal documents with one standard library; the distributions may draw
    // differently in another.
    explicit BankDocuments(uint64_t seed) : rng_(seed) {}

    // Builds one document: nine in ten are lists and the rest a value of any kind, which reaches
    // the "not a list" failure. About a third are then damaged in one place, which may or may not
    // leave valid JSON.
    std::string next() {
        std::string doc;
        if (chance(0.03)) doc += "\xEF\xBB\xBF"; // byte order mark, which the decoder skips
        space(doc);
        if (chance(0.9))
            list(doc);
        else
            anyValue(doc, 0);
        space(doc);
        if (chance(0.35)) damage(doc);
        return doc;
    }

private:
    // Gives 0 to n - 1. The upper bound is inclusive, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <size_t N> const char *oneOf(const char *const (&items)[N]) { return items[pick(int(N))]; }

    // Three of the eight entries are empty, so tokens often touch; the others use only white space
    // that JSON allows.
    void space(std::string &out) {
        static const char *const kSpaces[] = {"", "", "", " ", "\n", "\t", "\r\n", "  "};
        out += oneOf(kSpaces);
    }

    void stringValue(std::string &out) {
        // clang-format off
        static const char *const kPieces[] = {"Who built the ark?", "Noah", "Genesis 6:14", "psalm 23:1",
            "  padded  ", "   ", "", "\\t\\n ", "caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80",
            "\xC2\xA0nbsp\xC2\xA0", "\\u00e9\\u4e2d", "\\ud83d\\ude00", "\\\"quoted\\\"", "back\\\\slash",
            "\\/", "\\u0000nul", "\\b\\f\\r", " 2 ", "0x3", "-7", "2.5", "3", "99999999999999999999",
            "-0x8000000000000000", "easy", "hard"};
        // clang-format on
        out += '"';
        // Counting down to 0 inclusive gives one to three pieces.
        for (int n = pick(3); n >= 0; --n)
            out += oneOf(kPieces);
        out += '"';
    }

    // The long values sit on both sides of the 64-bit limits: 9223372036854775807 is the largest
    // signed value and 18446744073709551615 the largest unsigned one, each followed by its
    // successor. 1e400 is too large for a double, and -1e-400 is too close to zero for one.
    void number(std::string &out) {
        // clang-format off
        static const char *const kNumbers[] = {"0", "1", "2", "3", "4", "-1", "-0", "-0.0", "99", "2.5",
            "2.7", "20.0", "-0.5", "1e300", "-1e300", "1E2", "0.1", "1.5e-7", "3.0e0", "9223372036854775807",
            "-9223372036854775808", "9223372036854775808", "18446744073709551615", "18446744073709551616",
            "123456789012345678901234", "1e400", "-1e-400"};
        // clang-format on
        out += oneOf(kNumbers);
    }

    void scalar(std::string &out) {
        switch (pick(6)) {
        case 0:
        case 1:
            stringValue(out);
            break;
        case 2:
        case 3:
            number(out);
            break;
        case 4:
            out += chance(0.5) ? "true" : "false";
            break;
        default:
            out += "null";
            break;
        }
    }

    // From depth 3 on only scalars are made, which ends the recursion through array and object. A
    // value begun at depth 0 can thus nest three containers, and one begun at depth 1, as inside
    // an entry, two.
    void anyValue(std::string &out, int depth) {
        const int kind = depth >= 3 ? 0 : pick(5);
        if (kind == 3) return array(out, depth, pick(4));
        if (kind == 4) return object(out, depth);
        scalar(out);
    }

    void array(std::string &out, int depth, int n) {
        out += '[';
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            space(out);
            anyValue(out, depth + 1);
            space(out);
        }
        out += ']';
    }

    // Keys are drawn independently, so they can repeat within one object. Several are also keys of
    // an entry, so a reader that lost track of nesting would pick up a value from the wrong level.
    void object(std::string &out, int depth) {
        // clang-format off
        static const char *const kKeys[] = {"prompt", "options", "level", "x", "", "Prompt", "explanation",
            "nested"};
        // clang-format on
        out += '{';
        for (int i = 0, n = pick(4); i < n; ++i) {
            if (i) out += ',';
            out += std::string("\"") + oneOf(kKeys) + "\":";
            anyValue(out, depth + 1);
        }
        out += '}';
    }

    // Five of the eight counts are 4; the others give too few, too many or none. About a third of
    // the elements may be something other than a string.
    void options(std::string &out) {
        static const int kCounts[] = {4, 4, 4, 4, 4, 3, 5, 0};
        const int n = kCounts[pick(8)];
        out += '[';
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            space(out);
            if (chance(0.7))
                stringValue(out);
            else
                anyValue(out, 1);
        }
        out += ']';
    }

    void entry(std::string &out) {
        // clang-format off
        static const char *const kKeys[] = {"level", "difficulty", "prompt", "options", "correctIndex",
            "bibleRef", "kjvVerseText", "explanation"};
        static const char *const kLookAlikes[] = {"junk", "", "Prompt", "prompt ", "opt\\u0069ons",
            "\\u0070rompt", "correctindex", "levels"};
        // clang-format on
        out += '{';
        // Mostly a complete entry, sometimes with keys missing, repeated or looking alike, in any order.
        std::vector<std::string> keys(std::begin(kKeys), std::end(kKeys));
        // Shuffling before the cut makes the missing keys random ones instead of those at the end
        // of the table. The second shuffle spreads the extra keys among the rest, so a repeated
        // key can come before or after its twin.
        std::shuffle(keys.begin(), keys.end(), rng_);
        // Six times in ten all eight keys stay; otherwise 0 to 8 of them.
        keys.resize(size_t(chance(0.6) ? 8 : pick(9)));
        for (int i = pick(3); i > 0; --i)
            keys.push_back(chance(0.5) ? kKeys[pick(8)] : kLookAlikes[pick(8)]);
        std::shuffle(keys.begin(), keys.end(), rng_);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i) out += ',';
            space(out);
            out += '"' + keys[i] + "\":";
            space(out);
            // This is the spelling as written, not as decoded, which is why the escaped form of
            // "options" is tested for separately below.
            const std::string &k = keys[i];
            if (chance(0.15))
                anyValue(out, 1);
            else if (k == "options" || k == "opt\\u0069ons")
                options(out);
            else if (k == "correctIndex" || k == "level")
                number(out);
            else
                stringValue(out);
        }
        out += '}';
    }

    void list(std::string &out) {
        out += '[';
        for (int i = 0, n = pick(9); i < n; ++i) {
            if (i) out += ',';
            space(out);
            if (chance(0.8))
                entry(out);
            else
                anyValue(out, 1);
        }
        space(out);
        out += ']';
    }

    // Works on bytes, not characters, so it can cut a UTF-8 sequence in two as well as break the
    // JSON structure.
    void damage(std::string &doc) {
        // \xFF never occurs in valid UTF-8, and \x01 is a control character that JSON strings may
        // not hold unescaped. The picks below use sizeof kBytes - 1 to leave out the terminating
        // zero.
        static const char kBytes[] = "{}[],:\"\\ x0-e.\xFF\x01";
        // An empty document has no position to draw, and pick(0) would ask for an invalid range.
        const size_t at = doc.empty() ? 0 : size_t(pick(int(doc.size())));
        switch (pick(5)) {
        case 0:
            doc.resize(at);
            break;
        case 1:
            if (!doc.empty()) doc[at] = kBytes[pick(int(sizeof kBytes - 1))];
            break;
        case 2:
            doc.insert(at, 1, kBytes[pick(int(sizeof kBytes - 1))]);
            break;
        case 3:
            if (!doc.empty()) doc.erase(at, 1);
            break;
        default:
            // Leaves the document whole but adds text behind it, so both readers have to treat
            // what follows the first value alike.
            doc += chance(0.5) ? "]" : " x";
            break;
        }
    }

    // The single source of chance for all methods: one draw more or less anywhere changes
    // everything generated after it.
    std::mt19937_64 rng_;
};

} // namespace

TEST(QuestionBankDifferential, AgreesWithTheTreeReadingOnRandomDocuments) {
    BankDocuments documents(20240611);
    // Counts how often each kind of outcome occurs. A document that reads as an empty list adds to
    // none of them.
    int withQuestions = 0, decoderErrors = 0, notALists = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string doc = documents.next();
        const Outcome expected = outcomeOf(reference::parseQuestionBank, doc);
        const Outcome actual = outcomeOf(QuestionBank::parse, doc);
        const std::string difference = differenceBetween(expected, actual);
        ASSERT_EQ(difference, "") << "document " << i << ":\n" << doc;
        // Looking at the expected outcome is enough, as the assertion above has shown that the
        // other one equals it.
        if (auto *f = std::get_if<Failure>(&expected)) {
            if (f->message == QuestionBank::kNotAListMessage)
                ++notALists;
            else
                ++decoderErrors;
        } else if (!std::get<QList<Question>>(expected).isEmpty()) {
            ++withQuestions;
        }
    }
    // The generator must keep reaching every outcome, or the comparison proves little.
    EXPECT_GT(withQuestions, 1000);
    EXPECT_GT(decoderErrors, 1000);
    EXPECT_GT(notALists, 150);
}

TEST(QuestionBankDifferential, AgreesOnHandPickedDocuments) {
    // Used whole, with 20000 brackets opened and closed, and also cut to 30000 characters, which
    // leaves 10000 of them open. Both readers must accept or reject such depth in the same way.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Puts the deep nesting inside an entry's field, where it is met while reading a question
    // rather than at the top of the document.
    const std::string deepInEntry = R"([{"prompt":"p","options":["a","b","c","d"],"explanation":)" +
                                    std::string(3000, '[') + "1" + std::string(3000, ']') + "}]";
    // clang-format off
    const std::string cases[] = {
        "[]", "", " ", "[", "]", "null", "0", "\"text\"", "{}", R"({"prompt":"x"})", "[] []", "[],", "{} x",
        R"({"a":[1,2,3)", "[1e400]", R"({"a":1e400})", "[-]", "[01]", "[\"\\ud800\"]", "[\"a\xC3\x28\"]",
        "[\"tab\there\"]", deep, deepInEntry, deep.substr(0, 30000),
        R"([{"prompt":"p","options":["a","b","c","d"],"prompt":null}])",
        R"([{"prompt":"p","options":["a","b","c","d"],"options":{"0":"a"}}])",
        R"([{"prompt":"p","options":"x","options":[1,[2,{"b":2,"a":1,"a":3}],{"k":[null]},"4"]}])",
        R"([{"prompt":"p","options":["a","b","c","d"],"correctIndex":3,"correctIndex":"9"}])",
        R"([{"prompt":["x",{"y":"\u00e9\n"}],"options":[1e300,-0.0,18446744073709551615],"level":{"a":1}}])",
        R"([[{"prompt":"in","options":["a","b","c","d"]}],{"prompt":"out","options":["a","b","c","d"]}])",
    };
    // clang-format on
    for (const std::string &doc : cases) {
        const std::string difference = differenceBetween(outcomeOf(reference::parseQuestionBank, doc),
                                                         outcomeOf(QuestionBank::parse, doc));
        // An expectation and not an assertion, so the remaining cases still run. Only the first
        // 200 characters are printed, because the deep documents run to 40000.
        EXPECT_EQ(difference, "") << "document: " << doc.substr(0, 200);
    }
}

TEST(QuestionBankDifferential, AgreesOnThePackagedAsset) {
    QFile f(QStringLiteral(BK_SOURCE_ASSETS "/questions_kjv.json"));
    // Has to stop the test: with an unopened file both readers would get the same empty document
    // and agree on it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const std::string doc = bytes.toStdString();
    EXPECT_EQ(
        differenceBetween(outcomeOf(reference::parseQuestionBank, doc), outcomeOf(QuestionBank::parse, doc)),
        "");
}
