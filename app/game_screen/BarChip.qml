import QtQuick
// A rounded chip of the top bar: one line of text with an ellipsis on a coloured ground, with a
// soft glow of that colour.
Item {
    id: chip
    property string text: ""
    property color textColor: "white"
    property color chipColor: "white"
    property real chipAlpha: 1
    property bool bold: false
    property bool compact: false
    property real s: 1

    readonly property real padH: (compact ? 10 : 14) * s
    readonly property real padV: (compact ? 4 : 6) * s

    implicitWidth: label.implicitWidth + 2 * padH
    implicitHeight: label.implicitHeight + 2 * padV

    SoftGlow {
        color: chip.chipColor
        strength: 0.30
        spread: chip.s
        blur: 8 * chip.s
        radius: 20 * chip.s
        layers: 4
    }
    Rectangle {
        anchors.fill: parent
        radius: Math.min(20 * chip.s, height / 2)
        color: Qt.rgba(chip.chipColor.r, chip.chipColor.g, chip.chipColor.b, chip.chipAlpha)
    }
    Text {
        id: label
        objectName: "chipText"
        anchors.fill: parent
        anchors.leftMargin: chip.padH
        anchors.rightMargin: chip.padH
        text: chip.text
        textFormat: Text.PlainText
        color: chip.textColor
        font.pixelSize: Math.max(1, (chip.compact ? 12 : 14) * chip.s)
        font.weight: chip.bold ? Font.Black : Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
