// The output views' lenient reading of the game snapshot, on hand-made payloads and on the
// payloads a real host writes.

#include "core/show_state.h"
#include "logic_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace bk {
// Readable failures: every field, as the snapshot encodes it.
inline void PrintTo(const ShowState &s, std::ostream *os) {
    *os << s.encode().dump();
}
} // namespace bk

using namespace bk;
using namespace bk::testing;

namespace {

// One row of the decode table. The expect function edits a default ShowState, so an empty lambda
// means that the payload must decode to the plain defaults.
struct DecodeCase {
    const char *what;
    const char *payload;                     // JSON text, parsed as a reader parses the file
    std::function<void(ShowState &)> expect; // applied to the defaults
};

// The rows cover the field types in turn: texts, lists, integers, booleans and enum names, then
// all of them wrong and all of them right. Integers must keep 64 bits exactly: the tick
// 9007199254740993 is 2^53 + 1, which a double would round to an even neighbour.
const DecodeCase kDecodeCases[] = {
    {"empty object", "{}", [](ShowState &) {}},
    {"not an object", "[1,2,3]", [](ShowState &) {}},
    {"a text", "\"payload\"", [](ShowState &) {}},
    {"null", "null", [](ShowState &) {}},
    {"options missing", R"({"prompt":"Who?"})",
     [](ShowState &s) {
         s.prompt = "Who?";
         // Four empty texts are also the default, so this row shows that a prompt on its own
         // leaves the missing list at its default.
         s.options = QStringList(4, QString());
     }},
    {"options: each element as text", R"({"options":["Élie",2,true,null,2.5]})",
     [](ShowState &s) {
         // Inside the list a null becomes the text "null", unlike a null text field such as
         // prompt, which takes its default.
         s.options = {"Élie", "2", "true", "null", "2.5"};
     }},
    {"options not a list", R"({"options":"A,B,C,D","prizeLevels":{"1":"x"}})", [](ShowState &) {}},
    {"playableLevels as text", R"({"playableLevels":"9"})", [](ShowState &s) { s.playableLevels = 9; }},
    {"playableLevels hexadecimal or fractional", R"({"playableLevels":"0x9","level":2.0,"payout":"1e3"})",
     [](ShowState &) {}},
    {"disabledOptions mixed", R"({"disabledOptions":[1,"2",7,"x"]})",
     [](ShowState &s) {
         // The text "2" counts as the number 2. 7 lies outside the option indexes 0 to 3 and "x"
         // is no number, so both are dropped without spoiling the rest of the list.
         s.disabledOptions = {1, 2};
     }},
    {"disabledOptions duplicates and bounds", R"({"disabledOptions":[3,"3",-1,0,4," 2 ",1.0,[1]]})",
     [](ShowState &s) {
         // Traced in order: 3 is kept, "3" repeats it, -1 and 4 are out of range, 0 is kept, " 2 "
         // is trimmed to 2, and 1.0 and [1] are not integers. The survivors keep the order of
         // their first appearance, hence 3, 0, 2 and not a sorted list.
         s.disabledOptions = {3, 0, 2};
     }},
    {"disabledOptions not a list", R"({"disabledOptions":"1,2"})", [](ShowState &) {}},
    {"guaranteedLevels", R"({"guaranteedLevels":[0,-3,"5",5,10]})",
     [](ShowState &s) {
         // Levels count from 1, so 0 and -3 are dropped. The text "5" supplies the 5, the number 5
         // after it is a duplicate, and 10 stays.
         s.guaranteedLevels = {5, 10};
     }},
    {"selectedIndex null", R"({"selectedIndex":null})", [](ShowState &) {}},
    {"selectedIndex as text", R"({"selectedIndex":"2"})", [](ShowState &s) { s.selectedIndex = 2; }},
    {"selectedIndex as integer", R"({"selectedIndex":0})", [](ShowState &s) { s.selectedIndex = 0; }},
    {"selectedIndex unparsable", R"({"selectedIndex":"x"})", [](ShowState &) {}},
    {"selectedIndex fractional", R"({"selectedIndex":1.5})", [](ShowState &) {}},
    {"uiScreen lower-cased", R"({"uiScreen":"FAILED"})", [](ShowState &s) { s.uiScreen = "failed"; }},
    {"uiScreen empty", R"({"uiScreen":""})", [](ShowState &) {}},
    {"booleans: JSON true only", R"({"isCorrect":true,"showReference":true,"timerEnabled":true,
        "lifeline5050Available":true,"lifelinePhoneAvailable":true,"lifelineAudienceAvailable":true,
        "lifelineSwitchAvailable":true})",
     [](ShowState &s) {
         // All seven flags default to false, so a flag that the decoder fails to read shows up as
         // a difference here. The next row gives the same flags near misses such as "true" and 1,
         // which must stay false.
         s.isCorrect = s.showReference = s.timerEnabled = true;
         s.lifeline5050Available = s.lifelinePhoneAvailable = true;
         s.lifelineAudienceAvailable = s.lifelineSwitchAvailable = true;
     }},
    {"booleans as text or number", R"({"isCorrect":"true","showReference":1,"timerEnabled":"yes",
        "lifeline5050Available":[true],"lifelinePhoneAvailable":{"v":true},"lifelineAudienceAvailable":"TRUE",
        "lifelineSwitchAvailable":null})",
     [](ShowState &) {}},
    {"secondsLeft fractional", R"({"secondsLeft":7.5})", [](ShowState &) {}},
    {"secondsLeft as text", R"({"secondsLeft":" 7 "})", [](ShowState &s) { s.secondsLeft = 7; }},
    {"animTick as text", R"({"animTick":"12","animPhase":"reveal_wrong"})",
     [](ShowState &s) {
         // The integer is taken from its text form, while the phase has to match its name exactly;
         // the row with "Reveal_Correct" further down stays at the default phase.
         s.animTick = 12;
         s.animPhase = AnimPhase::RevealWrong;
     }},
    {"animTick beyond 32 bits", R"({"animTick":9007199254740993})",
     [](ShowState &s) { s.animTick = 9007199254740993; }},
    {"integers out of 64 bits", R"({"animTick":18446744073709551615,"level":"-9223372036854775809"})",
     [](ShowState &) {}},
    {"revealState by exact name", R"({"revealState":"revealed"})",
     [](ShowState &s) { s.revealState = RevealState::Revealed; }},
    {"revealState other spelling", R"({"revealState":"LOCKED"})", [](ShowState &) {}},
    {"animPhase by exact name", R"({"animPhase":"lock"})",
     [](ShowState &s) { s.animPhase = AnimPhase::Lock; }},
    {"animPhase unknown or other spelling", R"({"animPhase":"Reveal_Correct"})", [](ShowState &) {}},
    {"texts take the text form of other values", R"({"prompt":12,"bibleRef":false,"kjvVerseText":["a"],
        "explanation":{"k":1},"finalMessage":-3})",
     [](ShowState &s) {
         // Numbers and booleans become their JSON spelling, and lists and objects become compact
         // JSON without spaces. The following row holds the exceptions: null and empty texts fall
         // back to the default.
         s.prompt = "12";
         s.bibleRef = "false";
         s.kjvVerseText = R"(["a"])";
         s.explanation = R"({"k":1})";
         s.finalMessage = "-3";
     }},
    {"empty or null texts take the default", R"({"animPhase":"","prompt":null,"uiScreen":null})",
     [](ShowState &) {}},
    {"wrong types everywhere", R"({"uiScreen":null,"payout":{},"finalMessage":null,"animPhase":null,
        "animTick":[1],"level":"one","prompt":null,"options":7,"correctIndex":true,"selectedIndex":"none",
        "revealState":{},"isCorrect":"true","showReference":1,"timerEnabled":"on","secondsLeft":"",
        "lifeline5050Available":0,"lifelinePhoneAvailable":"1","lifelineAudienceAvailable":[],
        "lifelineSwitchAvailable":{},"disabledOptions":{"0":1},"prizeLevels":"$100","guaranteedLevels":5,
        "playableLevels":[9],"bibleRef":null,"kjvVerseText":null,"explanation":null})",
     [](ShowState &) {}},
    {"a full snapshot", R"({"ts":1,"seed":77,"round":2,"uiScreen":"success","payout":2000,
        "finalMessage":"You finished the round!","animPhase":"reveal_correct","animTick":6,"level":3,
        "prompt":"Who?","options":["A","B","C","D"],"correctIndex":2,"selectedIndex":2,"revealState":"revealed",
        "wrongRevealed":false,"isCorrect":true,"showReference":true,"gameEnded":true,"endReason":"success",
        "timerEnabled":false,"secondsLeft":0,"secondsPerQuestion":60,"lifeline5050Available":false,
        "lifelinePhoneAvailable":true,"lifelineAudienceAvailable":false,"lifelineSwitchAvailable":true,
        "disabledOptions":[0,3],"prizeLevels":["₦100","₦200","₦2,000"],"guaranteedLevels":[2],
        "playableLevels":3,"bibleRef":"Genesis 1:1","kjvVerseText":"In the beginning…",
        "explanation":"Moïse.","mode":"auto"})",
     [](ShowState &s) {
         // Fields whose payload value equals the default, such as secondsLeft 0 and timerEnabled
         // false, are not repeated in this list.
         s.ts = 1;
         s.seed = 77;
         s.round = 2;
         s.gameEnded = true;
         s.endReason = "success";
         s.secondsPerQuestion = 60;
         s.uiScreen = "success";
         s.payout = 2000;
         s.finalMessage = "You finished the round!";
         s.animPhase = AnimPhase::RevealCorrect;
         s.animTick = 6;
         s.level = 3;
         s.prompt = "Who?";
         s.options = {"A", "B", "C", "D"};
         s.correctIndex = 2;
         s.selectedIndex = 2;
         s.revealState = RevealState::Revealed;
         s.isCorrect = s.showReference = true;
         s.lifelinePhoneAvailable = s.lifelineSwitchAvailable = true;
         s.disabledOptions = {0, 3};
         s.prizeLevels = {"₦100", "₦200", "₦2,000"};
         s.guaranteedLevels = {2};
         s.playableLevels = 3;
         s.bibleRef = "Genesis 1:1";
         s.kjvVerseText = "In the beginning…";
         s.explanation = "Moïse.";
     }},
};

} // namespace

