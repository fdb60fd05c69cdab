import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import BibleKelvora
import BibleKelvora.Core
import BibleKelvora.Outputs
// The window of every process: the host window or one of the output windows. It holds the stack
// of screens; the first one is the welcome screen in the host window and the game screen in an
// output window.
Window {
    id: window
    title: qsTr("bible_kelvora")
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: true
    // The lower third is an overlay: only its plates are drawn.
    color: BibleKelvoraApp.outputMode === OutputMode.LowerThird ? "transparent" : AppTheme.bk.bg

    ScreenStack {
        id: screens
        anchors.fill: parent
        Component.onCompleted: screens.replaceAll(BibleKelvoraApp.isHostWindow ? "welcome" : "game")
    }

    // Output windows take no input but the projector keys (full screen on F11, a double-click,
    // Escape).
    ProjectorInput {
        objectName: "projectorInput"
        anchors.fill: parent
        z: 1000
        window: window
        enabled: !BibleKelvoraApp.isHostWindow
        visible: enabled
    }
}
