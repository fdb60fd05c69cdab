import QtQuick
import QtQuick.Window
import BibleKelvora

// The window of every process: the host window or one of the output windows.
Window {
    id: root
    title: "bible_kelvora"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: true
    color: "#0B1020"

    PlaceholderScreen {
        anchors.fill: parent
        modeName: BibleKelvoraApp.outputModeName
        sourceName: BibleKelvoraApp.ndiSourceName
        sessionSeed: BibleKelvoraApp.sessionSeed
    }
}