// Whole states are compared, so a row also fails when decoding disturbs a field that the row does
// not mention.
TEST(ShowState, DecodesLeniently) {
    for (const DecodeCase &c : kDecodeCases) {
        const Json payload = Json::parse(c.payload);
        // Expected values start from a default-constructed state, whereas the defaults test below
        // pins what decode() makes of an empty object. The "empty object" row ties the two
        // together.
        ShowState expected;
        c.expect(expected);
        EXPECT_EQ(ShowState::decode(payload), expected) << c.what;
    }
}

TEST(ShowState, DefaultsAreThoseOfAnEmptyPayload) {
    // The table above starts from these: pin every one of them.
    const ShowState s = ShowState::decode(Json::object());
    EXPECT_EQ(s.uiScreen, "game");
    EXPECT_EQ(s.payout, 0);
    EXPECT_EQ(s.finalMessage, "");
    EXPECT_EQ(s.animPhase, AnimPhase::Idle);
    EXPECT_EQ(s.animTick, 0);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.prompt, "");
    EXPECT_EQ(s.options, QStringList(4, QString()));
    EXPECT_EQ(s.correctIndex, 0);
    // The selection is optional: no choice is an empty value, which stays distinct from index 0,
    // the first answer.
    EXPECT_FALSE(s.selectedIndex);
    EXPECT_EQ(s.revealState, RevealState::Idle);
    EXPECT_FALSE(s.isCorrect || s.showReference || s.timerEnabled);
    EXPECT_FALSE(s.lifeline5050Available || s.lifelinePhoneAvailable || s.lifelineAudienceAvailable ||
                 s.lifelineSwitchAvailable);
    EXPECT_EQ(s.secondsLeft, 0);
    EXPECT_TRUE(s.disabledOptions.isEmpty());
    EXPECT_TRUE(s.prizeLevels.isEmpty());
    EXPECT_TRUE(s.guaranteedLevels.isEmpty());
    // Rows that give an unreadable playableLevels, such as "0x9" or [9], therefore expect 15 and
    // not 0.
    EXPECT_EQ(s.playableLevels, 15);
    EXPECT_EQ(s.bibleRef, "");
    EXPECT_EQ(s.kjvVerseText, "");
    EXPECT_EQ(s.explanation, "");
}

