import QtQuick
// A heavy word glowing in its own colour: a translucent outline of it around the letters.
Item {
    id: glow
    property alias text: label.text
    property color glowColor: "white"
    property real pixelSize: 28
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        anchors.centerIn: parent
        text: label.text
        color: "transparent"
        style: Text.Outline
        styleColor: Qt.rgba(glow.glowColor.r, glow.glowColor.g, glow.glowColor.b, 0.3)
        font: label.font
    }
    Text {
        id: label
        anchors.centerIn: parent
        color: glow.glowColor
        font.pixelSize: glow.pixelSize
        font.weight: Font.Black
        font.letterSpacing: 2
    }
}
