import QtQuick
// The lower third's layout on a transparent background: a side column with the lifelines and
// the prize list, and the question block at the bottom of the rest.
Item {
    id: output
    required property var feed
    property real s: 1
    property real windowHeight: 720
    property var flashKinds: []
    property real flashValue: 0

    Item {
        anchors.fill: parent
        anchors.margins: 10 * output.s

        Item {
            id: side
            objectName: "sideColumn"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 240 * output.s

            LifelinesPanel {
                id: lifelines
                objectName: "lifelinesPanel"
                width: parent.width
                height: implicitHeight
                feed: output.feed
                s: output.s
            }
            PrizeLadderPanel {
                objectName: "prizePanel"
                anchors.top: lifelines.bottom
                anchors.topMargin: 10 * output.s
                anchors.bottom: parent.bottom
                width: parent.width
                feed: output.feed
                s: output.s
            }
        }

        LowerThirdBlock {
            objectName: "questionBlock"
            anchors.left: side.right
            anchors.leftMargin: 12 * output.s
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            feed: output.feed
            s: output.s
            windowHeight: output.windowHeight
            flashKinds: output.flashKinds
            flashValue: output.flashValue
        }
    }
}
