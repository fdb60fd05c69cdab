/*
 * Checks the book lists, the tidying of book names and the splitting of a reference into book and
 * chapter. Fixed tables set the expected answers. A seeded random test then builds thousands of
 * references and compares parseBibleRef with a slower step-by-step reading defined here. That
 * reading calls normalizeBookName itself, so the tidying rules are pinned by their own table and
 * not by the comparison.
 */
#include "content/bible_books.h"
#include "content/bible_ref.h"
#include "core/lenient_json.h"

#include <gtest/gtest.h>

#include <random>

using namespace bk;

TEST(BibleBooks, ListsAndTheCombinedList) {
    EXPECT_EQ(oldTestamentBooks().size(), 39);
    EXPECT_EQ(newTestamentBooks().size(), 27);
    const QStringList both = booksForTestament("both");
    ASSERT_EQ(both.size(), 66);
    EXPECT_EQ(both.first(), "Genesis");
    // The 39 older books fill indexes 0 to 38, so indexes 38 and 39 are the two sides of the join.
    EXPECT_EQ(both[38], "Malachi");
    EXPECT_EQ(both[39], "Matthew");
    EXPECT_EQ(both.last(), "Revelation");
    EXPECT_EQ(booksForTestament("old"), oldTestamentBooks());
    EXPECT_EQ(booksForTestament("new"), newTestamentBooks());
    // The match is case-sensitive, and a word it does not know gives the combined list rather than
    // an empty one.
    EXPECT_EQ(booksForTestament("NEW").size(), 66);
    EXPECT_EQ(booksForTestament("").size(), 66);
    EXPECT_TRUE(both.contains("Song of Solomon"));
    EXPECT_TRUE(both.contains("Psalms"));
}

TEST(BibleRef, NormalizeBookName) {
    // Outer white space goes and inner runs, tabs included, become one space. A name found in no
    // list is tidied but neither corrected nor rejected: "Revelations" keeps its s, and the last
    // case shows capitals being set beyond ASCII.
    const std::pair<const char *, const char *> cases[] = {
        {"  psalm ", "Psalms"},
        {"PSALM", "Psalms"},
        {"psalms", "Psalms"},
        {"SONG OF SONGS", "Song of Solomon"},
        {"song of solomon", "Song of Solomon"},
        {"1  corinthians", "1 Corinthians"},
        {"1\tjohn", "1 John"},
        {"Revelations", "Revelations"},
        {"1corinthians", "1corinthians"},
        {"", ""},
        {"    ", ""},
        {"éZÉKIEL", "Ézékiel"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(normalizeBookName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(BibleRef, ParseBibleRef) {
    struct Case {
        const char *text;
        std::optional<BibleRefParsed> expected;
    };
    // The verse plays no part in the result, so "John 3:x" still gives chapter 3. A missing
    // chapter, a chapter without digits and one too large for 64 bits all give no result.
    const Case cases[] = {
        {"John 3:16", BibleRefParsed{"John", 3}},
        {"1 John 4:8", BibleRefParsed{"1 John", 4}},
        {"Psalm 23", BibleRefParsed{"Psalms", 23}},
        {"Song of Solomon 2:1-4", BibleRefParsed{"Song of Solomon", 2}},
        {"  Romans 8:28  ", BibleRefParsed{"Romans", 8}},
        {"revelation 22:21", BibleRefParsed{"Revelation", 22}},
        {"Jude 1:3", BibleRefParsed{"Jude", 1}},
        {"Revelations 1:1", BibleRefParsed{"Revelations", 1}},
        {"John 3:x", BibleRefParsed{"John", 3}},
        {"John c3a:1", BibleRefParsed{"John", 3}},
        {"Genesis", std::nullopt},
        {"Genesis x:1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"John 99999999999999999999999:1", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseBibleRef(c.text), c.expected) << c.text;
}

namespace {
// The plain reading of a reference, normalising the book part every time; parseBibleRef
// takes a shortcut for book parts that are already canonical and must agree with it.
std::optional<BibleRefParsed> plainParseBibleRef(const QString &reference) {
    const QString text = reference.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // Book names can hold blanks themselves, so the last one splits: "1 John 4:8" becomes "1 John"
    // and "4:8". A tab or no-break space does not split, which leaves "John\t3" without a result.
    const qsizetype blank = text.lastIndexOf(u' ');
    if (blank < 0) return std::nullopt;
    const QString book = normalizeBookName(text.left(blank));
    const QString chapterPiece = text.mid(blank + 1).trimmed().section(u':', 0, 0);
    QString digits;
    // Only ASCII digits count, so the Arabic-Indic three in the random test gives no chapter.
    // Other characters are skipped, signs included: "c3a" gives 3 and "-4" gives 4.
    for (QChar c : chapterPiece)
        if (c >= u'0' && c <= u'9') digits += c;
    const std::optional<int64_t> chapter = parseInteger(digits);
    if (!chapter) return std::nullopt;
    return BibleRefParsed{book, *chapter};
}
} // namespace

TEST(BibleRef, ParseAgreesWithThePlainReadingOnRandomReferences) {
    QStringList books = booksForTestament("both");
    // Besides the 66 listed names come spellings that the shortcut must not take for canonical
    // ones: aliases, wrong case, a doubled space, unknown names, an empty book and a name written
    // twice.
    books << "psalm"
          << "PSALMS"
          << "song of songs"
          << "Song Of Solomon"
          << "1  john"
          << "1john"
          << "Revelations" << QString::fromUtf8("\xC3\xA9z\xC3\xA9kiel") << ""
          << "St. John"
          << "Genesis Genesis";
    // The last two, a no-break space and an em space, are removed by trimming but are not the
    // plain blank that splits off the chapter.
    const QString spaces[] = {
        "", " ", "  ", "\t", QString::fromUtf8("\xC2\xA0"), QString::fromUtf8("\xE2\x80\x83")};
    const QString chapters[] = {"3",
                                "3:16",
                                "23:1-4",
                                "x:1",
                                ":5",
                                "c3a:1",
                                "007",
                                "3:x",
                                "",
                                "99999999999999999999",
                                "9223372036854775807:1",
                                QString::fromUtf8("\xD9\xA3:1"),
                                "1:2:3",
                                "-4"};
    // The fixed seed repeats the same references on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    for (int i = 0; i < 20000; ++i) {
        QString book = books[pick(int(books.size()))];
        if (pick(4) == 0) book = pick(2) ? book.toUpper() : book.toLower();
        // Four times in five the separator is a plain blank, otherwise one of the six spacings,
        // possibly none. The 6 and 14 are the array lengths and must change with them: too large
        // reads past the end, too small leaves entries untried.
        const QString ref = spaces[pick(6)] + book + (pick(5) ? QString(" ") : spaces[pick(6)]) +
                            chapters[pick(14)] + spaces[pick(6)];
        ASSERT_EQ(parseBibleRef(ref), plainParseBibleRef(ref)) << ref.toStdString();
    }
}
