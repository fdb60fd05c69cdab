import QtQuick
import BibleKelvora.Controls
// One lifeline in the summary: icon, name and what it does, on a tint of its colour.
Rectangle {
    id: badge
    property string title
    property string subtitle
    property string iconName
    property color tint: "white"

    width: 115
    // One height for all four, so that a wrapped line does not make one stand out.
    height: Math.max(96, column.implicitHeight + 2 * 10)
    radius: 12
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)

    Column {
        id: column
        x: 6
        y: 10
        width: parent.width - 12
        spacing: 4
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: badge.iconName; size: 26; color: badge.tint }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: badge.title
            color: "white"
            font.pixelSize: 13
            font.weight: Font.ExtraBold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: badge.subtitle
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 11
        }
    }
}
