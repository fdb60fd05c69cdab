import QtQuick
import QtQuick.Controls.Basic
import QtTest
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The host keyboard around a view: keys reach the logic's intents, clicks and focus moves bring
// the focus back, and nothing reaches the game while the keyboard is not active.
Item {
    id: root
    width: 800
    height: 600

    // Stands in for the game screen's logic: records the intents it is asked for.
    QtObject {
        id: logic
        property var calls: []
        signal focusRequested()
        function record(name) { calls = calls.concat([name]); }
        // What each intent is recorded as.
        function intentName(intent) {
            switch (intent) {
            case HostIntent.SelectA: return "select 0";
            case HostIntent.SelectB: return "select 1";
            case HostIntent.SelectC: return "select 2";
            case HostIntent.SelectD: return "select 3";
            case HostIntent.Lock: return "lock";
            case HostIntent.Reveal: return "final";
            case HostIntent.Next: return "next";
            case HostIntent.End: return "end";
            case HostIntent.Restart: return "restart";
            case HostIntent.Mute: return "mute";
            case HostIntent.FiftyFifty: return "5050";
            case HostIntent.Phone: return "phone";
            case HostIntent.Audience: return "audience";
            case HostIntent.Switch: return "switch";
            case HostIntent.Theme: return "theme";
            default: return "intent " + intent;
            }
        }
        function perform(intent) {
            record(intentName(intent));
            return Refusal.None;
        }
    }

    property bool keyboardActive: true

    Item {
        width: 600
        height: 600
        GameKeyboard {
            id: keyboard
            logic: logic
            active: root.keyboardActive
            Button {
                id: viewButton
                x: 20; y: 20
                text: "NEXT"
                property int clicks: 0
                onClicked: clicks += 1
            }
        }
    }

    TextInput {
        id: outside
        x: 620; y: 20
        width: 160; height: 30
    }

    TestCase {
        name: "GameKeyboard"
        when: windowShown

        function init() {
            root.keyboardActive = true;
            outside.text = "";
            tryVerify(() => keyboard.holdsFocus, 1000, "the keyboard has the focus");
            logic.calls = [];
        }

        function test_keyTable_data() {
            return [
                { tag: "1", key: Qt.Key_1, call: "select 0" },
                { tag: "2", key: Qt.Key_2, call: "select 1" },
                { tag: "3", key: Qt.Key_3, call: "select 2" },
                { tag: "4", key: Qt.Key_4, call: "select 3" },
                { tag: "keypad 4", key: Qt.Key_4, modifiers: Qt.KeypadModifier, call: "select 3" },
                { tag: "Enter", key: Qt.Key_Return, call: "lock" },
                { tag: "L", key: Qt.Key_L, call: "lock" },
                { tag: "Space", key: Qt.Key_Space, call: "final" },
                { tag: "F", key: Qt.Key_F, call: "final" },
                { tag: "N", key: Qt.Key_N, call: "next" },
                { tag: "E", key: Qt.Key_E, call: "end" },
                { tag: "Escape", key: Qt.Key_Escape, call: "end" },
                { tag: "R", key: Qt.Key_R, call: "restart" },
                { tag: "M", key: Qt.Key_M, call: "mute" },
                { tag: "X", key: Qt.Key_X, call: "5050" },
                { tag: "P", key: Qt.Key_P, call: "phone" },
                { tag: "A", key: Qt.Key_A, call: "audience" },
                { tag: "S", key: Qt.Key_S, call: "switch" },
                { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, call: null },
                { tag: "Shift+L", key: Qt.Key_L, modifiers: Qt.ShiftModifier, call: null },
                { tag: "Ctrl+R", key: Qt.Key_R, modifiers: Qt.ControlModifier, call: null },
                { tag: "Alt+E", key: Qt.Key_E, modifiers: Qt.AltModifier, call: null },
                { tag: "Q", key: Qt.Key_Q, call: null }
            ];
        }
        function test_keyTable(data) {
            keyClick(data.key, data.modifiers || Qt.NoModifier);
            compare(logic.calls, data.call ? [data.call] : []);
        }

        function test_aClickedControlDoesNotKeepTheFocus() {
            mouseClick(viewButton);
            compare(viewButton.clicks, 1, "the click reaches the control");
            tryVerify(() => keyboard.holdsFocus);
            keyClick(Qt.Key_Space); // not a press of the button
            compare(logic.calls, ["final"]);
            compare(viewButton.clicks, 1);
        }

        function test_focusMovedAwayComesBack() {
            outside.forceActiveFocus();
            tryVerify(() => keyboard.holdsFocus, 500);
            keyClick(Qt.Key_N);
            compare(logic.calls, ["next"]);
            compare(outside.text, "");
        }

        function test_inactiveKeyboardLeavesTheKeysAlone() {
            root.keyboardActive = false;
            outside.forceActiveFocus();
            logic.focusRequested();
            wait(120); // longer than the focus retry
            verify(outside.activeFocus, "a dialog's field keeps the focus");
            keyClick(Qt.Key_L);
            compare(outside.text, "l");
            compare(logic.calls, []);

            // The keys do nothing either when the keyboard still has the focus.
            keyboard.forceActiveFocus();
            keyClick(Qt.Key_E);
            compare(logic.calls, []);

            outside.forceActiveFocus();
            root.keyboardActive = true; // the dialog closed: the game takes the keys back
            tryVerify(() => keyboard.holdsFocus, 500);
            keyClick(Qt.Key_L);
            compare(logic.calls, ["lock"]);
        }
    }
}
