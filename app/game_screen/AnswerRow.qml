pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core

// Two answer plates side by side, equal widths, 10 apart. Each side is an answer's look:
// { index, letter, text, fill, labelColor, selected, removed, flashKind }. The row keeps the
// full plate height even when both of its options are removed, so the other row never moves.
Item {
    id: row
    property var first: ({})
    property var second: ({})
    property real flashValue: 0
    property bool compact: false
    property real s: 1
    property real plateHeight: (compact ? 54 : 72) * s

    signal tapped(int index)

    implicitHeight: plateHeight

    component Plate: AnswerPlate {
        property var data_: ({})
        anchors.top: parent.top
        width: (row.width - 10) / 2
        plateHeight: row.plateHeight
        index: data_?.index ?? 0
        letter: data_?.letter ?? ""
        text: data_?.text ?? ""
        fillColor: data_?.fill ?? AppTheme.bk.panel
        labelColor: data_?.labelColor ?? AppTheme.bk.text
        selected: data_?.selected ?? false
        disabled: data_?.removed ?? false
        flashKind: data_?.flashKind ?? FlashKind.None
        flashValue: row.flashValue
        compact: row.compact
        s: row.s
        onTapped: i => row.tapped(i)
    }

    Plate { objectName: "plateLeft"; x: 0; data_: row.first }
    Plate { objectName: "plateRight"; x: (row.width + 10) / 2; data_: row.second }
}
