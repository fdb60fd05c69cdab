import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// A rounded panel of the settings pages: a soft shadow and border in the accent colour, the
// icon in a small tinted box and the title in the accent colour at the top, the content below.
Item {
    id: card

    property string icon: ""
    property string title: ""
    property color accent: AppTheme.bk.primary
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 36

    BkGlow {
        anchors.fill: parent
        radius: 20
        color: card.accent
        spread: 10
        strength: AppTheme.bk.isLight ? 0.10 : 0.16
        offsetY: 3
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: AppTheme.bk.surface
        border.width: 1
        border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.35)
    }

    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 16

        Row {
            spacing: 12
            width: parent.width
            Rectangle {
                width: 36
                height: 36
                radius: 10
                color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.16)
                Icon { anchors.centerIn: parent; name: card.icon; size: 22; color: card.accent }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48
                text: card.title
                color: card.accent
                font.pixelSize: 18
                font.weight: Font.Black
                font.letterSpacing: 1
                elide: Text.ElideRight
            }
        }
        Column {
            id: body
            width: parent.width
            spacing: 14
        }
    }
}
