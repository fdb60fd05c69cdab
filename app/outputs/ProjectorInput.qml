import QtQuick
import QtQuick.Window
// The only input of an output window, for projector use: F11 or a double-click toggles full
// screen on the screen the window is on, Escape leaves it. It lies over the whole window and
// takes every other mouse event, so nothing under it reacts.
MouseArea {
    id: input
    required property var window // a Window (or any QQuickWindow)

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Full screen")
    Accessible.onPressAction: toggleFullScreen()

    function toggleFullScreen() {
        if (!window)
            return;
        if (window.visibility === Window.FullScreen)
            window.showNormal();
        else
            window.showFullScreen();
    }

    acceptedButtons: Qt.AllButtons
    onDoubleClicked: toggleFullScreen()
    onWheel: wheel => wheel.accepted = true

    Shortcut {
        enabled: input.enabled
        sequence: "F11"
        context: Qt.WindowShortcut
        onActivated: input.toggleFullScreen()
    }
    Shortcut {
        enabled: input.enabled && !!input.window && input.window.visibility === Window.FullScreen
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: input.window.showNormal()
    }
}
