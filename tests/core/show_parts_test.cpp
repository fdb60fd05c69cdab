// The parts of the show that views redraw on their own, and the one rule of the answers' looks.

#include "core/answer_look.h"
#include "core/show_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace bk;

namespace {

// Builds the expected result with one flag set, so comparing against it also proves that no other
// part was reported as changed.
ShowChanges only(bool ShowChanges::*part) {
    ShowChanges c;
    c.*part = true;
    return c;
}

// One key of the encoded state with the part it belongs to. The part is a pointer to member, so
// the table can name a flag without holding a ShowChanges.
struct KeyCase {
    const char *key;
    Json value; // differs from the default once decoded
    bool ShowChanges::*part;
};

} // namespace

// Each case encodes the default state, replaces a single key and decodes the result, so any
// reported change comes from that key. A value equal to the default would make the case fail,
// because nothing would differ.
TEST(ShowChanges, EveryValueBelongsToExactlyOnePart) {
    const QList<KeyCase> cases = {
        {"seed", 7, &ShowChanges::game},
        {"round", 2, &ShowChanges::game},
        {"uiScreen", "failed", &ShowChanges::game},
        {"payout", 500, &ShowChanges::game},
        {"finalMessage", "Bye", &ShowChanges::game},
        {"gameEnded", true, &ShowChanges::game},
        {"endReason", "failed", &ShowChanges::game},
        {"mode", "manual", &ShowChanges::game},
        {"level", 4, &ShowChanges::question},
        {"prompt", "Who?", &ShowChanges::question},
        {"options", Json::array({"a", "b", "c", "d"}), &ShowChanges::question},
        {"bibleRef", "John 3:16", &ShowChanges::question},
        {"kjvVerseText", "For God", &ShowChanges::question},
        {"explanation", "Because", &ShowChanges::question},
        {"selectedIndex", 2, &ShowChanges::answers},
        {"revealState", "locked", &ShowChanges::answers},
        {"correctIndex", 3, &ShowChanges::answers},
        {"wrongRevealed", true, &ShowChanges::answers},
        {"isCorrect", true, &ShowChanges::answers},
        {"showReference", true, &ShowChanges::answers},
        {"disabledOptions", Json::array({0, 2}), &ShowChanges::answers},
        {"timerEnabled", true, &ShowChanges::timer},
        {"secondsLeft", 29, &ShowChanges::timer},
        {"secondsPerQuestion", 30, &ShowChanges::timer},
        {"prizeLevels", Json::array({"$1"}), &ShowChanges::ladder},
        {"guaranteedLevels", Json::array({5}), &ShowChanges::ladder},
        {"playableLevels", 10, &ShowChanges::ladder},
        {"lifeline5050Available", true, &ShowChanges::lifelines},
        {"lifelinePhoneAvailable", true, &ShowChanges::lifelines},
        {"lifelineAudienceAvailable", true, &ShowChanges::lifelines},
        {"lifelineSwitchAvailable", true, &ShowChanges::lifelines},
        {"animPhase", "lock", &ShowChanges::animation},
        {"animTick", 1, &ShowChanges::animation},
    };
    const ShowState base;
    std::set<std::string> covered;
    for (const KeyCase &c : cases) {
        Json payload = base.encode();
        payload[c.key] = c.value;
        const ShowState changed = ShowState::decode(payload);
        EXPECT_EQ(showChanges(base, changed), only(c.part)) << c.key;
        // The comparison must not depend on direction: going back to the default, as when a
        // selection is cleared, has to redraw the same part.
        EXPECT_EQ(showChanges(changed, base), only(c.part)) << c.key << " back";
        covered.insert(c.key);
    }
    // A value added to the picture must be given its part here.
    const Json keys = base.encode();
    // Walks the keys that encode really writes, so a key without a row in the table fails here
    // even though the loop above passed. The time stamp is exempt, as it belongs to no part.
    for (const auto &[key, value] : keys.items())
        if (key != "ts") EXPECT_TRUE(covered.count(key)) << key << " belongs to no part";

    ShowState later = base;
    later.ts = 123456;
    EXPECT_FALSE(showChanges(base, later).any()) << "a new time stamp alone changes nothing";
}

