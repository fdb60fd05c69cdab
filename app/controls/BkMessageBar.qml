import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import BibleKelvora.Core
// The transient message bar of the theme: a floating bar above the bottom edge of its parent,
// black at 85 % in the dark theme and `surface` in the light one, text in `text` (weight 600).
// show(text) puts a message up; it goes away by itself after `duration` ms.
Popup {
    id: bar

    property string text: ""
    property int duration: 4000

    function show(message, ms) {
        bar.text = message;
        hideTimer.interval = ms > 0 ? ms : bar.duration;
        bar.open();
        hideTimer.restart();
    }

    parent: T.Overlay.overlay
    closePolicy: Popup.NoAutoClose
    modal: false
    focus: false
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    width: parent ? Math.min(parent.width - 32, Math.max(280, contentItem.implicitWidth + leftPadding + rightPadding)) : 320
    padding: 14
    leftPadding: 20
    rightPadding: 20

    contentItem: Text {
        text: bar.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.bk.text
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }

    background: Item {
        BkGlow {
            anchors.fill: parent
            radius: 10
            color: "black"
            spread: 8
            strength: AppTheme.bk.isLight ? 0.12 : 0.3
            offsetY: 3
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: AppTheme.bk.isLight ? AppTheme.bk.surface : Qt.rgba(0, 0, 0, 0.85)
            border.width: AppTheme.bk.isLight ? 0 : 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    Timer {
        id: hideTimer
        interval: bar.duration
        onTriggered: bar.close()
    }
}
