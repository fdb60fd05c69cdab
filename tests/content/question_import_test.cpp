/*
 * Follows questions from outside text into a set and back out again. References are parsed on
 * their own first, then checkQuestionRow is tested for looking up the verse, and importQuestions
 * for applying such checks to CSV and JSON, where each refused row gets a position and a reason.
 * The last test exports a set and imports it again, which ties both directions together. The tests
 * share one King James text, read from the packaged assets, and expected verses and error messages
 * depend on it.
 */
#include "content/question_bank.h"
#include "content/question_import.h"
#include "content/question_rows.h"
#include "content/question_set_store.h"

#include <gtest/gtest.h>

using namespace bk;

namespace {
// The text is loaded on the first call and reused by later ones. The static pointer keeps it
// alive, so the returned reference stays valid for the tests. The source is rooted one level above
// the assets folder, hence the "/..".
const KjvText &kjv() {
    static const std::shared_ptr<const KjvText> text =
        KjvText::shared(FolderAssetSource(BK_SOURCE_ASSETS "/.."));
    return *text;
}

ImportResult importCsv(const QByteArray &bytes, const QList<Question> &existing = {}) {
    return importQuestions(bytes, ImportFormat::Csv, existing, kjv());
}

// Rows appended to this need nine cells, so empty ones at the end still need their commas.
const QByteArray kHeader = "prompt,a,b,c,d,answer,reference,difficulty,explanation\n";
} // namespace

