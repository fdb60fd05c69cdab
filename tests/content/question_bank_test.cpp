/*
 * Feeds small JSON texts to QuestionBank::parse and checks the questions that come out, then does
 * the same for QuestionBank::loadAll with a file in a temporary folder. The helper entry supplies
 * a valid prompt and four options, so that a case varies only the members it is about, and parse
 * passes the text on as bytes. Integer rules are covered by a parameter table, the rest by single
 * tests. The last test reads the real asset from the folder named by BK_SOURCE_ASSETS and needs it
 * to be there.
 */
#include "content/question_bank.h"

#include "coro_wait.h"
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace bk;

namespace {
// The view borrows the string's buffer, so the string has to live until the call returns; a
// temporary argument does.
QList<Question> parse(const std::string &json) {
    return QuestionBank::parse(QByteArrayView(json.data(), json.size()));
}

// The text lands between a comma and the closing brace, so it must hold at least one member; an
// empty string would make the JSON invalid.
std::string entry(const std::string &fields) {
    return R"({"prompt":"Who built the ark?","options":["Noah","Moses","Abraham","David"],)" + fields + "}";
}
} // namespace

TEST(QuestionBank, ReadsEveryFieldOfAWellFormedEntry) {
    const auto qs = parse(
        R"([{"level":3,"difficulty":"hard","prompt":"  Who built the ark? ","options":["Noah","Moses","Abraham","David"],
        "correctIndex":0,"bibleRef":"Genesis 6:14","kjvVerseText":"Make thee an ark","explanation":"God told Noah."}])");
    ASSERT_EQ(qs.size(), 1);
    const Question &q = qs[0];
    EXPECT_EQ(q.level, 3);
    EXPECT_EQ(q.difficulty, "hard");
    // The input has two spaces before the prompt and one after it, which must be trimmed away.
    EXPECT_EQ(q.prompt, "Who built the ark?");
    EXPECT_EQ(q.options, QStringList({"Noah", "Moses", "Abraham", "David"}));
    EXPECT_EQ(q.correctIndex, 0);
    EXPECT_EQ(q.bibleRef, "Genesis 6:14");
    EXPECT_EQ(q.kjvVerseText, "Make thee an ark");
    EXPECT_EQ(q.explanation, "God told Noah.");
    EXPECT_EQ(q.identityKey(), "Genesis 6:14||Who built the ark?");
}

TEST(QuestionBank, MissingFieldsTakeTheirDefaults) {
    const auto qs = parse("[" + entry(R"("difficulty":null)") + "]");
    ASSERT_EQ(qs.size(), 1);
    // The null difficulty reads as "easy" below, yet the level is 8 and not easy's 3, because the
    // default word does not count as a known difficulty.
    EXPECT_EQ(qs[0].level, 8) << "the middle of the ladder";
    EXPECT_EQ(qs[0].difficulty, "easy");
    EXPECT_EQ(qs[0].correctIndex, 0);
    EXPECT_EQ(qs[0].bibleRef, "");
    EXPECT_EQ(qs[0].kjvVerseText, "");
    EXPECT_EQ(qs[0].explanation, "");
}

// The fields text is raw JSON for entry. Both numbers are read only when kept is true, so the rows
// for dropped entries just carry zeros.
struct IntegerCase {
    const char *fields;
    bool kept;
    int64_t correctIndex;
    int64_t level;
};

class QuestionBankIntegers : public ::testing::TestWithParam<IntegerCase> {};

// One list with one entry is parsed per table row. A bad index can cost the question, a bad level
// cannot: index 4 gives an empty result, while level 99 with "hard" gives a question at level 13.
TEST_P(QuestionBankIntegers, CorrectIndexAndLevelFollowTheLenientRules) {
    const IntegerCase &c = GetParam();
    const auto qs = parse("[" + entry(c.fields) + "]");
    ASSERT_EQ(qs.size(), c.kept ? 1 : 0) << c.fields;
    // A dropped entry leaves the list empty, so the test has to end before qs[0] is touched.
    if (!c.kept) return;
    EXPECT_EQ(qs[0].correctIndex, c.correctIndex) << c.fields;
    EXPECT_EQ(qs[0].level, c.level) << c.fields;
}

