import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import BibleKelvora

// The host's countdown for a phone call or a live audience vote: START runs it, STOP pauses it,
// and it stops at 00:00 without closing; only CLOSE closes the dialog, which ends the countdown.
// Each opening starts over at the given length.
Popup {
    id: dialog
    property string title
    property string message
    property int seconds: 60
    readonly property HostCountdown countdown: HostCountdown { seconds: dialog.seconds }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    background: LifelineDialogFrame {}
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }
    onClosed: countdown.stop()

    readonly property real maxTextWidth: Math.max(200, Math.min(520, (parent ? parent.width : 620) - 96))

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: dialog.maxTextWidth
            text: dialog.title
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.pixelSize: 20
            font.weight: 700
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: dialog.maxTextWidth
            Layout.topMargin: 10
            text: dialog.message
            textFormat: Text.PlainText
            color: AppTheme.bk.textMuted
            font.pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "timeText"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            text: dialog.countdown.text
            color: AppTheme.bk.gold
            font.pixelSize: 48
            font.weight: 900
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            spacing: 10
            LifelineDialogButton {
                objectName: "startButton"
                text: "START"
                fill: AppTheme.bk.green
                ink: "white"
                enabled: !dialog.countdown.running
                onClicked: dialog.countdown.start()
            }
            LifelineDialogButton {
                objectName: "stopButton"
                text: "STOP"
                fill: AppTheme.bk.red
                ink: "white"
                enabled: dialog.countdown.running
                onClicked: dialog.countdown.stop()
            }
        }
        LifelineDialogButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            text: "CLOSE"
            fill: AppTheme.bk.gold
            ink: AppTheme.bk.onPrimary
            onClicked: dialog.close()
        }
    }
}
