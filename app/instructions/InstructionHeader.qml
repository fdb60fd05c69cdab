import QtQuick
import BibleKelvora.Controls
// The instruction screen's header: the two glowing words with their icons shrunk to fit one line,
// a gold-cyan-gold bar, the screen's name and the step counter beside the question count chip.
Column {
    id: header
    required property var screen
    required property var logic
    spacing: screen.sz(6, 4, 8)

    Item {
        id: titleLine
        width: parent.width
        height: words.implicitHeight * words.scale
        Row {
            id: words
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            scale: Math.min(1, titleLine.width / Math.max(1, implicitWidth))
            transformOrigin: Item.Top
            readonly property real size: header.screen.sz(28, 18, 28)
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "menu_book"; size: words.size; color: header.screen.gold }
            GlowText { text: qsTr("BIBLE"); glowColor: header.screen.gold; pixelSize: words.size }
            Item { width: 6; height: 1 }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "emoji_events"; size: words.size; color: header.screen.cyan }
            GlowText { text: qsTr("KELVORA"); glowColor: header.screen.cyan; pixelSize: words.size }
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: (header.screen.compact ? 160 : 200) * header.screen.s
        height: (header.screen.compact ? 2.5 : 6) * header.screen.s
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: header.screen.gold }
            GradientStop { position: 0.5; color: header.screen.cyan }
            GradientStop { position: 1.0; color: header.screen.gold }
        }
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("CONTESTANT INSTRUCTIONS")
        color: "white"
        font.pixelSize: header.screen.sz(18, 14, 18)
        font.weight: Font.Bold
        font.letterSpacing: 1
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Text {
            objectName: "stepCounter"
            anchors.verticalCenter: parent.verticalCenter
            text: header.logic ? qsTr("Step %1 of %2").arg(header.logic.stepNumber).arg(header.logic.stepCount) : ""
            color: Qt.rgba(1, 1, 1, 0.7)
            font.italic: true
            font.pixelSize: header.screen.sz(14, 12, 15)
        }
        InstructionChip {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("3,007 Questions")
            tint: header.screen.green
            pixelSize: header.screen.sz(12, 10, 13)
        }
    }
}
