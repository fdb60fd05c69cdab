/*
 * Tests the question bank checker against a valid bank of twelve entries and a short verse text,
 * both held in memory. Most tests build the bank anew, change something, run the check and look at
 * the problems, which either carry the index of an entry or concern the bank as a whole. As the
 * unchanged bank yields no problems under the relaxed limits, whatever is reported comes from the
 * change. Cases address entries by index, so the order of the bank's rows is part of many
 * expectations.
 */
#include "bank_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace bk::qbank;
using Json = nlohmann::json;

namespace {

// Adjacent literals join, so a verse split over several source lines is still one row, ended by
// its \n. The fixture holds 14 verses, a number one test checks. John 11:36 and Jude 1:26 have to
// stay absent, because other tests expect them not to exist.
const char *const kKjvFixture =
    "book\tchapter\tverse\ttext\n"
    "Genesis\t1\t1\tIn the beginning God created the heaven and the earth.\n"
    "Genesis\t1\t2\tAnd the earth was without form, and void; and darkness was upon the face of the deep. "
    "And the "
    "Spirit of God moved upon the face of the waters.\n"
    "Genesis\t1\t3\tAnd God said, Let there be light: and there was light.\n"
    "Genesis\t2\t1\tThus the heavens and the earth were finished, and all the host of them.\n"
    "Genesis\t10\t1\tNow these are the generations of the sons of Noah, Shem, Ham, and Japheth: and unto "
    "them were "
    "sons born after the flood.\n"
    "Exodus\t20\t13\tThou shalt not kill.\n"
    "Ruth\t1\t16\tAnd Ruth said, Intreat me not to leave thee, or to return from following after thee: for "
    "whither "
    "thou goest, I will go; and where thou lodgest, I will lodge: thy people shall be my people, and thy God "
    "my God:\n"
    "1 Samuel\t17\t4\tAnd there went out a champion out of the camp of the Philistines, named Goliath, of "
    "Gath, whose "
    "height was six cubits and a span.\n"
    "Psalms\t23\t1\tThe LORD is my shepherd; I shall not want.\n"
    "Song of Solomon\t2\t1\tI am the rose of Sharon, and the lily of the valleys.\n"
    "Obadiah\t1\t4\tThough thou exalt thyself as the eagle, and though thou set thy nest among the stars, "
    "thence "
    "will I bring thee down, saith the LORD.\n"
    "John\t11\t35\tJesus wept.\n"
    "Jude\t1\t24\tNow unto him that is able to keep you from falling, and to present you faultless before "
    "the "
    "presence of his glory with exceeding joy,\n"
    "Jude\t1\t25\tTo the only wise God our Saviour, be glory and majesty, dominion and power, both now and "
    "ever. "
    "Amen.\n";

const KjvText &kjv() {
    // Parsed once on first use and shared by the tests, so pointers returned by verse() stay
    // usable for the whole run.
    static const KjvText text = KjvText::parseTsv(kKjvFixture);
    return text;
}

// The rules of content and balance, without the minimum sizes of the real bank.
Limits smallBank() {
    // Fields not set here keep their defaults, which leaves the balance rules in force for the
    // tests that look at shares.
    Limits l;
    l.minQuestions = 0;
    l.minPerBook = 0;
    l.minPerShortBook = 0;
    return l;
}

// Joins the verses of a range with one blank, so "Jude 1:24-25" gives both verses as a single
// text, the form the checker expects in kjvVerseText. The reference must be well formed and its
// verses must be in the fixture, since neither the parse result nor the verse pointer is tested
// here.
std::string textOf(const std::string &ref) {
    const VerseRange r = parseVerseRange(ref).value();
    std::string out;
    for (int v = r.firstVerse; v <= r.lastVerse; ++v)
        out += (out.empty() ? "" : " ") + *kjv().verse(r.book, r.chapter, v);
    return out;
}

// A valid entry. `options` lists the answer first; it is moved to `position`.
Json makeEntry(const std::string &ref, const std::string &prompt, std::vector<std::string> options,
               int position, int difficulty) {
    // The option that stood at the position moves to the front. With position 2, Light, Water,
    // Fire, Darkness becomes Fire, Water, Light, Darkness, and correctIndex 2 points at Light.
    // Position 0 swaps the answer with itself and changes nothing.
    std::swap(options[0], options[std::size_t(position)]);
    // The level formula stays inside the range of its difficulty: positions 0 to 3 give 1-4 for
    // easy, 6-9 for medium and 11-14 for hard. For example, a hard entry with its answer at D gets
    // 1 + 10 + 3 = 14.
    return {{"level", 1 + 5 * difficulty + position},
            {"difficulty", std::string(kDifficulties[std::size_t(difficulty)])},
            {"prompt", prompt},
            {"options", options},
            {"correctIndex", position},
            {"bibleRef", ref},
            {"kjvVerseText", textOf(ref)},
            {"explanation", ref + " says so."}};
}

// Twelve valid entries in Bible order: easy, medium and hard in turn, the answer at A, B, C, D
// in turn, every answer's words in its verse.
Json validBank() {
    struct Row {
        const char *ref, *prompt;
        std::vector<std::string> options;
    };
    // Twelve divides by both 3 and 4, so the difficulties get four entries each and the positions
    // three, which keeps the shares at 33.3 % and 25 %. A row added, removed or moved shifts the
    // indexes and counts that the tests below rely on.
    const std::vector<Row> rows = {
        {"Genesis 1:1",
         "What did God create in the beginning, with the earth?",
         {"The heaven", "The sea", "The light", "The stars"}},
        {"Genesis 1:2",
         "What moved upon the face of the waters?",
         {"The Spirit of God", "A great wind", "The ark", "A dove"}},
        {"Genesis 1:3", "What did God say should be?", {"Light", "Water", "Fire", "Darkness"}},
        {"Exodus 20:13", "What shalt thou not do?", {"Kill", "Steal", "Lie", "Covet"}},
        {"Ruth 1:16", "Who said, Whither thou goest, I will go?", {"Ruth", "Orpah", "Naomi", "Boaz"}},
        {"1 Samuel 17:4",
         "Which champion came out of the camp of the Philistines?",
         {"Goliath", "Saul", "Abner", "Achish"}},
        {"Psalms 23:1", "Who is my shepherd?", {"The LORD", "David", "Moses", "Samuel"}},
        {"Song of Solomon 2:1", "I am the rose of ...?", {"Sharon", "Lebanon", "Carmel", "Gilead"}},
        {"Obadiah 1:4",
         "Among what is the nest set?",
         {"The stars", "The cedars", "The rocks", "The clouds"}},
        {"John 11:35", "Who wept?", {"Jesus", "Peter", "Martha", "Lazarus"}},
        {"Jude 1:24-25",
         "To whom is glory given?",
         {"God our Saviour", "The angels", "The elders", "Michael"}},
        {"Jude 1:25", "Which word ends the epistle?", {"Amen", "Selah", "Hallelujah", "Maranatha"}},
    };
    Json bank = Json::array();
    // The two remainders cycle independently, so the twelve entries cover each pairing of position
    // and difficulty once. Entry 5 gets position 1 and difficulty 2, so its answer is at B and it
    // is hard.
    for (std::size_t i = 0; i < rows.size(); ++i)
        bank.push_back(makeEntry(rows[i].ref, rows[i].prompt, rows[i].options, int(i % 4), int(i % 3)));
    return bank;
}

// The bank goes through text and is parsed again by the checker, as a real file would be. Types
// survive the trip: 3.0 is written with its fraction and does not turn into the integer 3.
CheckResult check(const Json &bank, const Limits &limits = smallBank()) {
    return checkBank(bank.dump(), kjv(), limits);
}

// Puts each problem on its own line for failure messages, and gives an empty text when there are
// none.
std::string listing(const std::vector<Problem> &problems) {
    std::string out;
    for (const Problem &p : problems)
        out += "\n  " + formatProblem(p);
    return out;
}

// Keeps the problems tied to an entry. The test is on the presence of the optional, not on its
// value, so entry 0 is kept as well.
std::vector<Problem> entryProblems(const CheckResult &r) {
    std::vector<Problem> out;
    for (const Problem &p : r.problems)
        if (p.entry) out.push_back(p);
    return out;
}

// The counterpart of entryProblems(): messages about the whole bank, such as its size or its
// shares, which carry no index.
std::vector<std::string> bankProblems(const CheckResult &r) {
    std::vector<std::string> out;
    for (const Problem &p : r.problems)
        if (!p.entry) out.push_back(p.message);
    return out;
}

bool anyContains(const std::vector<std::string> &messages, const std::string &part) {
    for (const std::string &m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// One change to one entry: index selects the row of validBank(), and change edits that row's JSON
// in place before the check runs.
struct EntryCase {
    const char *name;
    std::size_t index;
    std::function<void(Json &)> change;
    std::string expected; // part of the message; empty: the entry stays valid
};

// Applies each change to one entry of the valid bank and expects exactly that entry blamed.
void runEntryCases(const std::vector<EntryCase> &cases) {
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bank for each case keeps one change from leaking into the next.
        Json bank = validBank();
        c.change(bank[c.index]);
        const CheckResult r = check(bank);
        const std::vector<Problem> problems = entryProblems(r);
        // Only problems tied to an entry are looked at, so a change that also upsets a figure of
        // the whole bank does not disturb the case.
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << listing(problems);
            continue;
        }
        // A change may lead to several messages. They must all name the changed entry, but just
        // one has to contain the expected text.
        bool found = false;
        for (const Problem &p : problems) {
            EXPECT_EQ(p.entry, c.index) << formatProblem(p);
            if (p.message.find(c.expected) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << "expected \"" << c.expected << "\", got:" << listing(problems);
    }
}

} // namespace

TEST(KjvText, ReadsVersesAndRejectsMalformedLines) {
    EXPECT_EQ(kjv().verseCount(), 14u);
    ASSERT_NE(kjv().verse("Song of Solomon", 2, 1), nullptr);
    EXPECT_EQ(*kjv().verse("John", 11, 35), "Jesus wept.");
    EXPECT_EQ(kjv().verse("John", 11, 36), nullptr);
    // John 1:135 and John 11:35 have the same digits in a row, so this lookup would find a verse
    // if chapter and verse were run together in the key.
    EXPECT_EQ(kjv().verse("John", 1, 135), nullptr);

    const std::string header = "book\tchapter\tverse\ttext\n";
    const std::pair<std::string, std::string> bad[] = {
        {"", "empty"},
        {"book\tchapter\tverse\n", "line 1: header"},
        {header + "John\t11\tJesus wept.\n", "line 2: not four"},
        {header + "John\t11\t35\tJesus\twept.\n", "line 2: not four"},
        {header + "Genesis\t1\t1\tIn the beginning\nPsalm\t23\t1\tThe LORD\n",
         "line 3: unknown book \"Psalm\""},
        {header + "John\t0\t35\tJesus wept.\n", "line 2: chapter or verse"},
        {header + "John\t11\t35a\tJesus wept.\n", "line 2: chapter or verse"},
        {header + "John\t11\t35\tJesus wept.\nJohn\t11\t35\tJesus wept.\n", "line 3: verse given twice"},
    };
    for (const auto &[tsv, message] : bad) {
        try {
            // Returning normally is the failure here. An exception of a type not derived from
            // std::runtime_error is not caught below, and GoogleTest reports it as a failure.
            KjvText::parseTsv(tsv);
            ADD_FAILURE() << "accepted: " << tsv;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(VerseRange, AcceptsOnlyBookChapterVerseWithAnAscendingRange) {
    // A single verse has the same first and last verse, yet writing it as "35-35" is refused, so
    // each range has one spelling. Leading zeros, doubled or stray blanks and anything after the
    // last number are refused too.
    const std::pair<const char *, std::optional<VerseRange>> cases[] = {
        {"John 11:35", VerseRange{"John", 11, 35, 35}},
        {"Song of Solomon 2:1", VerseRange{"Song of Solomon", 2, 1, 1}},
        {"1 Samuel 3:4-10", VerseRange{"1 Samuel", 3, 4, 10}},
        {"Psalm 23:1", VerseRange{"Psalm", 23, 1, 1}}, // the book is checked by the caller
        {"John 11", std::nullopt},
        {"John11:35", std::nullopt},
        {"John 11:35-35", std::nullopt},
        {"John 11:35-34", std::nullopt},
        {"John 11:35-", std::nullopt},
        {"John 11:35,36", std::nullopt},
        {"John 11:35a", std::nullopt},
        {"John 011:35", std::nullopt},
        {"John 11:0", std::nullopt},
        {"John 11: 35", std::nullopt},
        {" John 11:35", std::nullopt},
        {"John 11:35 ", std::nullopt},
        {"Song of  Solomon 2:1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(parseVerseRange(text), expected) << '"' << text << '"';
}

TEST(CheckBank, ValidBankPassesAndIsCounted) {
    // The minimum equals the size of the bank, which shows that the bound itself is enough.
    const CheckResult r =
        check(validBank(), Limits{.minQuestions = 12, .minPerBook = 0, .minPerShortBook = 0});
    EXPECT_TRUE(r.problems.empty()) << listing(r.problems);
    EXPECT_EQ(r.report.questions, 12u);
    EXPECT_EQ(r.report.acceptedByGame, 12u);
    EXPECT_EQ(r.report.perDifficulty, (std::array<std::size_t, 3>{4, 4, 4}));
    EXPECT_EQ(r.report.perPosition, (std::array<std::size_t, 4>{3, 3, 3, 3}));
    EXPECT_EQ(r.report.supported, 12u);
    EXPECT_EQ(r.report.completeTheVerse, 1u);
    // The list has a row for each of the 66 books in Bible order, including those without
    // questions, so index 2 is Leviticus with 0. The size is asserted first because the lines
    // below index into it. Jude has 2, as a range counts as one question.
    ASSERT_EQ(r.report.perBook.size(), 66u);
    EXPECT_EQ(r.report.perBook.front(), (std::pair<std::string, std::size_t>{"Genesis", 3}));
    EXPECT_EQ(r.report.perBook[2], (std::pair<std::string, std::size_t>{"Leviticus", 0}));
    EXPECT_EQ(r.report.perBook[64], (std::pair<std::string, std::size_t>{"Jude", 2}));
}

TEST(CheckBank, ReferenceAndVerseTextFaults) {
    // Positions in the messages count characters from 1. "Thou shalt not kill" has 19 characters,
    // so the missing full stop is found at character 20. The curly apostrophe follows the 8
    // characters of "The LORD" and is therefore character 9. The two texts that begin with "And "
    // part at character 5.
    runEntryCases({
        {"text one character short", 3, [](Json &e) { e["kjvVerseText"] = "Thou shalt not kill"; },
         "kjvVerseText differs from the King James text at character 20"},
        {"curly apostrophe for a plain one", 6,
         [](Json &e) { e["kjvVerseText"] = "The LORD\u2019s my shepherd"; }, "at character 9"},
        {"text of the previous verse", 2, [](Json &e) { e["kjvVerseText"] = textOf("Genesis 1:2"); },
         "at character 5"},
        {"verses of a range joined by two blanks", 10,
         [](Json &e) { e["kjvVerseText"] = textOf("Jude 1:24") + "  " + textOf("Jude 1:25"); },
         "kjvVerseText differs"},
        {"only the first verse of a range", 10, [](Json &e) { e["kjvVerseText"] = textOf("Jude 1:24"); },
         "kjvVerseText differs"},
        {"book name not canonical", 6, [](Json &e) { e["bibleRef"] = "Psalm 23:1"; },
         "unknown book \"Psalm\""},
        {"other name of a book", 7, [](Json &e) { e["bibleRef"] = "Song of Songs 2:1"; }, "unknown book"},
        {"book in lower case", 9, [](Json &e) { e["bibleRef"] = "john 11:35"; }, "unknown book"},
        {"verse past the end", 9, [](Json &e) { e["bibleRef"] = "John 11:36"; }, "John 11:36 does not exist"},
        {"range past the end", 11, [](Json &e) { e["bibleRef"] = "Jude 1:25-26"; },
         "Jude 1:26 does not exist"},
        {"range reversed", 11, [](Json &e) { e["bibleRef"] = "Jude 1:25-24"; }, "not of the form"},
        {"no verse", 9, [](Json &e) { e["bibleRef"] = "John 11"; }, "not of the form"},
        {"reference not a text", 9, [](Json &e) { e["bibleRef"] = 1135; }, "\"bibleRef\" is not a text"},
    });
}

TEST(CheckBank, DifficultyAndLevelFaults) {
    // The levels are 1-5 for easy, 6-10 for medium and 11-15 for hard. The cases sit on both sides
    // of these bounds, and those with an empty expectation must pass. A number written with a
    // fraction is refused even when its value is whole.
    runEntryCases({
        {"easy at the top of its levels", 0, [](Json &e) { e["level"] = 5; }, ""},
        {"hard at the bottom of its levels", 2, [](Json &e) { e["level"] = 11; }, ""},
        {"easy with a medium level", 0, [](Json &e) { e["level"] = 6; },
         "level 6 does not agree with difficulty \"easy\" (levels 1-5)"},
        {"medium with an easy level", 1, [](Json &e) { e["level"] = 5; },
         "does not agree with difficulty \"medium\""},
        {"hard with level 16", 2, [](Json &e) { e["level"] = 16; }, "level 16 does not agree"},
        {"level 0", 0, [](Json &e) { e["level"] = 0; }, "level 0 does not agree"},
        {"level as a text", 0, [](Json &e) { e["level"] = "3"; }, "level \"3\" is not an integer"},
        {"level as a fraction", 0, [](Json &e) { e["level"] = 3.0; }, "is not an integer"},
        {"difficulty capitalised", 0, [](Json &e) { e["difficulty"] = "Easy"; },
         "difficulty \"Easy\" is not \"easy\", \"medium\" or \"hard\""},
        {"unknown difficulty, level out of range", 0,
         [](Json &e) {
             // With an unknown difficulty there is no range of its own to compare with, so the
             // level is held against 1-15 as a whole.
             e["difficulty"] = "expert";
             e["level"] = 20;
         },
         "level 20 is outside 1-15"},
    });
}

TEST(CheckBank, OptionAndAnswerFaults) {
    runEntryCases({
        {"options differing only in form", 3,
         [](Json &e) {
             // The comparison of options ignores case and outer blanks but not word endings or
             // further words, so these four count as different.
             e["options"] = {"Kill", "Killed", "kill them", "Lie"};
         },
         ""},
        {"three options", 3,
         [](Json &e) {
             e["options"] = {"Kill", "Steal", "Lie"};
         },
         "exactly four texts, found 3"},
        {"options not a list", 3, [](Json &e) { e["options"] = "Kill"; }, "exactly four texts"},
        {"same option in other case and blanks", 3,
         [](Json &e) {
             // Trimmed and without regard to case, the third option equals the first, and the
             // message names both by letter.
             e["options"] = {"Kill", "Steal", " kill ", "Lie"};
         },
         "options A and C are the same"},
        {"blank option", 3,
         [](Json &e) {
             e["options"] = {"Kill", "Steal", "Lie", "  "};
         },
         "option D is empty"},
        {"option not a text", 3,
         [](Json &e) {
             // The number takes the place of the answer at index 3's entry, whose text is checked
             // before anything can be made of its words.
             e["options"] = {7, "Steal", "Lie", "Covet"};
         },
         "option A is not a text"},
        {"all of the above", 3, [](Json &e) { e["options"][3] = "All of the above"; },
         "is not a real answer"},
        {"none of the above", 3, [](Json &e) { e["options"][2] = "none of the above"; },
         "is not a real answer"},
        {"both A and B", 3, [](Json &e) { e["options"][1] = "Both A and C"; }, "is not a real answer"},
        {"correctIndex 4", 3, [](Json &e) { e["correctIndex"] = 4; }, "correctIndex 4 is not an integer 0-3"},
        {"correctIndex -1", 3, [](Json &e) { e["correctIndex"] = -1; }, "correctIndex -1 is not"},
        {"correctIndex as a text", 3, [](Json &e) { e["correctIndex"] = "3"; }, "correctIndex \"3\" is not"},
        {"correctIndex as a fraction", 3, [](Json &e) { e["correctIndex"] = 3.0; }, "is not an integer 0-3"},
    });
}

TEST(CheckBank, KeyAndTextFaults) {
    // The limit counts characters, not bytes. The accented letter takes two bytes in UTF-8, so 300
    // of them fill 600 bytes and still pass, while 301 plain characters are one too many.
    const std::string e300(300, 'e');
    std::string accented300;
    for (int i = 0; i < 300; ++i)
        accented300 += "\u00e9";
    // A missing key, a null value and a value of the wrong type get different messages, and a text
    // of blanks or tabs counts as empty.
    runEntryCases({
        {"explanation of 300 characters", 4, [&](Json &e) { e["explanation"] = e300; }, ""},
        {"explanation of 300 two-byte characters", 4, [&](Json &e) { e["explanation"] = accented300; }, ""},
        {"explanation of 301 characters", 4, [&](Json &e) { e["explanation"] = e300 + "."; },
         "explanation has 301 characters, at most 300 allowed"},
        {"blank explanation", 4, [](Json &e) { e["explanation"] = " "; }, "explanation is empty"},
        {"blank prompt", 4, [](Json &e) { e["prompt"] = " \t"; }, "prompt is empty"},
        {"missing verse text", 4, [](Json &e) { e.erase("kjvVerseText"); }, "missing key \"kjvVerseText\""},
        {"missing level", 4, [](Json &e) { e.erase("level"); }, "missing key \"level\""},
        {"null explanation", 4, [](Json &e) { e["explanation"] = nullptr; }, "\"explanation\" is null"},
        {"prompt not a text", 4, [](Json &e) { e["prompt"] = Json::array({"Who?"}); },
         "\"prompt\" is not a text"},
        {"entry not an object", 4, [](Json &e) { e = "Ruth 1:16"; }, "not a JSON object"},
    });
}

TEST(CheckBank, EntriesTheGameSkipsAreNamed) {
    Json bank = validBank();
    // A blank prompt and a list of three options are two separate reasons for the loader to skip
    // an entry, which leaves 10 of 12.
    bank[5]["prompt"] = "   ";
    bank[8]["options"] = {"The stars", "The cedars", "The rocks"};
    const CheckResult r = check(bank);
    EXPECT_EQ(r.report.acceptedByGame, 10u);
    // The same entries also get messages about the fault itself, so the skip message is picked out
    // by its exact text.
    std::vector<std::size_t> skipped;
    for (const Problem &p : entryProblems(r))
        if (p.message == "the game's question loader skips this entry") skipped.push_back(*p.entry);
    EXPECT_EQ(skipped, (std::vector<std::size_t>{5, 8}));
    EXPECT_TRUE(anyContains(bankProblems(r), "the game's question loader accepts 10 of 12 entries"));
}

TEST(CheckBank, DuplicateReferenceAndPromptIsNamedOnTheLaterEntry) {
    Json bank = validBank();
    // The copy shares reference and prompt with John 11:35, while its options differ. The trailing
    // blank in its prompt must not hide the match.
    Json again = bank[9];
    again["options"] = {"Jesus", "Mary", "Thomas", "Judas"};
    again["prompt"] = "Who wept? ";
    // Placed right behind its original, the copy does not break the Bible order, which would add a
    // second problem.
    bank.insert(bank.begin() + 10, again);
    // This entry repeats the prompt of entry 0 under another reference. A duplicate needs both to
    // match, so it must not be reported.
    Json samePromptOtherVerse = bank[0];
    samePromptOtherVerse["bibleRef"] = "Genesis 2:1";
    samePromptOtherVerse["kjvVerseText"] = textOf("Genesis 2:1");
    // Inserting at 3 keeps the Bible order, between Genesis 1:3 and Exodus 20:13, and moves later
    // entries up by one. The original goes from 9 to 10 and its copy from 10 to 11, the indexes in
    // the expected message.
    bank.insert(bank.begin() + 3, samePromptOtherVerse);

    const std::vector<Problem> problems = entryProblems(check(bank));
    ASSERT_EQ(problems.size(), 1u) << listing(problems);
    EXPECT_EQ(formatProblem(problems[0]), "entry 11 (John 11:35): same bibleRef and prompt as entry 10");
}

TEST(CheckBank, EntriesFollowTheBibleOrder) {
    struct Case {
        std::vector<std::string> refs;
        std::optional<std::string> problem; // on the entry that breaks the order
    };
    // Chapters and verses compare as numbers, so 2 comes before 10. Equal places may follow one
    // another, but a range starting at verse 24 may not follow verse 25.
    const Case cases[] = {
        {{"Genesis 1:3", "Genesis 2:1", "Genesis 10:1"}, std::nullopt}, // numbers, not text order
        {{"Genesis 10:1", "Genesis 2:1"},
         "entry 1 (Genesis 2:1): out of Bible order: comes after Genesis 10:1 (entry 0)"},
        {{"Genesis 1:2", "Genesis 1:3", "Genesis 1:1"},
         "entry 2 (Genesis 1:1): out of Bible order: comes after Genesis 1:3 (entry 1)"},
        {{"Ruth 1:16", "1 Samuel 17:4", "Psalms 23:1", "Song of Solomon 2:1", "Obadiah 1:4", "John 11:35"},
         std::nullopt},
        {{"John 11:35", "Obadiah 1:4"},
         "entry 1 (Obadiah 1:4): out of Bible order: comes after John 11:35 (entry 0)"},
        {{"Jude 1:24-25", "Jude 1:25", "Jude 1:25"}, std::nullopt}, // a range sorts by its first verse
        {{"Jude 1:25", "Jude 1:24-25"},
         "entry 1 (Jude 1:24-25): out of Bible order: comes after Jude 1:25 (entry 0)"},
    };
    for (const Case &c : cases) {
        Json bank = Json::array();
        // The prompts are numbered so that a reference used twice, such as Jude 1:25, does not
        // count as a duplicate question.
        for (std::size_t i = 0; i < c.refs.size(); ++i)
            bank.push_back(makeEntry(c.refs[i], "Question " + std::to_string(i) + "?",
                                     {"Earth", "Sea", "Sky", "Light"}, 0, 0));
        const std::vector<Problem> problems = entryProblems(check(bank));
        SCOPED_TRACE(c.refs.front() + " ...");
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << listing(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << listing(problems);
            EXPECT_EQ(formatProblem(problems[0]), *c.problem);
        }
    }
}

namespace {
// A bank of entries on John 11:35 with the given number of answers at A, B, C, D and of
// easy, medium and hard questions (both adding up to the same total).
Json balancedBank(std::array<int, 4> positions, std::array<int, 3> difficulties) {
    // Positions are filled in blocks, and the difficulties are dealt out in order alongside them.
    // With 5 answers at each letter and difficulties 7, 7 and 6, entries 0-6 are easy, 7-13 medium
    // and 14-19 hard.
    Json bank = Json::array();
    // Runs on across the positions and makes each prompt unique, which is needed because all
    // entries share one reference.
    std::size_t n = 0;
    std::size_t d = 0;
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < positions[std::size_t(p)]; ++k, ++n) {
            // Moves on to the next difficulty with entries left, passing over counts of 0. The
            // equal totals required above keep d inside the array.
            while (difficulties[d] == 0)
                ++d;
            --difficulties[d];
            bank.push_back(makeEntry("John 11:35", "Question " + std::to_string(n) + "?",
                                     {"Jesus", "Peter", "Martha", "Lazarus"}, p, int(d)));
        }
    return bank;
}
} // namespace

TEST(CheckBank, AnswerPositionsStayWithin23To27Percent) {
    struct Case {
        std::array<int, 4> positions;
        std::string flagged; // letters whose share is out of bounds
    };
    // With 100 entries a count is also its percentage. 23 and 27 still pass and 22 and 28 do not,
    // and a letter without any answers is flagged like one with too many.
    const Case cases[] = {
        {{25, 25, 25, 25}, ""}, {{23, 27, 23, 27}, ""},   {{22, 28, 25, 25}, "AB"},
        {{25, 25, 26, 24}, ""}, {{0, 0, 0, 100}, "ABCD"},
    };
    for (const Case &c : cases) {
        // The difficulties 33, 34 and 33 add up to the same 100 and lie within their own bounds.
        const std::vector<std::string> problems =
            bankProblems(check(balancedBank(c.positions, {33, 34, 33})));
        std::string flagged;
        for (char letter : std::string("ABCD"))
            if (anyContains(problems, std::string("answer ") + letter + " holds")) flagged += letter;
        EXPECT_EQ(flagged, c.flagged)
            << c.positions[0] << "/" << c.positions[1] << "/" << c.positions[2] << "/" << c.positions[3];
    }
    EXPECT_TRUE(anyContains(bankProblems(check(balancedBank({22, 28, 25, 25}, {33, 34, 33}))),
                            "answer A holds 22.0 % of the answers (22 of 100), needs 23-27 %"));
}

TEST(CheckBank, EachDifficultyHolds25To40Percent) {
    struct Case {
        std::array<int, 3> difficulties;
        std::string flagged;
    };
    // With 20 entries, one entry is 5 %. So 4, 9 and 7 are 20 %, 45 % and 35 %, which flags easy
    // and medium, and 10, 10 and 0 put all three out of bounds.
    const Case cases[] = {
        {{7, 7, 6}, ""},
        {{5, 8, 7}, ""}, // exactly 25 % and 40 %
        {{4, 9, 7}, "easy medium "},
        {{8, 6, 6}, ""},
        {{10, 10, 0}, "easy medium hard "},
    };
    for (const Case &c : cases) {
        const std::vector<std::string> problems =
            bankProblems(check(balancedBank({5, 5, 5, 5}, c.difficulties)));
        // Names are collected in the order of kDifficulties with a blank after each, hence the
        // trailing blank in the expected texts.
        std::string flagged;
        for (std::string_view d : kDifficulties)
            if (anyContains(problems, std::string(d) + " holds")) flagged += std::string(d) + " ";
        EXPECT_EQ(flagged, c.flagged)
            << c.difficulties[0] << "/" << c.difficulties[1] << "/" << c.difficulties[2];
    }
}

TEST(CheckBank, SizeOfTheBankAndOfEachBook) {
    Limits limits = smallBank();
    // One more than the bank holds. The per-book minimums then separate the cases: Genesis with 3
    // passes, Exodus with 1 fails, and 2 John, a short book, needs only 1 but has 0.
    limits.minQuestions = 13;
    limits.minPerBook = 2;
    limits.minPerShortBook = 1;
    const std::vector<std::string> problems = bankProblems(check(validBank(), limits));
    EXPECT_TRUE(anyContains(problems, "12 questions, at least 13 needed"));
    EXPECT_TRUE(anyContains(problems, "Exodus has 1 question, at least 2 needed"));
    EXPECT_TRUE(anyContains(problems, "Leviticus has 0 questions, at least 2 needed"));
    EXPECT_TRUE(anyContains(problems, "2 John has 0 questions, at least 1 needed"));
    EXPECT_FALSE(anyContains(problems, "Genesis has"));
    EXPECT_FALSE(anyContains(problems, "Obadiah has")); // 1 is enough for a short book
    EXPECT_FALSE(anyContains(problems, "Jude has"));

    // At exactly the minimum the message has to disappear.
    limits.minQuestions = 12;
    EXPECT_FALSE(anyContains(bankProblems(check(validBank(), limits)), "at least 12 needed"));
}

TEST(CheckBank, NotAListOfEntries) {
    // Covers empty input, JSON cut off in the middle, an object and a plain text. The raw text
    // goes straight to checkBank(), since two of these cannot be built as a Json value. The single
    // problem shows that no rules on shares or sizes are reported on top.
    for (const char *text : {"", "[{\"prompt\": ", "{\"questions\": []}", "\"Genesis\""}) {
        const CheckResult r = checkBank(text, kjv(), smallBank());
        ASSERT_EQ(r.problems.size(), 1u) << text << listing(r.problems);
        EXPECT_FALSE(r.problems[0].entry);
        EXPECT_EQ(r.report.questions, 0u);
    }
}

TEST(Support, AnswerWordsMustAllBeInTheVerse) {
    const std::string genesis = textOf("Genesis 1:1");
    // Words are compared whole, without regard to case or order: "The LORD's house" is found
    // although the verse has the two words the other way round. A hyphen is part of the word, so
    // "Abednego" does not match "Abed-nego", and digits do not match a number written out.
    const struct {
        const char *answer;
        std::string verse;
        bool supported;
    } cases[] = {
        {"The heaven", genesis, true},
        {"HEAVEN and Earth", genesis, true},
        {"The heaven and the sea", genesis, false},
        {"The heavens", genesis, false}, // no stemming
        {"He", genesis, false},          // nothing left but small words
        {"", genesis, false},
        {"Forty days", "And it came to pass at the end of forty days,", true},
        {"40 days", "And it came to pass at the end of forty days,", false},
        {"Abed-nego", "Shadrach, Meshach, and Abed-nego, fell down", true},
        {"Abednego", "Shadrach, Meshach, and Abed-nego, fell down", false},
        {"The LORD's house", "I will dwell in the house of the LORD's", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answerSupported(c.answer, c.verse), c.supported) << c.answer;
}

TEST(Support, BankNeedsThreeQuartersSupported) {
    // Three unsupported answers leave 9 of 12, exactly 75 %, which is enough. Four leave 8 of 12,
    // or 66.7 %, and the bank is flagged.
    for (const auto &[unsupported, flagged] : {std::pair{3, false}, std::pair{4, true}}) {
        Json bank = validBank();
        for (int i = 0; i < unsupported; ++i) {
            Json &e = bank[std::size_t(i)];
            // Replaces the right option wherever it stands in this entry. "Zebulun" occurs in no
            // verse of the fixture, so the answer loses its support.
            e["options"][e["correctIndex"].get<std::size_t>()] = "Zebulun " + std::to_string(i);
        }
        const CheckResult r = check(bank);
        EXPECT_EQ(r.report.supported, std::size_t(12 - unsupported));
        EXPECT_EQ(anyContains(bankProblems(r), "support share"), flagged)
            << unsupported << listing(r.problems);
    }
}

TEST(Report, PromptKindsOpeningsAndLayout) {
    // The rows cover the wordings that mark such a prompt, in mixed case, and an ellipsis written
    // as three dots or as one character. The last row shows that "fills in" within a question is
    // not enough.
    const std::pair<const char *, bool> prompts[] = {
        {"Complete the verse: In the beginning God created ...", true},
        {"Finish the saying of Ruth", true},
        {"FILL IN the missing word", true},
        {"Jesus \u2026 (John 11:35)", true},
        {"What did God create?", false},
        {"Which word fills in nothing?", false},
    };
    for (const auto &[prompt, expected] : prompts)
        EXPECT_EQ(isCompleteTheVerse(prompt), expected) << prompt;

    // An opening is the first three words in lower case with blanks squeezed. The prompts of
    // entries 0 and 2 both give "what did god" despite the doubled blank, while entry 9 gives
    // "what did jesus" and counts apart.
    Json bank = validBank();
    bank[0]["prompt"] = "What did God create?";
    bank[2]["prompt"] = "what  did God say?";
    bank[9]["prompt"] = "What did Jesus do?";
    const CheckResult r = check(bank);
    // Checked with ASSERT because the next lines index into the list.
    ASSERT_GE(r.report.topOpenings.size(), 3u);
    EXPECT_EQ(r.report.topOpenings[0], (std::pair<std::string, std::size_t>{"what did god", 2}));
    EXPECT_EQ(r.report.topOpenings[1].second, 1u);

    // The default limits only supply the minimum printed in the first line; formatting judges
    // nothing. One prompt of 12 is 8.3 %, and Leviticus is the first book in Bible order with no
    // question.
    const std::string text = formatReport(r.report, Limits{});
    for (const char *part : {"Questions: 12 (at least 3007; 12 accepted by the game's loader)",
                             "smallest: Leviticus 0", "easy 4 (33.3 %)", "A 3 (25.0 %)",
                             "Support share (correct option's words all in the verse): 100.0 %",
                             "Complete-the-verse prompts: 1 (8.3 %)", "      2  what did god\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}
