/*
 * Runs filterQuestionsBySettings over one fixed bank with different Bible scopes and compares the
 * references that remain, in bank order. The helpers build questions that differ only in their
 * reference, settings that differ only in scope, and the list of references to compare.
 */
#include "content/question_filter.h"

#include <gtest/gtest.h>

using namespace bk;

namespace {
Question q(const QString &ref) {
    Question x;
    x.prompt = "Q " + ref;
    x.options = {"a", "b", "c", "d"};
    x.bibleRef = ref;
    return x;
}

QStringList refsOf(const QList<Question> &qs) {
    QStringList out;
    for (const Question &x : qs)
        out << x.bibleRef;
    return out;
}

// Chapters 1 to 150 by default leave room for the whole of Psalms but not for "Psalms 151:1".
AppSettings scoped(const QString &testament, QStringList books = {}, int64_t from = 1, int64_t to = 150) {
    AppSettings s;
    s.bibleScope = BibleScope{testament, std::move(books), from, to};
    return s;
}

// Four entries are admitted by no case: chapter 151, the unknown book "Revelations", the empty
// reference and "Genesis" without a chapter.
const QList<Question> kBank = {q("Genesis 1:1"),     q("John 3:16"),   q("psalm 23:1"),  q("Psalms 151:1"),
                               q("Revelations 1:1"), q("Matthew 3:2"), q("Exodus 3:5"),  q(""),
                               q("Genesis"),         q("Acts 3:1"),    q("Romans 12:1"), q("Genesis 50:26")};
} // namespace

TEST(QuestionFilter, Scopes) {
    struct Case {
        AppSettings settings;
        QStringList expected;
    };
    // Testament, books and chapters must all match: "old" with John gives nothing, and chapters 40
    // to 2 match none. "Old" with a capital is not recognised and narrows nothing.
    const Case cases[] = {
        {AppSettings::defaults(),
         {"Genesis 1:1", "John 3:16", "psalm 23:1", "Matthew 3:2", "Exodus 3:5", "Acts 3:1", "Romans 12:1",
          "Genesis 50:26"}},
        {scoped("old"), {"Genesis 1:1", "psalm 23:1", "Exodus 3:5", "Genesis 50:26"}},
        {scoped("old", {"John", "Genesis"}), {"Genesis 1:1", "Genesis 50:26"}},
        {scoped("old", {"John"}), {}},
        {scoped("new", {}, 3, 3), {"John 3:16", "Matthew 3:2", "Acts 3:1"}},
        {scoped("both", {"psalm"}), {"psalm 23:1"}},
        {scoped("both", {"Revelations"}), {}},
        // Blank book names are dropped, so no book is chosen and the whole testament counts.
        {scoped("both", {"  ", ""}),
         {"Genesis 1:1", "John 3:16", "psalm 23:1", "Matthew 3:2", "Exodus 3:5", "Acts 3:1", "Romans 12:1",
          "Genesis 50:26"}},
        {scoped("both", {}, 40, 2), {}},
        {scoped("Old"),
         {"Genesis 1:1", "John 3:16", "psalm 23:1", "Matthew 3:2", "Exodus 3:5", "Acts 3:1", "Romans 12:1",
          "Genesis 50:26"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refsOf(filterQuestionsBySettings(kBank, c.settings)), c.expected);
    EXPECT_TRUE(filterQuestionsBySettings({}, AppSettings::defaults()).isEmpty());
}

TEST(QuestionFilter, AWhollyAdmittedBankComesBackWhole) {
    // The repeated question and the spaces around John 3:16 must survive, as filtering neither
    // merges nor tidies.
    const QList<Question> bank = {q("Genesis 1:1"), q("psalm 23:1"), q("  John 3:16 "), q("Genesis 1:1")};
    QList<Question> admitted = filterQuestionsBySettings(bank, AppSettings::defaults());
    EXPECT_EQ(admitted, bank);
    // QList shares its data until one copy is written to, so this write must detach the result
    // from bank.
    admitted[0] = q("Exodus 3:5");
    EXPECT_EQ(bank[0].bibleRef, "Genesis 1:1") << "the result is a list of its own";
}