TEST(VerseRef, ParsesSingleVersesRangesAndChapters) {
    struct Case {
        const char *text;
        std::optional<VerseRef> expected;
    };
    // A single verse has the same first and last number, and a whole chapter has 0 for both. Only
    // the form is judged here: "Revelations 1:1" parses, although the import below refuses the
    // book. Ranges must run forwards and stay within one chapter, and zero is no valid chapter or
    // verse.
    const Case cases[] = {
        {"John 3:16", VerseRef{"John", 3, 16, 16}},
        {"  john 3:16-18 ", VerseRef{"John", 3, 16, 18}},
        {"1 John 4:8", VerseRef{"1 John", 4, 8, 8}},
        {"song of songs 2:1", VerseRef{"Song of Solomon", 2, 1, 1}},
        {"Psalm 23", VerseRef{"Psalms", 23, 0, 0}},
        {"Revelations 1:1", VerseRef{"Revelations", 1, 1, 1}},
        {"John 3:18-16", std::nullopt},
        {"John 3:x", std::nullopt},
        {"John c3:1", std::nullopt},
        {"John 3:16-4:2", std::nullopt},
        {"John 0:1", std::nullopt},
        {"John 3:0", std::nullopt},
        {"John 99999:1", std::nullopt},
        {"John", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseVerseRef(c.text), c.expected) << c.text;
    // Writing a reference out undoes the parsing: 16 to 18 gives a range, while two zeros leave
    // only the chapter.
    EXPECT_EQ(VerseRef({"John", 3, 16, 18}).text(), "John 3:16-18");
    EXPECT_EQ(VerseRef({"Psalms", 23, 0, 0}).text(), "Psalms 23");
}

TEST(VerseFilling, FillsSingleVersesRangesAndNumberedBooksFromTheKingJamesText) {
    struct Case {
        const char *reference;
        // Null marks a reference that must be refused, such as the abbreviation "gen"; verse is
        // then null too and is never read.
        const char *canonical;
        const char *verse; // the start of the filled text
    };
    const Case cases[] = {
        {"John 3:16", "John 3:16", "For God so loved the world, that he gave his only begotten Son"},
        {"gen 1:1", nullptr, nullptr},
        {"genesis 1:1", "Genesis 1:1", "In the beginning God created the heaven and the earth."},
        {"Psalm 23:1-2", "Psalms 23:1-2",
         "The LORD is my shepherd; I shall not want. He maketh me to lie down in green pastures"},
        {"1 John 4:8", "1 John 4:8", "He that loveth not knoweth not God; for God is love."},
        {"3 John 1:14", "3 John 1:14", "But I trust I shall shortly see thee"},
        {"Song of Solomon 2:1", "Song of Solomon 2:1",
         "I am the rose of Sharon, and the lily of the valleys."},
        {"Revelation 22:21", "Revelation 22:21", "The grace of our Lord Jesus Christ be with you all. Amen."},
    };
    for (const Case &c : cases) {
        QuestionRow row;
        row.prompt = "Q";
        // The options have to differ from each other and be filled, or the row would be refused
        // for a reason that has nothing to do with the reference.
        row.options[0] = "w", row.options[1] = "x", row.options[2] = "y", row.options[3] = "z";
        row.answer = "a";
        row.reference = c.reference;
        const RowCheck check = checkQuestionRow(row, kjv());
        // Refused cases must leave the loop here, before check.question is dereferenced.
        if (!c.canonical) {
            EXPECT_FALSE(check.question) << c.reference;
            continue;
        }
        ASSERT_TRUE(check.question) << c.reference << ": " << check.reasons().toStdString();
        EXPECT_EQ(check.question->bibleRef, c.canonical);
        // For a range the verses are joined by one space, so the expected start of Psalm 23:1-2
        // runs from the first verse into the second.
        EXPECT_TRUE(check.question->kjvVerseText.startsWith(c.verse))
            << check.question->kjvVerseText.toStdString();
        EXPECT_EQ(check.question->level, 8); // no difficulty: medium
    }
}

// The packaged bank's verses were taken from the same text: filling every one of its references
// gives the bank's own verse text back.
TEST(VerseFilling, GivesThePackagedBanksVersesBack) {
    const QList<Question> bank =
        QuestionBank::parse(FolderAssetSource(BK_SOURCE_ASSETS "/..").load(QuestionBank::kAssetKey));
    // Without a lower limit an empty bank would pass, as the loop would check nothing.
    ASSERT_GT(bank.size(), 3000);
    for (const Question &q : bank) {
        QuestionRow row = QuestionRow::of(q);
        // A row that brings its own verse keeps it, so without clearing it the comparison below
        // would only compare the bank with itself.
        row.verse.clear();
        const RowCheck check = checkQuestionRow(row, kjv());
        ASSERT_TRUE(check.question) << q.bibleRef.toStdString() << ": " << check.reasons().toStdString();
        EXPECT_EQ(check.question->kjvVerseText, q.kjvVerseText) << q.bibleRef.toStdString();
        EXPECT_EQ(check.question->bibleRef, q.bibleRef);
        // Level and difficulty also have to survive the way from question to row and back.
        EXPECT_EQ(check.question->level, q.level);
        EXPECT_EQ(check.question->difficulty, q.difficulty);
    }
}

TEST(QuestionImport, NamesEveryRejectedRowWithItsLineAndReason) {
    const QList<Question> existing = {
        checkQuestionRow(
            {"Who was in the den?", {"Daniel", "Paul", "Peter", "John"}, "A", "Daniel 6:16", "", "", ""},
            kjv())
            .question.value()};
    // Header in another order, difficulty words and levels, a verse given by the host.
    const QByteArray csv =
        "reference;answer;prompt;d;c;b;a;difficulty;verse\r\n"
        "John 3:16;B;Who gave his Son?;Moses;Paul;God;Adam;easy;\r\n"
        "Genesis 1:1;A;\"What was made, in the beginning?\";Heaven and earth;Sea;Sky;Light;12;My words\r\n"
        "John 3:16;C;;x;y;z;w;;\r\n"                      // 4 prompt empty
        "John 3:16;C;Q4;x;;z;w;;\r\n"                     // 5 option C empty
        "John 3:16;C;Q5;x;y;X;w;;\r\n"                    // 6 B and D the same
        "John 3:16;E;Q6;x;y;z;w;;\r\n"                    // 7 answer E
        "Revelations 1:1;A;Q7;x;y;z;w;;\r\n"              // 8 unknown book
        "John 3:99;A;Q8;x;y;z;w;;\r\n"                    // 9 no such verse
        "John 30:1;A;Q9;x;y;z;w;;\r\n"                    // 10 no such chapter
        "John 3:16;B;Who gave his Son?;a;b;c;d;;\r\n"     // 11 duplicate of line 2
        "Daniel 6:16;A;Who was in the den?;a;b;c;d;;\r\n" // 12 already in the set
        "John 3:16;A;Q12;x;y;z;w;extreme;\r\n"            // 13 difficulty
        "John 3:16;A;Q13;x;y\r\n"                         // 14 missing columns
        "John 3:16;A;Q14;x;y;z;w;;;extra\r\n"             // 15 too many cells
        ";A;Q15;x;y;z;w;;\r\n"                            // 16 reference empty
        "Psalm 23;A;Q16;x;y;z;w;;\r\n"                    // 17 names no verse
        "Psalm 23;A;Q17;x;y;z;w;;The LORD is my shepherd\r\n";
    const ImportResult r = importCsv(csv, existing);
    ASSERT_TRUE(r.fatal.isEmpty()) << r.fatal.toStdString();
    ASSERT_EQ(r.imported.size(), 3);
    EXPECT_EQ(r.imported[0].prompt, "Who gave his Son?");
    // Cells are matched by column name, not by position. The header lists d, c, b, a, so Moses,
    // Paul, God, Adam come out as Adam, God, Paul, Moses, and answer B is index 1, God.
    EXPECT_EQ(r.imported[0].options, QStringList({"Adam", "God", "Paul", "Moses"}));
    EXPECT_EQ(r.imported[0].correctIndex, 1);
    EXPECT_EQ(r.imported[0].level, 3);
    EXPECT_EQ(r.imported[0].difficulty, "easy");
    EXPECT_TRUE(r.imported[0].kjvVerseText.startsWith("For God so loved the world"));
    EXPECT_EQ(r.imported[1].prompt, "What was made, in the beginning?");
    EXPECT_EQ(r.imported[1].level, 12);
    // The difficulty column takes a word or a level, and the other is derived from it: "easy"
    // gives level 3, and 12 gives "hard".
    EXPECT_EQ(r.imported[1].difficulty, "hard");
    EXPECT_EQ(r.imported[1].kjvVerseText, "My words");
    EXPECT_EQ(r.imported[2].bibleRef, "Psalms 23");

    const std::pair<int, const char *> expected[] = {
        {4, "prompt is empty"},
        {5, "option C is empty"},
        {6, "options B and D are the same"},
        {7, "answer \"E\" is not A, B, C or D"},
        {8, "unknown book \"Revelations\""},
        {9, "John 3:99 does not exist (chapter 3 of John has 36 verses)"},
        {10, "John has no chapter 30"},
        {11, "duplicate of the question on line 2"},
        {12, "duplicate of a question already in the set"},
        {13, "difficulty \"extreme\" is not easy, medium, hard or a level from 1 to 15"},
        {14, "missing column a, b (the row has 5 cells, the header 9)"},
        {15, "the row has 10 cells but the header has 9"},
        {16, "reference is empty"},
        {17, "reference Psalms 23 names no verse"},
    };
    // The sizes must agree before the loop indexes both lists; on a mismatch the full report is
    // printed.
    ASSERT_EQ(r.rejected.size(), std::size(expected)) << r.report("Test").toStdString();
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(r.rejected[qsizetype(i)].line, expected[i].first);
        // Only the part before a first full stop is compared, and the actual reason may go on
        // after it.
        const QString prefix = QString(expected[i].second).section(u'.', 0, 0);
        EXPECT_TRUE(r.rejected[qsizetype(i)].reason.startsWith(prefix.trimmed()))
            << expected[i].first << ": " << r.rejected[qsizetype(i)].reason.toStdString();
    }
    // Exit code 1 stands for a partial import, 0 for one without rejected rows and 2 for one that
    // brought in nothing.
    EXPECT_EQ(r.exitCode(), 1);
    EXPECT_TRUE(r.report("Sermon").startsWith(
        "3 questions imported into \"Sermon\", 14 rows rejected.\nLine 4: prompt is empty\n"));
}

