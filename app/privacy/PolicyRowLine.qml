import QtQuick
// One contact line: the label with a colon in a 140-pixel column, the value beside it in white.
Row {
    id: row
    property string label
    property string value
    spacing: 8

    Text {
        width: 140
        text: row.label + ":"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    Text {
        objectName: "value"
        width: Math.max(0, row.width - 140 - row.spacing)
        text: row.value
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        color: "white"
        font.pixelSize: 14
    }
}
