// The host's key table: which key press asks for which intent, with the modifiers, auto-repeat
// and the keypad with Num Lock on and off.

#include "game_screen/host_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace bk {
namespace {

using HostKeyIntent = std::optional<HostIntent>;

// Checks the way from a key press to the host's intent. Each KeyCase row holds the four inputs of
// hostKeyIntent and the expected result, and the parameterised test runs once per row. Separate
// tests cover the keypad, where the scan code decides, and HostKeys, which gives the same answer
// as a plain int. The last part sends real key events to a KeyTarget while a KeyRepeatGuard
// watches it, and compares which presses got through.
struct KeyCase {
    const char *what;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    bool autoRepeat;
    HostKeyIntent expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's namespace.
// Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const KeyCase &c, std::ostream *os) {
    *os << c.what;
}

// An empty optional stands for "this press asks for nothing", which differs from every real intent
// in a comparison.
const HostKeyIntent none{};
// Counts from 0, so the key 1 pairs with option(0) and the key 4 with option(3).
HostKeyIntent option(int i) {
    return selectIntentFor(i);
}
// at() throws on a name that is not in the map, so a misspelt name in a table row cannot pass for
// an unbound key. The map is built on the first call, whenever GoogleTest evaluates the rows.
HostKeyIntent named(const char *name) {
    static const std::map<std::string, HostIntent> intents = {
        {"lock", HostIntent::Lock},         {"final", HostIntent::Reveal},
        {"next", HostIntent::Next},         {"end", HostIntent::End},
        {"restart", HostIntent::Restart},   {"mute", HostIntent::Mute},
        {"5050", HostIntent::FiftyFifty},   {"phone", HostIntent::Phone},
        {"audience", HostIntent::Audience}, {"switch", HostIntent::Switch}};
    return intents.at(name);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

class HostKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HostKeyTable, MapsTheKeyPress) {
    const KeyCase &c = GetParam();
    EXPECT_EQ(hostKeyIntent(c.key, c.modifiers, c.scanCode, c.autoRepeat), c.expected) << c.what;
}

// Rows that expect none for a modifier or a held key mostly reuse a key that is bound when pressed
// plainly, so the modifier or the repeat flag alone makes the difference. The keypad 3 row passes
// scan code 0: with Num Lock on the digit's key code is enough. Shift with keypad 1 arrives as End
// and must stay unbound although 87 is that key's scan code on X11.
INSTANTIATE_TEST_SUITE_P(
    Keys, HostKeyTable,
    ::testing::Values(KeyCase{"1", Qt::Key_1, kNone, 10, false, option(0)},
                      KeyCase{"2", Qt::Key_2, kNone, 11, false, option(1)},
                      KeyCase{"3", Qt::Key_3, kNone, 12, false, option(2)},
                      KeyCase{"4", Qt::Key_4, kNone, 13, false, option(3)},
                      KeyCase{"5 is not bound", Qt::Key_5, kNone, 14, false, none},
                      KeyCase{"0 is not bound", Qt::Key_0, kNone, 19, false, none},
                      KeyCase{"keypad 3, Num Lock on", Qt::Key_3, kKeypad, 0, false, option(2)},
                      KeyCase{"Enter", Qt::Key_Return, kNone, 36, false, named("lock")},
                      KeyCase{"keypad Enter is not bound", Qt::Key_Enter, kKeypad, 104, false, none},
                      KeyCase{"L", Qt::Key_L, kNone, 46, false, named("lock")},
                      KeyCase{"Space", Qt::Key_Space, kNone, 65, false, named("final")},
                      KeyCase{"F", Qt::Key_F, kNone, 41, false, named("final")},
                      KeyCase{"N", Qt::Key_N, kNone, 57, false, named("next")},
                      KeyCase{"E", Qt::Key_E, kNone, 26, false, named("end")},
                      KeyCase{"Escape", Qt::Key_Escape, kNone, 9, false, named("end")},
                      KeyCase{"R", Qt::Key_R, kNone, 27, false, named("restart")},
                      KeyCase{"M", Qt::Key_M, kNone, 58, false, named("mute")},
                      KeyCase{"X", Qt::Key_X, kNone, 53, false, named("5050")},
                      KeyCase{"P", Qt::Key_P, kNone, 33, false, named("phone")},
                      KeyCase{"A", Qt::Key_A, kNone, 38, false, named("audience")},
                      KeyCase{"S", Qt::Key_S, kNone, 39, false, named("switch")},
                      KeyCase{"B is not bound", Qt::Key_B, kNone, 56, false, none},
                      KeyCase{"Tab is not bound", Qt::Key_Tab, kNone, 23, false, none},
                      KeyCase{"Shift+L", Qt::Key_L, Qt::ShiftModifier, 46, false, none},
                      KeyCase{"Ctrl+R", Qt::Key_R, Qt::ControlModifier, 27, false, none},
                      KeyCase{"Alt+E", Qt::Key_E, Qt::AltModifier, 26, false, none},
                      KeyCase{"Meta+S", Qt::Key_S, Qt::MetaModifier, 39, false, none},
                      KeyCase{"Ctrl+1", Qt::Key_1, Qt::ControlModifier, 10, false, none},
                      KeyCase{"Shift+keypad 1", Qt::Key_End, Qt::ShiftModifier | kKeypad, 87, false, none},
                      KeyCase{"held L repeats", Qt::Key_L, kNone, 46, true, none},
                      KeyCase{"held 2 repeats", Qt::Key_2, kNone, 11, true, none},
                      KeyCase{"held Escape repeats", Qt::Key_Escape, kNone, 9, true, none},
                      KeyCase{"GroupSwitch does not count", Qt::Key_N, Qt::GroupSwitchModifier, 57, false,
                              named("next")}));

// With Num Lock off the keypad's digits arrive as navigation keys; only their scan codes tell
// them from the navigation block.
TEST(HostKeyKeypad, DigitsWithNumLockOffAreMatchedByScanCode) {
    // Asks the code under test for the platform's own scan codes, in the order of the digits 1 to
    // 4, so the loop holds on more than one platform.
    const std::array<quint32, 4> codes = keypadDigitScanCodes();
    // What the keypad's 1, 2, 3 and 4 send with Num Lock off; the order must match the scan codes
    // above.
    const int navigation[4] = {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left};
    for (int i = 0; i < 4; ++i) {
        if (codes[size_t(i)] == 0) continue; // a keypad without Num Lock
        EXPECT_EQ(hostKeyIntent(navigation[i], kKeypad, codes[size_t(i)], false), option(i)) << i;
        // The same physical key with Num Lock on. Adding i works because Qt's key codes for the
        // digits are consecutive.
        EXPECT_EQ(hostKeyIntent(Qt::Key_1 + i, kKeypad, codes[size_t(i)], false), option(i)) << i;
        EXPECT_EQ(hostKeyIntent(navigation[i], kKeypad, codes[size_t(i)], true), none) << i;
    }
}

#if defined(Q_OS_LINUX)
// Pins the X11 numbers themselves, which the loop above takes as given. Down with the keypad flag
// gives option(1) at scan code 88 but nothing at 116, so neither the key code nor the flag may
// decide alone.
TEST(HostKeyKeypad, X11ScanCodes) {
    EXPECT_EQ(hostKeyIntent(Qt::Key_End, kKeypad, 87, false), option(0));
    EXPECT_EQ(hostKeyIntent(Qt::Key_Down, kKeypad, 88, false), option(1));
    EXPECT_EQ(hostKeyIntent(Qt::Key_PageDown, kKeypad, 89, false), option(2));
    EXPECT_EQ(hostKeyIntent(Qt::Key_Left, kKeypad, 83, false), option(3));
    // The navigation block's own keys do nothing, also when a platform flags them as keypad keys.
    EXPECT_EQ(hostKeyIntent(Qt::Key_End, kNone, 115, false), none);
    EXPECT_EQ(hostKeyIntent(Qt::Key_Down, kKeypad, 116, false), none);
    EXPECT_EQ(hostKeyIntent(Qt::Key_PageDown, kNone, 117, false), none);
    EXPECT_EQ(hostKeyIntent(Qt::Key_Left, kNone, 113, false), none);
    // Other keypad keys with Num Lock off.
    EXPECT_EQ(hostKeyIntent(Qt::Key_Clear, kKeypad, 84, false), none); // keypad 5
    EXPECT_EQ(hostKeyIntent(Qt::Key_Home, kKeypad, 79, false), none);  // keypad 7
}
#endif

TEST(HostKeysForViews, GivesTheIntentOrMinusOne) {
    HostKeys keys;
    EXPECT_EQ(keys.intent(Qt::Key_3, 0, 0, false), int(HostIntent::SelectC));
    EXPECT_EQ(keys.intent(Qt::Key_X, 0, 0, false), int(HostIntent::FiftyFifty));
    // An int has no empty state, so -1 takes the place of the empty optional. X gave an intent one
    // line earlier; with Shift it must not.
    EXPECT_EQ(keys.intent(Qt::Key_X, Qt::ShiftModifier, 0, false), -1);
    EXPECT_EQ(keys.intent(Qt::Key_Z, 0, 0, false), -1);
}

// Counts the key presses that reach it.
class KeyTarget : public QObject {
public:
    QList<bool> presses; // isAutoRepeat of each press received
    bool event(QEvent *e) override {
        if (e->type() == QEvent::KeyPress) presses << static_cast<QKeyEvent *>(e)->isAutoRepeat();
        return QObject::event(e);
    }
};

// sendEvent delivers before it returns, so the target's list is up to date after each call and the
// event can live on the stack. The timestamp is set separately because the event's constructor
// does not take one.
void send(QObject *target, QEvent::Type type, int key, quint32 scanCode, quint64 time,
          bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, QString(), autoRepeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(target, &event);
}

TEST(KeyRepeatGuard, DropsAPressThatRepeatsTheReleaseOfTheSameKey) {
    KeyTarget target;
    // Held by pointer so that the test can destroy the guard half way and see that its effect ends
    // with it.
    auto guard = std::make_unique<KeyRepeatGuard>();
    guard->setTarget(&target);
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 1000);
    // Held: the X server's repeat, once unrecognised (release and press at the same time) ...
    send(&target, QEvent::KeyRelease, Qt::Key_L, 46, 1660);
    // Same key, scan code and time as the release before it, yet not flagged as a repeat: this is
    // the press that must be dropped.
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 1660);
    // ... and once recognised.
    send(&target, QEvent::KeyRelease, Qt::Key_L, 46, 1700, true);
    // Already flagged as a repeat, so it passes; the key table turns it away later by that flag.
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 1700, true);
    send(&target, QEvent::KeyRelease, Qt::Key_L, 46, 1720);
    // Three presses were sent and two arrive: the first at 1000 and the flagged one at 1700.
    EXPECT_EQ(target.presses, (QList<bool>{false, true}));

    target.presses.clear();
    // One millisecond after the release at 1720 is enough to count as a new press.
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 1721); // pressed again: a new press
    send(&target, QEvent::KeyRelease, Qt::Key_N, 57, 1800);
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 1800); // another key's release
    send(&target, QEvent::KeyRelease, Qt::Key_L, 46, 0);
    // Equal times of 0 mean that no time is known, so they are no proof of a repeat.
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 0); // events without a time
    send(&target, QEvent::KeyRelease, Qt::Key_L, 0, 1900);
    send(&target, QEvent::KeyPress, Qt::Key_L, 0, 1900); // or without a scan code
    EXPECT_EQ(target.presses, (QList<bool>{false, false, false, false}));

    guard.reset(); // no longer watching
    target.presses.clear();
    send(&target, QEvent::KeyRelease, Qt::Key_L, 46, 2000);
    send(&target, QEvent::KeyPress, Qt::Key_L, 46, 2000);
    // The same release and press pair as at 1660, but now it arrives.
    EXPECT_EQ(target.presses, (QList<bool>{false}));
}

} // namespace
} // namespace bk
