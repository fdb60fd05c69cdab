import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import BibleKelvora.Core
// Ask the audience: the host picks a computer poll or a live audience vote, or cancels (then the
// lifeline stays unused). It closes only through its buttons; `result` is ScreenAnswer.Computer,
// ScreenAnswer.Human or undefined.
Popup {
    id: dialog
    property var result: undefined

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    background: LifelineDialogFrame {}
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    function choose(mode) {
        dialog.result = mode;
        dialog.close();
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("ASK THE AUDIENCE")
            color: AppTheme.bk.text
            font.pixelSize: 20
            font.weight: 700
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            text: qsTr("Choose audience type:")
            color: AppTheme.bk.textMuted
            font.pixelSize: 14
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 18
            spacing: 10
            LifelineDialogButton {
                objectName: "computerButton"
                text: qsTr("COMPUTER POLL")
                fill: AppTheme.bk.primary
                ink: AppTheme.isDark ? "black" : "white"
                onClicked: dialog.choose(ScreenAnswer.Computer)
            }
            LifelineDialogButton {
                objectName: "humanButton"
                text: qsTr("HUMAN (60s)")
                fill: AppTheme.bk.gold
                ink: AppTheme.bk.onPrimary
                onClicked: dialog.choose(ScreenAnswer.Human)
            }
        }
        LifelineDialogButton {
            objectName: "cancelButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            flat: true
            text: qsTr("Cancel")
            ink: AppTheme.bk.textMuted
            onClicked: dialog.close()
        }
    }
}
