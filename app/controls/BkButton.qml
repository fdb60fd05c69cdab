import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// The raised button of the theme: `primary` fill, `onPrimary` label of weight 800, corners of
// 12 and a soft shadow. Screens give it their own fill, label colour, outline, corner radius and
// an icon of the "Material Icons" font; with `fitLabel` a label too long for the button shrinks.
Button {
    id: control

    Accessible.role: Accessible.Button
    Accessible.name: text

    property string iconName: ""
    property real iconSize: 20
    property color fill: AppTheme.bk.primary
    property color labelColor: AppTheme.bk.onPrimary
    property color borderColor: "transparent"
    property real borderWidth: 1.5
    property real radius: 12
    property bool fitLabel: false
    // Raised buttons cast a shadow; flat ones (`flat: true`) have no fill and no shadow.
    readonly property bool raised: !flat && fill.a > 0

    font.weight: Font.ExtraBold
    font.pixelSize: 15
    horizontalPadding: 20
    verticalPadding: 12
    spacing: 8
    hoverEnabled: true

    // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: Math.max(control.iconName ? control.iconSize : 0, label.implicitHeight)

        TextMetrics {
            id: natural
            font: control.font
            text: control.text
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.iconName && control.text ? control.spacing : 0

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                width: visible ? control.iconSize : 0
                name: control.iconName
                size: control.iconSize
                color: control.labelColor
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                readonly property real room: control.availableWidth
                                             - (control.iconName ? control.iconSize + row.spacing : 0)
                width: control.fitLabel ? Math.max(0, Math.min(Math.ceil(natural.advanceWidth) + 1, room))
                                        : implicitWidth
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.labelColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: control.fitLabel ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 8
                elide: control.fitLabel ? Text.ElideNone : Text.ElideRight
            }
        }
    }

    background: Item {
        implicitWidth: 64
        implicitHeight: 44

        BkGlow {
            anchors.fill: parent
            visible: control.raised && control.enabled
            radius: control.radius
            color: "black"
            spread: control.down ? 2 : 3
            strength: AppTheme.bk.isLight ? 0.09 : 0.25
            offsetY: control.down ? 0.5 : 1.5
        }
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            opacity: control.enabled ? 1 : 0.45
            color: control.flat ? "transparent" : control.fill
            border.width: control.borderColor.a > 0 ? control.borderWidth : 0
            border.color: control.borderColor
        }
        // Hover and press feedback in the label's colour.
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: control.labelColor
            opacity: control.down ? 0.18 : control.hovered ? 0.08 : (control.visualFocus ? 0.12 : 0)
        }
    }
}
