pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The fields of the question being edited, each with its problems beside it, the verse of the
// reference as it is typed, and SAVE QUESTION / DELETE.
Flickable {
    id: panel

    required property var editor
    signal saved(bool ok)
    signal deleted(bool ok)

    contentHeight: column.implicitHeight + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: panel.width - 16
        spacing: 10

        Item {
            width: parent.width
            height: actions.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.editor.current < 0 ? qsTr("New question") : qsTr("Question %1").arg(panel.editor.current + 1)
                color: AppTheme.bk.text
                font.pixelSize: 18
                font.weight: Font.Black
            }
            Row {
                id: actions
                anchors.right: parent.right
                spacing: 12
                BkButton {
                    objectName: "editorSave"
                    text: qsTr("SAVE QUESTION")
                    iconName: "save"
                    enabled: Object.keys(panel.editor.problems).length === 0
                    fill: "#FF69F0AE"
                    labelColor: "black"
                    onClicked: panel.saved(panel.editor.saveQuestion())
                }
                BkButton {
                    objectName: "editorDelete"
                    text: qsTr("DELETE")
                    iconName: "delete"
                    visible: panel.editor.current >= 0
                    fill: Qt.rgba(1, 82 / 255, 82 / 255, 0.2)
                    labelColor: AppTheme.bk.text
                    onClicked: panel.deleted(panel.editor.deleteQuestion())
                }
            }
        }
        EditorField { width: parent.width; editor: panel.editor; key: "prompt"; label: qsTr("Question") }
        Grid {
            width: parent.width
            columns: 2
            columnSpacing: 12
            rowSpacing: 10
            Repeater {
                model: ["a", "b", "c", "d"]
                EditorField {
                    required property string modelData
                    width: (column.width - 12) / 2
                    editor: panel.editor
                    key: modelData
                    label: qsTr("Option %1").arg(modelData.toUpperCase())
                }
            }
            EditorField { width: (column.width - 12) / 2; editor: panel.editor; key: "answer"; label: qsTr("Answer (A to D)") }
            EditorField {
                width: (column.width - 12) / 2
                editor: panel.editor
                key: "difficulty"
                label: qsTr("Difficulty (easy, medium, hard or 1 to 15)")
            }
        }
        EditorField { width: parent.width; editor: panel.editor; key: "reference"; label: qsTr("Reference (John 3:16)") }
        Text {
            objectName: "versePreview"
            width: parent.width
            visible: panel.editor.versePreview !== ""
            text: panel.editor.versePreview
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#FFFFD24A"
            font.pixelSize: 14
            font.italic: true
        }
        EditorField {
            width: parent.width
            editor: panel.editor
            key: "verse"
            label: qsTr("Verse text (left empty: the King James text of the reference)")
        }
        EditorField { width: parent.width; editor: panel.editor; key: "explanation"; label: qsTr("Explanation") }
    }
}
