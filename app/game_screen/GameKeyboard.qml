import QtQuick
import BibleKelvora.GameScreen
// Wraps the host view of the game screen: single key presses run the game's intents (the table
// is HostKeys), and the keyboard focus is kept here after clicks, focus moves and screen
// changes so that the shortcuts keep working. It does so only while `active` (the game screen
// is the top screen and no dialog is open): a key typed into a dialog or the settings never
// moves the game.
FocusScope {
    id: keyboard
    required property var logic
    property bool active: true
    // This item itself holds the keyboard focus (not a control inside the view).
    readonly property bool holdsFocus: Window.activeFocusItem === keyboard

    anchors.fill: parent
    focus: true

    function ownsFocus() { return keyboard.Window.activeFocusItem === keyboard; }

    function ensureFocus() {
        if (keyboard.active && keyboard.visible && !keyboard.ownsFocus())
            HostKeys.focusScopeItself(keyboard);
    }

    // A move of focus is answered at once, and once more 50 ms after the last of a burst of moves.
    function focusMoved() {
        if (keyboard.ownsFocus() || !keyboard.active) {
            retry.stop();
            return;
        }
        keyboard.ensureFocus();
        retry.restart();
    }

    Keys.onPressed: event => {
        if (!keyboard.active)
            return;
        const intent = HostKeys.intent(event.key, event.modifiers, event.nativeScanCode, event.isAutoRepeat);
        if (intent < 0)
            return;
        event.accepted = true;
        keyboard.logic.perform(intent);
    }

    onActiveFocusChanged: keyboard.focusMoved()
    onActiveChanged: keyboard.focusMoved()
    onVisibleChanged: keyboard.ensureFocus()
    // Once the screen around it is complete: a turn of the event loop after this item is.
    Timer { running: true; interval: 0; onTriggered: keyboard.ensureFocus() }
    Component.onDestruction: retry.stop()

    Connections {
        target: keyboard.Window.window
        function onActiveFocusItemChanged() { keyboard.focusMoved(); }
    }

    // The first frame in which the view is shown.
    Connections {
        id: firstFrame
        target: keyboard.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false;
            keyboard.ensureFocus();
        }
    }

    Connections {
        target: keyboard.logic
        ignoreUnknownSignals: true
        function onFocusRequested() { keyboard.ensureFocus(); }
    }

    KeyRepeatGuard { target: keyboard }

    Timer {
        id: retry
        interval: 50
        onTriggered: keyboard.ensureFocus()
    }

    // Every press anywhere on the view brings the focus back here and still reaches the control
    // under the pointer.
    MouseArea {
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.AllButtons
        Accessible.ignored: true // not a control: the press goes on to the one under the pointer
        onPressed: mouse => {
            keyboard.ensureFocus();
            mouse.accepted = false;
        }
    }
}
