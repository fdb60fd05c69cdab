#include "content/bible_books.h"
#include "content/bible_ref.h"

#include <gtest/gtest.h>

using namespace bk;

TEST(BibleBooks, ListsAndTheCombinedList) {
    EXPECT_EQ(oldTestamentBooks().size(), 39);
    EXPECT_EQ(newTestamentBooks().size(), 27);
    const QStringList both = booksForTestament("both");
    ASSERT_EQ(both.size(), 66);
    EXPECT_EQ(both.first(), "Genesis");
    EXPECT_EQ(both[38], "Malachi");
    EXPECT_EQ(both[39], "Matthew");
    EXPECT_EQ(both.last(), "Revelation");
    EXPECT_EQ(booksForTestament("old"), oldTestamentBooks());
    EXPECT_EQ(booksForTestament("new"), newTestamentBooks());
    EXPECT_EQ(booksForTestament("NEW").size(), 66);
    EXPECT_EQ(booksForTestament("").size(), 66);
    EXPECT_TRUE(both.contains("Song of Solomon"));
    EXPECT_TRUE(both.contains("Psalms"));
}

TEST(BibleRef, NormalizeBookName) {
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
    for (auto [in, out] : cases) EXPECT_EQ(normalizeBookName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(BibleRef, ParseBibleRef) {
    struct Case {
        const char *text;
        std::optional<BibleRefParsed> expected;
    };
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
    for (const Case &c : cases) EXPECT_EQ(parseBibleRef(c.text), c.expected) << c.text;
}
