import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// One lifeline of the lower third: icon and label in a rounded chip, faded once used.
Rectangle {
    id: chip
    property real s: 1
    property string icon: ""
    property string label: ""
    property bool available: true

    implicitWidth: row.implicitWidth + 20 * s
    implicitHeight: row.implicitHeight + 12 * s
    radius: 14 * s
    opacity: available ? 1 : 0.35
    color: Qt.rgba(0, 0, 0, AppTheme.bk.isLight ? 0.10 : 0.35)
    border.width: 1
    border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.35)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8 * chip.s
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 16 * chip.s
            color: AppTheme.bk.gold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.pixelSize: Math.max(1, 12 * chip.s)
            font.weight: Font.Black
        }
    }
}
