pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The question editor over the settings screen: the set's questions in a searchable list on the
// left, the chosen question's fields on the right, NEW, export to CSV or JSON, and CLOSE.
Popup {
    id: dialog

    required property var editor
    property string message: ""
    signal exportRequested(bool json)
    signal finished()

    modal: true
    focus: true
    x: 12
    y: 12
    width: parent ? parent.width - 24 : 800
    height: parent ? parent.height - 24 : 600
    padding: 20
    closePolicy: Popup.NoAutoClose
    onClosed: finished()

    // Leaving the question in the fields (CLOSE, Escape, another question, NEW) gives up its
    // unsaved changes only when the host says so.
    property var afterConfirm: null
    function leaveThen(action) {
        if (editor.dirty) {
            afterConfirm = action;
            discard.open();
        } else {
            action();
        }
    }
    function closeEditor() {
        leaveThen(() => dialog.close());
    }
    Shortcut {
        sequence: "Escape"
        enabled: dialog.opened && !discard.opened
        onActivated: dialog.closeEditor()
    }
    ConfirmationDialog {
        id: discard
        objectName: "discardEdits"
        parent: dialog.contentItem
        title: qsTr("Discard the changes?")
        message: qsTr("The question has changes that are not saved. Leave it without them?")
        confirmLabel: qsTr("DISCARD")
        accent: "#FFFFA500"
        onAnswered: confirmed => {
            if (confirmed && dialog.afterConfirm)
                dialog.afterConfirm();
            dialog.afterConfirm = null;
        }
    }

    background: Rectangle {
        radius: 20
        color: AppTheme.bk.isLight ? "white" : "#FF0B1A33"
        border.width: 1
        border.color: Qt.rgba(0, 229 / 255, 1, 0.5)
    }

    // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: top
            width: parent.width
            spacing: 12
            Text {
                width: parent.width - exportCsv.width - exportJson.width - closeButton.width - 36
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Questions of \"%2\" (%1)").arg(dialog.editor.count).arg(dialog.editor.setName)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.bk.text
                font.pixelSize: 22
                font.weight: Font.Black
            }
            BkButton { id: exportCsv; objectName: "exportCsv"; text: qsTr("CSV"); iconName: "ios_share"; onClicked: dialog.exportRequested(false) }
            BkButton { id: exportJson; objectName: "exportJson"; text: qsTr("JSON"); iconName: "ios_share"; onClicked: dialog.exportRequested(true) }
            BkButton {
                id: closeButton
                objectName: "editorClose"
                text: qsTr("CLOSE")
                iconName: "close"
                fill: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.1)
                labelColor: AppTheme.bk.text
                onClicked: dialog.closeEditor()
            }
        }
        Text {
            id: status
            anchors.top: top.bottom
            anchors.topMargin: 6
            width: parent.width
            text: dialog.message
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#FF69F0AE"
            font.pixelSize: 13
        }
        Column {
            id: left
            anchors.top: status.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            width: Math.min(420, parent.width * 0.4)
            spacing: 8
            SettingsTextField {
                objectName: "editorSearch"
                width: parent.width
                implicitHeight: 40
                hint: qsTr("Search questions")
                value: dialog.editor.search
                onEdited: text => dialog.editor.search = text
            }
            BkButton {
                objectName: "editorNew"
                width: parent.width
                text: qsTr("NEW QUESTION")
                iconName: "add"
                onClicked: dialog.leaveThen(() => dialog.editor.newQuestion())
            }
            ListView {
                objectName: "editorList"
                width: parent.width
                height: left.height - 104
                clip: true
                model: dialog.editor.rows
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    width: ListView.view.width
                    highlighted: modelData.index === dialog.editor.current
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.prompt
                    onClicked: dialog.leaveThen(() => dialog.editor.select(modelData.index))
                    contentItem: Column {
                        Text {
                            width: parent.width
                            text: row.modelData.prompt
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppTheme.bk.text
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        Text {
                            text: row.modelData.reference
                            textFormat: Text.PlainText
                            color: AppTheme.bk.text
                            opacity: 0.6
                            font.pixelSize: 12
                        }
                    }
                    background: Rectangle {
                        radius: 8
                        color: row.highlighted ? Qt.rgba(0, 229 / 255, 1, 0.18) : "transparent"
                    }
                }
            }
        }
        QuestionEditorFields {
            anchors.top: status.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            anchors.left: left.right
            anchors.leftMargin: 20
            anchors.right: parent.right
            editor: dialog.editor
            onSaved: ok => dialog.message = dialog.editor.lastMessage()
            onDeleted: ok => dialog.message = dialog.editor.lastMessage()
        }
    }
}
