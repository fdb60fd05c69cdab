import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// A raised button of the control row: icon and label centred in one line. Disabled, it shows
// its colour at 25 % and ignores presses; enabled, a press emits `activated`. It never takes the
// keyboard focus away from the game screen.
Button {
    id: button
    Accessible.role: Accessible.Button
    Accessible.name: label
    property string label: ""
    property string iconName: ""
    property color color: AppTheme.bk.primary
    property var labelColor: undefined     // `text` when not given
    property real fontSize: 13
    property real iconSize: 18

    signal activated()

    readonly property color contentColor: labelColor !== undefined && labelColor !== null ? labelColor : AppTheme.bk.text
    readonly property color fillColor: enabled ? color : Qt.rgba(color.r, color.g, color.b, 0.25)

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    leftPadding: 8
    rightPadding: 8
    verticalPadding: 10
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    onClicked: activated()

    background: Item {
        SoftGlow {
            visible: button.enabled
            color: "black"
            strength: 0.25
            offsetY: button.down ? 1 : 2
            blur: 4
            radius: 10
        }
        Rectangle {
            objectName: "buttonFill"
            anchors.fill: parent
            radius: 10
            color: button.fillColor
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "white"
                opacity: button.down ? 0.16 : button.hovered && button.enabled ? 0.08 : 0
            }
        }
    }

    // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
    contentItem: Item { // qmllint disable deferred-property-id
        id: content
        readonly property real gap: 6
        readonly property real labelWidth: Math.max(0, Math.min(labelText.implicitWidth, width - iconText.implicitWidth - gap))
        implicitWidth: iconText.implicitWidth + gap + labelText.implicitWidth
        implicitHeight: Math.max(iconText.implicitHeight, labelText.implicitHeight)
        opacity: button.enabled ? 1 : 0.55
        Text {
            id: iconText
            x: Math.max(0, (content.width - (implicitWidth + content.gap + content.labelWidth)) / 2)
            anchors.verticalCenter: parent.verticalCenter
            text: button.iconName
            font.family: "Material Icons"
            font.pixelSize: Math.max(1, button.iconSize)
            color: button.contentColor
        }
        Text {
            id: labelText
            objectName: "labelText"
            x: iconText.x + iconText.implicitWidth + content.gap
            anchors.verticalCenter: parent.verticalCenter
            width: content.labelWidth
            text: button.label
            textFormat: Text.PlainText
            color: button.contentColor
            font.pixelSize: Math.max(1, button.fontSize)
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
