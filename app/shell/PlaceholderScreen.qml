import QtQuick

// Shown until the real screens are in place: what this window is.
Item {
    id: screen
    required property string modeName
    required property string sourceName
    required property real sessionSeed

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Bible Kelvora"
            color: "#F5C542"
            font.pixelSize: 48
            font.weight: Font.Black
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            color: "#E8ECF8"
            font.pixelSize: 22
            text: "Mode: " + screen.modeName + "    NDI source: " + screen.sourceName
                  + "    Session seed: " + screen.sessionSeed.toFixed(0)
        }
    }
}
