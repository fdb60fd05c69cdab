import QtQuick
// How far through the steps the host is: a cyan bar and "N% complete" below it.
Column {
    id: progress
    required property var screen
    required property var logic
    spacing: 4

    Rectangle {
        objectName: "progressTrack"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(300 * progress.screen.s, 0.78 * progress.screen.width)
        height: progress.screen.sz(6, 4, 6)
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.1)
        Rectangle {
            objectName: "progressFill"
            width: parent.width * (progress.logic ? progress.logic.progress : 0)
            height: parent.height
            radius: parent.radius
            color: progress.screen.cyan
            Behavior on width { NumberAnimation { duration: 300 } }
        }
    }
    Text {
        objectName: "progressText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: progress.logic ? progress.logic.progressText : ""
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: progress.screen.sz(12, 11, 13)
    }
}
