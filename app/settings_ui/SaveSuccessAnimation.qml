import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import BibleKelvora.Controls
// The confirmation after a save: a green disc with a white check that springs in over 800 ms,
// rests 500 ms, starts to fade back and closes itself 300 ms later. A tap cannot dismiss it.
Popup {
    id: popup

    // 0 to 1: the animation's value; scale and opacity follow it through their curves.
    property real progress: 0
    readonly property real discScale: 0.5 + 0.7 * elasticOut(progress)
    readonly property real discOpacity: progress * progress * progress

    // The elastic ease-out curve (period 0.4).
    function elasticOut(t) {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        const p = 0.4;
        return Math.pow(2, -10 * t) * Math.sin((t - p / 4) * (2 * Math.PI) / p) + 1;
    }

    modal: true
    dim: false
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: 220
    height: 220
    padding: 0
    background: Item {}
    T.Overlay.modal: Rectangle { color: "transparent" }

    onOpened: run.restart()
    onClosed: { run.stop(); progress = 0; }

    SequentialAnimation {
        id: run
        NumberAnimation { target: popup; property: "progress"; from: 0; to: 1; duration: 800 }
        PauseAnimation { duration: 500 }
        ParallelAnimation {
            NumberAnimation { target: popup; property: "progress"; from: 1; to: 0; duration: 800 }
            SequentialAnimation {
                PauseAnimation { duration: 300 }
                ScriptAction { script: if (popup.opened) popup.close() }
            }
        }
    }

    contentItem: Item {
        Item {
            anchors.centerIn: parent
            width: 150
            height: 150
            scale: popup.discScale
            opacity: popup.discOpacity
            BkGlow {
                anchors.fill: parent
                radius: 75
                color: "#FF18B84A"
                spread: 30
                strength: 0.45
            }
            Rectangle {
                anchors.fill: parent
                radius: 75
                color: Qt.rgba(24 / 255, 184 / 255, 74 / 255, 0.9)
            }
            Icon {
                anchors.centerIn: parent
                name: "check"
                size: 60
                color: "white"
            }
        }
    }
}
