import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import BibleKelvora

// The window of every process: the host window or one of the output windows. It holds the stack
// of screens; the first one is the welcome screen in the host window and the game screen in an
// output window.
Window {
    id: window
    title: "bible_kelvora"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: true
    // The lower third is an overlay: only its plates are drawn.
    color: BibleKelvoraApp.outputMode === 5 ? "transparent" : AppTheme.bk.bg

    ScreenStack {
        id: screens
        anchors.fill: parent
        Component.onCompleted: screens.replaceAll(BibleKelvoraApp.isHostWindow ? "welcome" : "game")
    }

    // Output windows take no input but the projector keys: F11 or a double-click toggles full
    // screen on the screen the window is on, Escape leaves it.
    function toggleFullScreen() {
        if (window.visibility === Window.FullScreen)
            window.showNormal();
        else
            window.showFullScreen();
    }
    Shortcut {
        enabled: !BibleKelvoraApp.isHostWindow
        sequence: "F11"
        context: Qt.WindowShortcut
        onActivated: window.toggleFullScreen()
    }
    Shortcut {
        enabled: !BibleKelvoraApp.isHostWindow && window.visibility === Window.FullScreen
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: window.showNormal()
    }
    MouseArea {
        objectName: "outputInputShield"
        anchors.fill: parent
        z: 1000
        enabled: !BibleKelvoraApp.isHostWindow
        visible: enabled
        acceptedButtons: Qt.AllButtons
        onDoubleClicked: window.toggleFullScreen()
        onWheel: wheel => wheel.accepted = true
    }
}
