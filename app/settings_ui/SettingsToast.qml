import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import BibleKelvora.Controls
import BibleKelvora.Core
// The transient message of the settings screen: an icon and a text on black at 80 % (dark
// theme) or the surface colour at 92 % (light theme), floating above the bottom edge.
Popup {
    id: bar

    property string text: ""
    property string icon: "check_circle"
    property color iconColor: "#FF69F0AE"

    function show(message, iconName, color, ms) {
        bar.text = message;
        bar.icon = iconName;
        bar.iconColor = color;
        hideTimer.interval = ms > 0 ? ms : 4000;
        bar.open();
        hideTimer.restart();
    }

    parent: T.Overlay.overlay
    closePolicy: Popup.NoAutoClose
    modal: false
    focus: false
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    width: parent ? Math.min(parent.width - 32, contentItem.implicitWidth + leftPadding + rightPadding) : 320
    padding: 14
    leftPadding: 18
    rightPadding: 22

    contentItem: Row {
        spacing: 12
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: bar.icon
            size: 22
            color: bar.iconColor
        }
        Text {
            objectName: "toastText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, (bar.parent ? bar.parent.width : 400) - 32 - 34 - bar.leftPadding - bar.rightPadding)
            text: bar.text
            wrapMode: Text.Wrap
            color: AppTheme.bk.text
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        radius: 10
        color: AppTheme.bk.isLight ? Qt.rgba(AppTheme.bk.surface.r, AppTheme.bk.surface.g, AppTheme.bk.surface.b, 0.92)
                                   : Qt.rgba(0, 0, 0, 0.8)
        border.width: 1
        border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.12)
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }

    Timer {
        id: hideTimer
        onTriggered: bar.close()
    }
}
