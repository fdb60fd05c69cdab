import QtQuick
import BibleKelvora.Core
// A field of the question editor: the label, the input, and below it what is wrong with the
// value (from the import's checks), in red.
Column {
    id: field

    property string key: ""
    property string label: ""
    property var editor
    readonly property string problem: editor && editor.problems[key] !== undefined ? editor.problems[key] : ""

    spacing: 4

    Text {
        text: field.label
        color: AppTheme.bk.text
        opacity: 0.75
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    SettingsTextField {
        objectName: "editorField_" + field.key
        Accessible.name: field.label
        width: field.width
        implicitHeight: 40
        font.pixelSize: 15
        value: field.editor ? (field.editor.fields[field.key] || "") : ""
        focusColor: field.problem !== "" ? "#FFFF8A80" : "#FF00E5FF"
        onEdited: text => field.editor.setField(field.key, text)
    }
    Text {
        objectName: "editorProblem_" + field.key
        width: field.width
        visible: field.problem !== ""
        text: field.problem
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#FFFF8A80"
        font.pixelSize: 12
    }
}