TEST(QuestionImport, FilesThatCannotBeReadImportNothing) {
    // In order: no content, a required column missing, a column named twice, and a quote that is
    // never closed.
    const std::pair<QByteArray, const char *> cases[] = {
        {"", "The file is empty"},
        {"prompt,a,b,c,d,reference\nQ,w,x,y,z,John 3:16\n", "The header row has no column \"answer\""},
        {"prompt,a,b,c,d,answer,reference,a\n", "The header row names the column \"a\" twice"},
        {"\"prompt,a\n", "The header row cannot be read"},
    };
    for (const auto &[bytes, message] : cases) {
        const ImportResult r = importCsv(bytes);
        EXPECT_TRUE(r.fatal.startsWith(message)) << r.fatal.toStdString();
        EXPECT_EQ(r.exitCode(), 2);
    }
    // A file of rejected rows only imports nothing either.
    EXPECT_EQ(importCsv(kHeader + "Q,w,x,y,z,F,John 3:16,,\n").exitCode(), 2);
    // A lower-case answer is accepted, and the empty difficulty and explanation cells are no
    // fault.
    EXPECT_EQ(importCsv(kHeader + "Q,w,x,y,z,a,John 3:16,,\n").exitCode(), 0);
    // One byte over the limit is enough to be refused.
    const ImportResult big = importCsv(QByteArray(kMaxImportBytes + 1, ' '));
    EXPECT_TRUE(big.fatal.contains("50 MB"));
}

