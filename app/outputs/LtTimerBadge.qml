import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The lower third's countdown badge, scaled: a timer icon and the seconds left ("12s"); red with
// white content below 6 seconds, otherwise `primary` with black (dark palette) or white content.
Item {
    id: badge
    property real s: 1
    property int secondsLeft: 0

    readonly property bool urgent: secondsLeft < 6
    readonly property color fillColor: urgent
        ? Qt.rgba(AppTheme.bk.red.r, AppTheme.bk.red.g, AppTheme.bk.red.b, 0.95)
        : Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.92)
    readonly property color contentColor: urgent || AppTheme.bk.isLight ? "white" : "black"

    implicitWidth: content.implicitWidth + 20 * s
    implicitHeight: content.implicitHeight + 10 * s

    SoftGlow {
        color: "black"
        strength: AppTheme.bk.isLight ? 0.18 : 0.35
        offsetY: 4 * badge.s
        blur: 10 * badge.s
        radius: 14 * badge.s
    }
    Rectangle {
        objectName: "badgeFill"
        anchors.fill: parent
        radius: 14 * badge.s
        color: badge.fillColor
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.2)
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6 * badge.s
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "timer"
            size: 16 * badge.s
            color: badge.contentColor
        }
        Text {
            objectName: "secondsText"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.secondsLeft + "s"
            textFormat: Text.PlainText
            color: badge.contentColor
            font.pixelSize: Math.max(1, 14 * badge.s)
            font.weight: Font.Black
        }
    }
}