// A level that is missing, off the ladder of 1 to 15 or no number takes the middle level of its
// difficulty's band (easy 3, medium 8, hard 13), or 8 without a known difficulty; the question is
// kept either way.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestionBankIntegers,
    ::testing::Values(
        IntegerCase{R"("correctIndex":" 2 ")", true, 2, 8}, IntegerCase{R"("correctIndex":2.7)", true, 2, 8},
        IntegerCase{R"("correctIndex":4)", false, 0, 0}, IntegerCase{R"("correctIndex":-1)", false, 0, 0},
        IntegerCase{R"("correctIndex":"two")", true, 0, 8}, IntegerCase{R"("correctIndex":true)", true, 0, 8},
        IntegerCase{R"("correctIndex":"0x3")", true, 3, 8}, IntegerCase{R"("correctIndex":-0.5)", true, 0, 8},
        IntegerCase{R"("correctIndex":1e300)", false, 0, 0},
        IntegerCase{R"("correctIndex":18446744073709551615)", false, 0, 0},
        IntegerCase{R"("level":1)", true, 0, 1}, IntegerCase{R"("level":15)", true, 0, 15},
        IntegerCase{R"("level":" 12 ")", true, 0, 12}, IntegerCase{R"("level":7.9)", true, 0, 7},
        IntegerCase{R"("level":"abc")", true, 0, 8}, IntegerCase{R"("level":0)", true, 0, 8},
        IntegerCase{R"("level":16)", true, 0, 8}, IntegerCase{R"("level":[1])", true, 0, 8},
        IntegerCase{R"("level":{"n":1})", true, 0, 8}, IntegerCase{R"("level":true)", true, 0, 8},
        IntegerCase{R"("level":"-7")", true, 0, 8}, IntegerCase{R"("level":-1e300)", true, 0, 8},
        IntegerCase{R"("level":null,"difficulty":"easy")", true, 0, 3},
        IntegerCase{R"("difficulty":"medium")", true, 0, 8},
        IntegerCase{R"("level":99,"difficulty":"hard")", true, 0, 13},
        IntegerCase{R"("level":"x","difficulty":" Hard ")", true, 0, 13},
        IntegerCase{R"("level":0,"difficulty":"EASY")", true, 0, 3},
        IntegerCase{R"("difficulty":"expert")", true, 0, 8}, IntegerCase{R"("difficulty":3)", true, 0, 8},
        IntegerCase{R"("level":4,"difficulty":"hard")", true, 0, 4}));

TEST(QuestionBank, SkipsEntriesThatCannotBePlayed) {
    // Only the last object passes. The array [1,2,3,4] has four elements but is no object, so it
    // is skipped like the number, the string and the null.
    const auto qs = parse(R"([
        {"prompt":"   ","options":["a","b","c","d"]},
        {"prompt":"three","options":["a","b","c"]},
        {"prompt":"five","options":["a","b","c","d","e"]},
        {"prompt":"not a list","options":"a,b,c,d"},
        {"options":["a","b","c","d"]},
        42, "text", null, [1,2,3,4],
        {"prompt":"numbers","options":[1,2.5,null,true]}
    ])");
    ASSERT_EQ(qs.size(), 1);
    EXPECT_EQ(qs[0].prompt, "numbers");
    // A null inside the options becomes the text "null", whereas a null field counts as missing.
    EXPECT_EQ(qs[0].options, QStringList({"1", "2.5", "null", "true"}));
}

TEST(QuestionBank, TextFieldsTakeTheTextFormOfAnyValue) {
    const auto qs = parse(
        R"([{"prompt":12,"options":["a","b","c","d"],"difficulty":3,"bibleRef":false,"explanation":{"x":1}}])");
    ASSERT_EQ(qs.size(), 1);
    EXPECT_EQ(qs[0].prompt, "12");
    // The number 3 is kept as difficulty text and does not set the level; the table above expects
    // level 8 for it.
    EXPECT_EQ(qs[0].difficulty, "3");
    EXPECT_EQ(qs[0].bibleRef, "false");
    EXPECT_EQ(qs[0].explanation, R"({"x":1})");
}

TEST(QuestionBank, WholeFileErrors) {
    // An empty list is a valid bank without questions, not an error.
    EXPECT_TRUE(parse("[]").isEmpty());
    try {
        parse(R"({"prompt":"x"})");
        // FAIL returns from the test after recording the failure, so a parse that does not throw
        // cannot slip through.
        FAIL() << "an object must not load";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Questions JSON must be a List of objects.");
    }
    EXPECT_ANY_THROW(parse("[{\"prompt\":"));
    EXPECT_ANY_THROW(parse(""));
    EXPECT_ANY_THROW(parse("\xff\xfe garbage"));
}

TEST(QuestionBank, LoadAllReadsTheAssetAndReportsAMissingFile) {
    QTemporaryDir dir;
    FolderAssetSource source(dir.path());
    // This has to run before the file is written, since it relies on the asset being absent.
    EXPECT_THROW(bk::testing::waitFor(QuestionBank::loadAll(std::make_shared<FolderAssetSource>(dir.path()))),
                 AssetLoadError);
    // Opening a QFile for writing does not create folders, so the parent must exist first.
    QDir(dir.path()).mkpath("assets");
    QFile f(source.pathOf(QuestionBank::kAssetKey));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[" + entry(R"("correctIndex":1)") + "]").c_str());
    // Closing flushes the buffered bytes to disk, so that the load below sees the whole text.
    f.close();
    const auto qs =
        bk::testing::waitFor(QuestionBank::loadAll(std::make_shared<FolderAssetSource>(dir.path())));
    ASSERT_EQ(qs.size(), 1);
    EXPECT_EQ(qs[0].correctIndex, 1);
}

TEST(QuestionBank, ThePackagedAssetLoadsEveryEntry) {
    QFile f(QStringLiteral(BK_SOURCE_ASSETS "/questions_kjv.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto raw = nlohmann::json::parse(bytes.begin(), bytes.end());
    const auto qs = QuestionBank::parse(bytes);
    // Parsing skips bad entries silently; only the count from a separate decode shows that one was
    // lost.
    EXPECT_EQ(qsizetype(raw.size()), qs.size()) << "an entry of the packaged bank was dropped";
    // Two empty lists would also have equal sizes, so a minimum is needed as well.
    EXPECT_GE(qs.size(), 20);
}