TEST(ShowState, AsIntAsStrAndRevealFromString) {
    // The fallback 99 appears in none of the inputs, so a result of 99 proves that the value was
    // refused. Accepted are integers and decimal texts with surrounding blanks and one sign.
    // Floats are refused even when whole, as with 7.0, and so is 18446744073709551615, which is
    // 2^64 - 1 and does not fit a signed 64-bit integer.
    const std::pair<Json, int64_t> ints[] = {
        {Json(-7), -7},
        {Json::parse("7"), 7}, // parsed positive integers are unsigned in the reader's JSON
        {Json("7"), 7},
        {Json(" +7\n"), 7},
        {Json("-9223372036854775808"), INT64_MIN},
        {Json(7.5), 99},
        {Json(7.0), 99},
        {Json("7.0"), 99},
        {Json("0x10"), 99},
        {Json("1-2"), 99},
        {Json("--1"), 99},
        {Json(""), 99},
        {Json(true), 99},
        {Json(nullptr), 99},
        {Json::array({7}), 99},
        {Json::parse("18446744073709551615"), 99},
    };
    for (const auto &[value, expected] : ints)
        EXPECT_EQ(asInt(&value, 99), expected) << value.dump();
    // A null pointer stands for an absent value and takes the fallback, just as a JSON null does.
    EXPECT_EQ(asInt(nullptr, 99), 99);

    // Only null and the empty text take the fallback "fb". A single blank is kept as it is, so
    // texts are not trimmed, and 20.0 keeps its ".0" because the JSON spelling is used.
    const std::pair<Json, QString> texts[] = {
        {Json("Ésaïe"), "Ésaïe"}, {Json(""), "fb"},       {Json(nullptr), "fb"},
        {Json(0), "0"},           {Json(false), "false"}, {Json(2.5), "2.5"},
        {Json(20.0), "20.0"},     {Json::array(), "[]"},  {Json(" "), " "},
    };
    for (const auto &[value, expected] : texts)
        EXPECT_EQ(asStr(&value, "fb"), expected) << value.dump();
    EXPECT_EQ(asStr(nullptr, "fb"), "fb");
    EXPECT_EQ(asStr(nullptr, QString()), "");

    // Names must match in case and spacing. Anything else, including the prefix "reveal", reads as
    // Idle and not as an error.
    const std::pair<QString, RevealState> reveals[] = {
        {"idle", RevealState::Idle},   {"locked", RevealState::Locked}, {"revealed", RevealState::Revealed},
        {"Locked", RevealState::Idle}, {" locked", RevealState::Idle},  {"", RevealState::Idle},
        {"reveal", RevealState::Idle},
    };
    for (const auto &[text, state] : reveals)
        EXPECT_EQ(revealFromString(text), state) << text.toStdString();
}

