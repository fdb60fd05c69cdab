import QtQuick
import BibleKelvora.Core
// One answer of the lower third: the letter in its cell and the option text on a glass plate in
// its state colour. While it carries a flash kind, its fill pulses towards the flash colour with
// `flashValue` (0..1). A removed option is an empty space of the same height.
Item {
    id: tile
    property real s: 1
    property string letter: ""
    property string text: ""
    property bool disabled: false
    property color baseFill: AppTheme.bk.panel
    property color textColor: AppTheme.bk.text
    property color frameColor: AppTheme.bk.accent
    property int flashKind: FlashKind.None
    property real flashValue: 0

    readonly property bool light: AppTheme.bk.isLight
    readonly property color flashColor: AppTheme.bk.flashColor(flashKind)
    // The base fill blended towards the flash colour by the pulse.
    readonly property color flashFill: {
        if (flashKind === FlashKind.None) return baseFill;
        const v = Math.max(0, Math.min(1, flashValue));
        return Qt.rgba(baseFill.r + (flashColor.r - baseFill.r) * v, baseFill.g + (flashColor.g - baseFill.g) * v,
                       baseFill.b + (flashColor.b - baseFill.b) * v, baseFill.a + (flashColor.a - baseFill.a) * v);
    }

    implicitHeight: 52 * s

    BroadcastSafePlate {
        objectName: "tilePlate"
        visible: !tile.disabled
        anchors.fill: parent
        radius: 18 * tile.s
        strength: 0.74

        GlassPlate {
            objectName: "tileGlass"
            anchors.fill: parent
            anchors.margins: 2 * tile.s
            radius: 18 * tile.s
            fill: tile.flashFill
            borderColor: tile.frameColor
            sheen: Qt.colorEqual(tile.flashFill, AppTheme.bk.gold) ? (tile.light ? 0.08 : 0.1) : (tile.light ? 0.12 : 0.14)
            shadow: tile.light ? 0.16 : 0.3

            Text {
                id: letterText
                objectName: "tileLetter"
                x: 0
                width: 44 * tile.s
                height: parent.height
                text: tile.letter
                textFormat: Text.PlainText
                color: tile.textColor
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.45)
                font.pixelSize: Math.max(1, 18 * tile.s)
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                objectName: "tileText"
                anchors.left: letterText.right
                anchors.right: parent.right
                anchors.leftMargin: 8 * tile.s
                anchors.rightMargin: 8 * tile.s
                height: parent.height
                text: tile.text
                textFormat: Text.PlainText
                color: tile.textColor
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.45)
                font.pixelSize: Math.max(1, 13 * tile.s)
                font.weight: Font.Black
                lineHeight: 1.05
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