TEST(QuestionImport, JsonEntriesGetTheSameChecks) {
    const QByteArray json = R"([
        {"level": 4, "difficulty": "easy", "prompt": "Who gave his Son?", "options": ["Adam", "God", "Paul", "Moses"],
         "correctIndex": 1, "bibleRef": "John 3:16", "kjvVerseText": "", "explanation": "He loved."},
        {"prompt": "Q", "options": ["a", "b", "c"], "correctIndex": 0, "bibleRef": "John 3:16"},
        {"prompt": "Q", "options": ["a", "b", "c", "d"], "correctIndex": 4, "bibleRef": "John 3:16"},
        {"prompt": "Q", "options": ["a", "b", "c", "d"], "correctIndex": 0, "bibleRef": "Hezekiah 1:1"},
        7
    ])";
    // QuestionBank::parse drops bad entries without a word, but here each one must be reported. An
    // index of 4 and the bare 7 therefore both appear among the rejected.
    const ImportResult r = importQuestions(json, ImportFormat::Json, {}, kjv());
    ASSERT_EQ(r.imported.size(), 1);
    // The stated level wins over the word: "easy" alone would give 3.
    EXPECT_EQ(r.imported[0].level, 4);
    EXPECT_EQ(r.imported[0].explanation, "He loved.");
    EXPECT_TRUE(r.imported[0].kjvVerseText.startsWith("For God so loved"));
    ASSERT_EQ(r.rejected.size(), 4);
    // For JSON this number counts entries from 1, not lines of text; the report accordingly says
    // "Entry 5".
    EXPECT_EQ(r.rejected[0].line, 2);
    EXPECT_EQ(r.rejected[0].reason, "\"options\" must be a list of 4 answers");
    EXPECT_EQ(r.rejected[1].reason, "\"correctIndex\" must be 0, 1, 2 or 3");
    EXPECT_EQ(r.rejected[2].reason, "unknown book \"Hezekiah\"");
    EXPECT_EQ(r.rejected[3].reason, "the entry is not a question object");
    EXPECT_TRUE(r.report("S").contains("Entry 5: the entry is not a question object"));
    EXPECT_TRUE(importQuestions("{}", ImportFormat::Json, {}, kjv())
                    .fatal.startsWith("The JSON file must hold a list"));
    EXPECT_TRUE(
        importQuestions("[1,", ImportFormat::Json, {}, kjv()).fatal.startsWith("The file is not valid JSON"));
}

// What the editor exports imports back unchanged, in both formats, formula-like text included.
TEST(QuestionImport, ExportedSetsImportBackUnchanged) {
    QList<Question> set;
    // The first row has the hard cases for CSV: quotes, a comma, a line break inside an option and
    // texts starting with =, -, + or @. The second gives its difficulty as a level.
    const QuestionRow rows[] = {
        {"=1+1, or \"two\"?",
         {"-2", "+2", "@2", "2\nlines"},
         "D",
         "John 3:16",
         "hard",
         "=cmd|' /C calc'!A0",
         ""},
        {"Who was in the den?",
         {"Daniel", "Paul", "Peter", "John"},
         "A",
         "Daniel 6:16",
         "2",
         "",
         "Own wording; kept"},
    };
    for (const QuestionRow &row : rows)
        set.append(checkQuestionRow(row, kjv()).question.value());
    const QByteArray csv = questionsToCsv(set);
    // Quotes are doubled as CSV requires, and an apostrophe in front keeps a spreadsheet from
    // running the text as a formula.
    EXPECT_TRUE(csv.contains("\"'=1+1, or \"\"two\"\"?\""));
    EXPECT_TRUE(csv.contains("\"'-2\",\"'+2\",\"'@2\""));
    const ImportResult fromCsv = importCsv(csv);
    // The import has to take the added apostrophes off again, or the prompt would come back as
    // '=1+1 and the lists would differ.
    EXPECT_EQ(fromCsv.imported, set) << fromCsv.report("S").toStdString();
    const ImportResult fromJson = importQuestions(questionsToJson(set), ImportFormat::Json, {}, kjv());
    EXPECT_EQ(fromJson.imported, set) << fromJson.report("S").toStdString();
    // Exported JSON must also be readable as a question bank, so both readers have to agree on the
    // member names.
    EXPECT_EQ(QuestionBank::parse(questionsToJson(set)), set);
}