namespace {

// Questions with texts outside ASCII, verse and explanation filled in.
QList<Question> richQuestions() {
    QList<Question> qs = makeQuestions(40);
    for (Question &q : qs) {
        // The dash, the accents, the guillemets and the Chinese characters take two or three bytes
        // each in UTF-8, so a wrong encoding on the way through the file changes the text.
        q.prompt += QStringLiteral(" — who wrote « Ésaïe »? 創世記");
        q.options[1] = QStringLiteral("Moïse ") + q.options[1];
        q.kjvVerseText =
            QStringLiteral("In the beginning God created the heaven and the earth. “Let there be light”");
        // Quotes and a backslash have to be escaped in JSON, so this text checks that writing and
        // reading undo each other.
        q.explanation = QStringLiteral("See the verse: \"light\" \\ first day.");
    }
    return qs;
}

// What an output window should show for the host's state at this moment.
ShowState hostView(const LogicHarness &h) {
    // The expectation is assembled from the logic's separate getters and not from showState(),
    // which gives the checkpoints a second, independent account to compare with. The ts field is
    // left at its default.
    const GameScreenLogic &l = *h.logic;
    ShowState s;
    s.uiScreen = l.gameEnded() ? l.endReason() : QStringLiteral("game");
    // Payouts come from the amounts that the navigator was given when the result screen opened.
    // last() needs a non-empty list, so this view may be taken only after that screen has opened.
    if (l.gameEnded() && l.endReason() == "success") {
        s.payout = h.navigator->successAmounts.last();
        s.finalMessage = QStringLiteral("You finished the round!");
    } else if (l.gameEnded() && l.endReason() == "failed") {
        s.payout = h.navigator->failedAmounts.last();
        // The message follows the amount: a failed game with a payout above 0 gets the first text,
        // one with 0 gets the second.
        s.finalMessage = s.payout > 0 ? QStringLiteral("Safe haven protected.")
                                      : QStringLiteral("No safe haven reached yet.");
    }
    s.seed = h.seed;
    s.round = l.data().roundNumber;
    s.wrongRevealed = l.wrongRevealed();
    s.gameEnded = l.gameEnded();
    s.endReason = l.endReason();
    s.secondsPerQuestion = l.secondsPerQuestion();
    s.mode = l.data().effectiveModeName();
    s.animPhase = l.animPhase();
    s.animTick = l.animTick();
    s.level = l.level();
    s.prompt = l.prompt();
    s.options = l.options();
    s.correctIndex = l.correctIndex();
    // The logic reports no selection as a negative index, while the snapshot leaves the optional
    // empty. Copying -1 across would make the two states differ.
    if (l.selectedIndex() >= 0) s.selectedIndex = l.selectedIndex();
    s.revealState = h.game().revealState();
    s.isCorrect = l.isCorrect();
    // The reference is expected exactly while the answer is revealed, so it is derived from the
    // reveal state and not read from a getter.
    s.showReference = s.revealState == RevealState::Revealed;
    s.timerEnabled = l.timerEnabled();
    s.secondsLeft = l.secondsLeft();
    s.lifeline5050Available = l.lifeline5050Available();
    s.lifelinePhoneAvailable = l.lifelinePhoneAvailable();
    s.lifelineAudienceAvailable = l.lifelineAudienceAvailable();
    s.lifelineSwitchAvailable = l.lifelineSwitchAvailable();
    s.disabledOptions.clear();
    for (int i : l.disabledOptions())
        s.disabledOptions << i;
    s.prizeLevels = l.prizeLevelLabels();
    // The logic hands this list out as QVariants, so the numbers are unpacked one by one into the
    // snapshot's integer list.
    for (const QVariant &v : l.guaranteedLevelsList())
        s.guaranteedLevels << v.toLongLong();
    s.playableLevels = l.playableLevels();
    s.bibleRef = l.bibleRef();
    s.kjvVerseText = l.kjvVerseText();
    s.explanation = l.explanation();
    return s;
}

} // namespace

