import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import BibleKelvora.Core
import BibleKelvora.Game
// The host's countdown for a phone call or a live audience vote: START runs it, STOP pauses it,
// and it stops at 00:00 without closing; only CLOSE closes the dialog, which ends the countdown.
// Each opening starts over at the given length. With the game's logic, the countdown is the
// game's and START and STOP are the game's intents; without it the dialog runs its own.
Popup {
    id: dialog
    property string title
    property string message
    property int seconds: 60
    property var logic: null
    readonly property HostCountdown ownCountdown: HostCountdown { seconds: dialog.seconds }
    readonly property HostCountdown countdown: logic && logic.hostCountdown ? logic.hostCountdown : ownCountdown

    function startOrStop(run) {
        if (dialog.logic && dialog.logic.perform(run ? HostIntent.TimerStart : HostIntent.TimerStop) === Refusal.None)
            return;
        if (run)
            dialog.countdown.start();
        else
            dialog.countdown.stop();
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    background: LifelineDialogFrame {}
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }
    onClosed: ownCountdown.stop()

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
                text: qsTr("START")
                fill: AppTheme.bk.green
                ink: "white"
                enabled: !dialog.countdown.running
                onClicked: dialog.startOrStop(true)
            }
            LifelineDialogButton {
                objectName: "stopButton"
                text: qsTr("STOP")
                fill: AppTheme.bk.red
                ink: "white"
                enabled: dialog.countdown.running
                onClicked: dialog.startOrStop(false)
            }
        }
        LifelineDialogButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            text: qsTr("CLOSE")
            fill: AppTheme.bk.gold
            ink: AppTheme.bk.onPrimary
            onClicked: dialog.close()
        }
    }
}
