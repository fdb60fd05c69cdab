import QtQuick
import BibleKelvora.Controls
// A small rounded chip: an optional icon and a label on a tint of its colour.
Rectangle {
    id: chip
    property string text
    property string iconName: ""
    property real pixelSize: 12
    property color tint: "#18B84A"
    property alias labelColor: label.color
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.9)
    radius: height / 2
    implicitWidth: row.implicitWidth + 2 * 10
    implicitHeight: row.implicitHeight + 2 * 4

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconName !== ""
            name: chip.iconName
            size: chip.pixelSize * 1.3
            color: "white"
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: "white"
            font.pixelSize: chip.pixelSize
            font.weight: Font.Bold
        }
    }
}
