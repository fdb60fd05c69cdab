import QtQuick
import BibleKelvora.Instructions
// The moving backdrop of the instruction screen: drifting Bible references, twinkling stars, two
// slowly turning icons and a fine sparkle on a blue gradient (painted by VerseBackdrop), driven by
// a cycle that runs from 0 to 1 over 10 s and starts again. It takes no input.
Item {
    id: background
    property alias t: painter.t
    property alias running: cycle.running
    readonly property var references: painter.shownReferences

    VerseBackdrop {
        id: painter
        objectName: "verseBackdrop"
        anchors.fill: parent
    }

    NumberAnimation {
        id: cycle
        target: painter
        property: "t"
        from: 0
        to: 1
        duration: 10000
        loops: Animation.Infinite
        running: background.visible
    }
}