TEST(ShowState, AnOutputWindowDecodesWhatTheHostShows) {
    LogicHarness h;
    h.assets.write(richQuestions());
    // The naira sign lies outside ASCII, so the prize labels exercise the encoding along with the
    // question texts.
    h.storeSettings(AppSettings::defaults().copyWith(
        3, true, 60, {}, {}, CurrencySettings().copyWith("NGN", QStringLiteral("₦"))));
    h.dialogs->autoClose = true;
    GameScreenLogic &l = h.start();
    ASSERT_TRUE(l.hasGame());
    // The output window's own view of the files: same folder, another bus object.
    const SyncBus reader(h.documents.path());

    // Lets the host settle, then reads the published file as an output window does and compares it
    // with hostView() and with showState(). The ASSERT macros return from this lambda and not from
    // the test, so later steps still run after a failed checkpoint.
    auto checkpoint = [&](const char *what) {
        // Let every sound, cue and pending publication of the action run out.
        h.advance(4000);
        // Waits at most another 100 x 10 = 1000 ms of fake time. A publication that stays pending
        // then fails the assertion below instead of looping for ever.
        for (int i = 0; i < 100 && l.isPublicationPending(); ++i)
            h.advance(10);
        ASSERT_FALSE(l.isPublicationPending()) << what;
        ASSERT_EQ(reader.findLatestSeed(), h.seed) << what;
        const std::optional<Json> payload = reader.read(h.seed);
        ASSERT_TRUE(payload) << what;
        ShowState shown = ShowState::decode(*payload);
        EXPECT_EQ(shown.ts, h.writtenAt()) << what;
        // The write time is compared on its own first and then cleared, because the two states it
        // is compared with next carry no write time.
        shown.ts = 0;
        EXPECT_EQ(shown, hostView(h)) << what;
        EXPECT_EQ(shown, l.showState()) << what << ": the picture of the host is what the windows decode";
    };

    checkpoint("new game");
    EXPECT_TRUE(l.prizeLevelLabels().join("").contains(QStringLiteral("₦")))
        << "the ladder carries the symbol";
    // The 50:50 comes before the selection, so the published state is checked once with two
    // options disabled and nothing chosen.
    l.use5050();
    checkpoint("after 50:50");
    EXPECT_EQ(l.disabledOptions().size(), 2);
    const int right = l.correctIndex();
    l.handleSelect(right);
    checkpoint("selected");
    l.handleLock();
    checkpoint("locked");
    EXPECT_EQ(h.game().revealState(), RevealState::Locked);
    l.handleFinal();
    checkpoint("revealed right");
    EXPECT_TRUE(l.isCorrect());
    l.handleNext();
    checkpoint("next level");
    EXPECT_EQ(l.level(), 2);
    // Levels 2 and 3 are played without checkpoints of their own. The 4000 ms between
    // handleFinal() and handleNext() let the reveal run out, which checkpoint() did for level 1.
    // The handleNext() of level 3 ends the game with success.
    for (int level = 2; level <= 3; ++level) {
        l.handleSelect(l.correctIndex());
        l.handleLock();
        l.handleFinal();
        h.advance(4000);
        l.handleNext();
    }
    checkpoint("won, result screen open");
    ASSERT_TRUE(l.gameEnded());
    // One recorded amount shows that the result screen opened once, and it is the amount that
    // hostView() took as the payout.
    EXPECT_EQ(h.navigator->successAmounts.size(), 1);

    // Lost on the replay: the failed screen's amount is what the outputs show.
    h.navigator->answerEnd(EndAction::ReplayLast);
    checkpoint("last question replayed");
    EXPECT_FALSE(l.gameEnded());
    // Picks the option after the right one, wrapping round: a right answer at 3 gives (3 + 1) % 4
    // = 0. The choice is wrong whatever the question's correct index.
    l.handleSelect((l.correctIndex() + 1) % 4);
    l.handleLock();
    l.handleFinal();
    checkpoint("lost, result screen open");
    ASSERT_TRUE(l.gameEnded());
    EXPECT_EQ(l.endReason(), "failed");
}
