import QtQuick
import BibleKelvora.Core
// The countdown badge (not scaled): a timer icon and the seconds left ("12s"); red below 6.
Item {
    id: badge
    property int secondsLeft: 0

    readonly property bool urgent: secondsLeft < 6
    readonly property color fillColor: urgent
        ? Qt.rgba(AppTheme.bk.red.r, AppTheme.bk.red.g, AppTheme.bk.red.b, 0.95)
        : Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.92)
    readonly property color contentColor: urgent ? "white" : AppTheme.bk.isLight ? "white" : "black"

    implicitWidth: content.implicitWidth + 28
    implicitHeight: content.implicitHeight + 16

    SoftGlow {
        color: "black"
        strength: AppTheme.bk.isLight ? 0.18 : 0.35
        offsetY: 6
        blur: 10
        radius: 14
    }
    Rectangle {
        objectName: "badgeFill"
        anchors.fill: parent
        radius: 14
        color: badge.fillColor
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.25)
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "timer"
            font.family: "Material Icons"
            font.pixelSize: 18
            color: badge.contentColor
        }
        Text {
            objectName: "secondsText"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.secondsLeft + "s"
            color: badge.contentColor
            font.pixelSize: 16
            font.weight: Font.Black
        }
    }
}