// Runs every case against both palettes. The expectations name theme slots rather than colour
// values, so a palette can be retuned without touching the table, but moving an answer to another
// slot fails.
TEST(AnswerLook, TheColoursOfEveryStateInBothPalettes) {
    struct Case {
        const char *name;
        RevealState reveal;
        std::optional<int64_t> selected;
        const char *looks[4]; // fill/label by slot name; "white" is literal white
    };
    // The correct answer is B in every case. Locking looks the same as choosing, and a reveal
    // turns B green whatever was selected. Only a selected wrong answer turns red, as C does in
    // "revealed wrong"; the remaining answers keep the plain panel.
    const QList<Case> cases = {
        {"nothing chosen", RevealState::Idle, {}, {"panel/text", "panel/text", "panel/text", "panel/text"}},
        {"C chosen", RevealState::Idle, 2, {"panel/text", "panel/text", "gold/onPrimary", "panel/text"}},
        {"locked on C", RevealState::Locked, 2, {"panel/text", "panel/text", "gold/onPrimary", "panel/text"}},
        {"revealed right",
         RevealState::Revealed,
         1,
         {"panel/text", "green/white", "panel/text", "panel/text"}},
        {"revealed wrong",
         RevealState::Revealed,
         2,
         {"panel/text", "green/white", "red/white", "panel/text"}},
        {"revealed, nothing chosen",
         RevealState::Revealed,
         {},
         {"panel/text", "green/white", "panel/text", "panel/text"}},
    };
    for (const BkTheme &palette : {BkTheme::dark(), BkTheme::light()}) {
        // Reads a colour from the palette by property name through Qt's meta-object. White is
        // handled first because it is a fixed colour and no theme slot. A misspelt slot has no
        // property and yields an invalid QColor, which equals none of the real colours.
        const auto slot = [&](const QString &name) {
            if (name == "white") return QColor(Qt::white);
            const int at = BkTheme::staticMetaObject.indexOfProperty(name.toLatin1());
            return BkTheme::staticMetaObject.property(at).readOnGadget(&palette).value<QColor>();
        };
        for (const Case &c : cases) {
            ShowState s;
            s.options = {"Moses", "Noah", "Abraham", "David"};
            s.correctIndex = 1;
            s.revealState = c.reveal;
            s.selectedIndex = c.selected;
            const QList<AnswerLook> looks = answerLooks(s, palette);
            ASSERT_EQ(looks.size(), 4);
            for (int i = 0; i < 4; ++i) {
                // "green/white" splits into the fill slot "green" and the label colour "white".
                const QStringList want = QString(c.looks[i]).split('/');
                const std::string where =
                    std::string(c.name) + (palette.isLight ? " light " : " dark ") + char('A' + i);
                EXPECT_EQ(looks[i].fill, slot(want[0])) << where;
                EXPECT_EQ(looks[i].labelColor, slot(want[1])) << where;
                // An empty optional equals no index, so with nothing chosen all four answers must
                // come back unselected.
                EXPECT_EQ(looks[i].selected, c.selected == i) << where;
                EXPECT_EQ(looks[i].letter, QString(QChar('A' + i)));
                EXPECT_EQ(looks[i].text, s.options[i]);
            }
        }
    }
}

// Incomplete or surplus input must still give four looks. There is one text for four places, and
// the flash for index 7 has no answer to land on and is dropped. Index 3 is both removed and
// flashing, which shows that one does not suppress the other.
TEST(AnswerLook, RemovedOptionsGlowsAndMissingTexts) {
    ShowState s;
    s.options = {"only one"};
    s.disabledOptions = {0, 3};
    const QList<AnswerLook> looks = answerLooks(
        s, BkTheme::dark(), {{1, FlashKind::Lock}, {3, FlashKind::Wrong}, {7, FlashKind::Correct}});
    ASSERT_EQ(looks.size(), 4);
    EXPECT_EQ(looks[0].text, "only one");
    EXPECT_EQ(looks[2].text, "") << "a missing option is an empty text";
    QList<bool> removed;
    QList<FlashKind> flashes;
    for (const AnswerLook &look : looks)
        removed << look.removed, flashes << look.flashKind;
    EXPECT_EQ(removed, QList<bool>({true, false, false, true}));
    EXPECT_EQ(flashes,
              QList<FlashKind>({FlashKind::None, FlashKind::Lock, FlashKind::None, FlashKind::Wrong}));
}

// Flashes reuse the gold, green and red of the same palette, so a glow matches the fill that
// answerLooks gives a chosen, right or wrong answer.
TEST(AnswerLook, FlashColours) {
    for (const BkTheme &p : {BkTheme::dark(), BkTheme::light()}) {
        EXPECT_EQ(p.flashColor(FlashKind::Lock), p.gold);
        EXPECT_EQ(p.flashColor(FlashKind::Correct), p.green);
        EXPECT_EQ(p.flashColor(FlashKind::Wrong), p.red);
    }
}

// A finished request carries the views' answer as a number; anything else is no answer, so a
// dialog closed without one never reads as its first choice.
TEST(ScreenAnswer, OnlyAKnownAnswerCounts) {
    // Zero is a real answer, Computer, and QVariant::toInt gives zero for an empty variant and for
    // a word alike. Those rows therefore fail if the result is converted without checking its
    // type. The last rows test the range, one step past ReplayLast and one below zero.
    const struct {
        const char *name;
        QVariant result;
        std::optional<ScreenAnswer> expected;
    } cases[] = {
        {"nothing", QVariant(), std::nullopt},
        {"retry", QVariant(int(ScreenAnswer::Retry)), ScreenAnswer::Retry},
        {"the first value", QVariant(0), ScreenAnswer::Computer},
        {"the last value", QVariant(int(ScreenAnswer::ReplayLast)), ScreenAnswer::ReplayLast},
        {"a word", QVariant(QStringLiteral("retry")), std::nullopt},
        {"past the end", QVariant(int(ScreenAnswer::ReplayLast) + 1), std::nullopt},
        {"negative", QVariant(-1), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screenAnswerOf(c.result), c.expected);
    }
}
