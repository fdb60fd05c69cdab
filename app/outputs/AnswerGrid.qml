import QtQuick
import BibleKelvora.Core
// The lower third's answers: A and B above, C and D below, 10·s apart, each tile half the width.
// The grid keeps its four places whatever is removed or missing.
Item {
    id: grid
    required property var feed
    property real s: 1
    property var flashKinds: []   // per option: "", "lock", "correct" or "wrong"
    property real flashValue: 0

    readonly property real gap: 10 * s
    readonly property real tileWidth: (width - gap) / 2
    readonly property real tileHeight: 52 * s
    readonly property color frameColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.55)
    // The answers' state that the colour rules read: a binding calling them depends on it.
    readonly property var answerState: [feed.revealState, feed.selectedIndex, feed.correctIndex]

    function isRemoved(i) {
        const removed = feed.disabledOptions || [];
        for (let k = 0; k < removed.length; ++k)
            if (Number(removed[k]) === i) return true;
        return false;
    }

    implicitHeight: 2 * tileHeight + gap

    Repeater {
        model: 4
        AnswerTile {
            required property int index
            objectName: "tile" + index
            x: (index % 2) * (grid.tileWidth + grid.gap)
            y: Math.floor(index / 2) * (grid.tileHeight + grid.gap)
            width: grid.tileWidth
            height: grid.tileHeight
            s: grid.s
            letter: String.fromCharCode(65 + index)
            text: String((grid.feed.options || [])[index] ?? "")
            disabled: grid.isRemoved(index)
            baseFill: { grid.answerState; return grid.feed.optionFill(index, AppTheme.bk); }
            textColor: { grid.answerState; return grid.feed.optionTextColor(index, AppTheme.bk); }
            frameColor: grid.frameColor
            flashKind: String((grid.flashKinds || [])[index] ?? "")
            flashValue: grid.flashValue
        }
    }
}
