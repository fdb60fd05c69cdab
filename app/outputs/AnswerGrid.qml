pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core
// The lower third's answers: A and B above, C and D below, 10·s apart, each tile half the width.
// The grid keeps its four places whatever is removed or missing.
Item {
    id: grid
    required property var feed
    property real s: 1
    property var flashKinds: []   // per option: its FlashKind
    property real flashValue: 0

    readonly property real gap: 10 * s
    readonly property real tileWidth: (width - gap) / 2
    readonly property real tileHeight: 52 * s
    readonly property color frameColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.55)
    implicitHeight: 2 * tileHeight + gap

    Repeater {
        model: 4
        AnswerTile {
            required property int index
            readonly property var look: (grid.feed.answers || [])[index]
            objectName: "tile" + index
            x: (index % 2) * (grid.tileWidth + grid.gap)
            y: Math.floor(index / 2) * (grid.tileHeight + grid.gap)
            width: grid.tileWidth
            height: grid.tileHeight
            s: grid.s
            letter: String.fromCharCode(65 + index)
            text: look ? look.text : ""
            disabled: look ? look.removed : false
            baseFill: look ? look.fill : AppTheme.bk.panel
            textColor: look ? look.labelColor : AppTheme.bk.text
            frameColor: grid.frameColor
            flashKind: (grid.flashKinds || [])[index] ?? FlashKind.None
            flashValue: grid.flashValue
        }
    }
}
