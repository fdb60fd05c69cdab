import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// A modal question with CANCEL and a confirming button. answered(true) for the confirming
// button, answered(false) for CANCEL; closing it any other way answers nothing.
Popup {
    id: dialog

    property string title: ""
    property string message: ""
    property string confirmLabel: qsTr("OK")
    property color accent: "#FFFFA500"
    // The width of the window it is shown in.
    property real windowWidth: parent ? parent.width : 480
    signal answered(bool confirmed)

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.max(300, Math.min(560, windowWidth - 24))
    padding: 24
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: 20
        color: AppTheme.bk.isLight ? "white" : "#FF0B1A33"
        border.width: 1
        border.color: Qt.rgba(dialog.accent.r, dialog.accent.g, dialog.accent.b, 0.4)
    }

    contentItem: Column {
        spacing: 14
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "warning_amber"
            size: 44
            color: dialog.accent
        }
        Text {
            objectName: "confirmTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.title
            color: AppTheme.bk.text
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.message
            color: AppTheme.bk.text
            opacity: 0.75
            font.pixelSize: 15
        }
        Row {
            width: parent.width
            spacing: 12
            topPadding: 6
            BkButton {
                objectName: "confirmCancel"
                width: (parent.width - 12) / 2
                text: qsTr("CANCEL")
                iconName: "close"
                fill: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.1)
                labelColor: AppTheme.bk.text
                onClicked: { dialog.close(); dialog.answered(false); }
            }
            BkButton {
                objectName: "confirmAccept"
                width: (parent.width - 12) / 2
                text: dialog.confirmLabel
                iconName: "check"
                fill: dialog.accent
                labelColor: "black"
                font.weight: Font.Black
                onClicked: { dialog.close(); dialog.answered(true); }
            }
        }
    }
}
