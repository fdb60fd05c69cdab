import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The card of a result screen, centred over the whole screen: rounded `surface` card with a
// coloured outline and glow, at most `maxCardWidth` wide (94 % of the width when compact) and
// 92 % of the height, scrolling when its content is taller. It grows from 0.92 to 1.0 of its size
// (ease-out-back) and fades in (ease-in-out) over `entryDuration` ms when it appears.
Item {
    id: frame

    property real s: 1
    property bool compact: false
    property real maxCardWidth: 600
    property color borderColor: AppTheme.bk.gold
    property color glowColor: borderColor
    property real glowStrength: 0.18
    property int entryDuration: 900
    readonly property alias card: card
    readonly property real padding: (compact ? 14 : 28) * s
    readonly property real spacing: (compact ? 8 : 14) * s
    default property alias content: column.data

    Item {
        id: card
        objectName: "resultCard"
        readonly property real radius: 24 * frame.s
        anchors.centerIn: parent
        width: frame.compact ? frame.width * 0.94 : Math.min(frame.maxCardWidth, frame.width - 32)
        height: Math.min(column.implicitHeight + 2 * frame.padding, frame.height * 0.92)
        scale: 0.92
        opacity: 0

        BkGlow {
            anchors.fill: parent
            radius: card.radius
            color: frame.glowColor
            spread: 16
            strength: frame.glowStrength
        }
        BkGlow {
            anchors.fill: parent
            radius: card.radius
            color: "black"
            spread: 10
            strength: AppTheme.bk.isLight ? 0.06 : 0.3
            offsetY: 4
        }
        Rectangle {
            anchors.fill: parent
            radius: card.radius
            color: AppTheme.bk.surface
            border.width: 2
            border.color: frame.borderColor
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: frame.padding
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height + 1
            clip: interactive
            ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            Column {
                id: column
                width: scroller.width
                spacing: frame.spacing
            }
        }
    }

    ParallelAnimation {
        running: true
        NumberAnimation {
            target: card; property: "scale"
            from: 0.92; to: 1.0
            duration: frame.entryDuration
            easing.type: Easing.OutBack
        }
        NumberAnimation {
            target: card; property: "opacity"
            from: 0; to: 1
            duration: frame.entryDuration
            easing.type: Easing.InOutCubic
        }
    }
}
