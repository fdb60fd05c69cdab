import QtQuick
import BibleKelvora.Controls
// A summary button that acts the moment the pointer is pressed on it, once per press, with a
// click cursor on hover.
Rectangle {
    id: button
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activated()
    property string text
    property string iconName
    property color fill: "#FFD24A"
    property color labelColor: "black"
    property real pixelSize: 16
    signal activated()

    implicitWidth: row.implicitWidth + 2 * 22
    implicitHeight: row.implicitHeight + 2 * 14
    radius: 14
    color: fill

    BkGlow { anchors.fill: parent; z: -1; radius: parent.radius; color: "black"; spread: 4; strength: 0.3; offsetY: 2 }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: button.labelColor
        opacity: area.pressed ? 0.18 : area.containsMouse ? 0.08 : 0
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon { anchors.verticalCenter: parent.verticalCenter; name: button.iconName; size: button.pixelSize * 1.35; color: button.labelColor }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.labelColor
            font.pixelSize: button.pixelSize
            font.weight: Font.Black
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: button.activated()
    }
}
