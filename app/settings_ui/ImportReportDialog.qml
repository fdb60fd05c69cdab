import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The report of a read import: what would be imported and every rejected row with its line and
// reason. IMPORT writes the set; CANCEL (or Escape) writes nothing.
Popup {
    id: dialog

    property string report: ""
    property int count: 0
    property real windowWidth: parent ? parent.width : 640
    property real windowHeight: parent ? parent.height : 480
    signal answered(bool confirmed)

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.max(320, Math.min(760, windowWidth - 24))
    height: Math.max(260, Math.min(560, windowHeight - 24))
    padding: 24
    closePolicy: Popup.CloseOnEscape
    onClosed: if (!answerGiven) answered(false)
    onOpened: answerGiven = false
    property bool answerGiven: false

    function answer(confirmed) {
        answerGiven = true;
        close();
        answered(confirmed);
    }

    background: Rectangle {
        radius: 20
        color: AppTheme.bk.isLight ? "white" : "#FF0B1A33"
        border.width: 1
        border.color: Qt.rgba(105 / 255, 240 / 255, 174 / 255, 0.5)
    }

    contentItem: Column {
        spacing: 14
        Text {
            width: parent.width
            text: qsTr("Import report")
            color: AppTheme.bk.text
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Text {
            width: parent.width
            visible: dialog.count > 0
            text: qsTr("Nothing is written until you press IMPORT.")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 14
        }
        ScrollView {
            width: parent.width
            height: dialog.availableHeight - 140
            clip: true
            TextArea {
                objectName: "importReportText"
                readOnly: true
                selectByMouse: true
                text: dialog.report
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: AppTheme.bk.text
                font.pixelSize: 14
                background: null
            }
        }
        Row {
            width: parent.width
            spacing: 12
            BkButton {
                objectName: "importCancel"
                width: (parent.width - 12) / 2
                text: dialog.count > 0 ? qsTr("CANCEL") : qsTr("CLOSE")
                iconName: "close"
                fill: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.1)
                labelColor: AppTheme.bk.text
                onClicked: dialog.answer(false)
            }
            BkButton {
                objectName: "importConfirm"
                width: (parent.width - 12) / 2
                visible: dialog.count > 0
                text: dialog.count === 1 ? qsTr("IMPORT %1 QUESTION").arg(dialog.count) : qsTr("IMPORT %1 QUESTIONS").arg(dialog.count)
                iconName: "check"
                fill: "#FF69F0AE"
                labelColor: "black"
                fitLabel: true
                onClicked: dialog.answer(true)
            }
        }
    }
}
