pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core
// The question block: a glowing title ("QUESTION 7") over a glossy plate holding the prompt.
// Given less height than it asks for, the plate gives way (very small windows).
Item {
    id: block
    property string title: ""
    property string prompt: ""
    property bool compact: false
    property real s: 1

    readonly property real spacing: 6 * s
    readonly property real plateHeight: (compact ? 80 : 105) * s

    implicitHeight: titleBox.height + spacing + plateHeight

    Item {
        id: titleBox
        width: block.width
        height: titleText.implicitHeight
        // The glow: faint copies of the title around it.
        Repeater {
            model: [[-1, 0], [1, 0], [0, -1], [0, 1], [-2, 0], [2, 0], [0, -2], [0, 2]]
            Text {
                required property var modelData
                x: titleText.x + modelData[0] * 1.5
                y: titleText.y + modelData[1] * 1.5
                width: titleText.width
                text: titleText.text
                textFormat: Text.PlainText
                font: titleText.font
                horizontalAlignment: titleText.horizontalAlignment
                elide: titleText.elide
                color: AppTheme.bk.primary
                opacity: 0.18
            }
        }
        Text {
            id: titleText
            objectName: "questionTitle"
            width: parent.width
            text: block.title
            textFormat: Text.PlainText
            color: AppTheme.bk.primary
            font.pixelSize: Math.max(1, (block.compact ? 14 : 18) * block.s)
            font.weight: Font.Bold
            font.letterSpacing: 1.0
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    GlossyPlate {
        objectName: "promptPlate"
        y: titleBox.height + block.spacing
        width: block.width
        height: Math.max(0, Math.min(block.plateHeight, block.height - y))
        radius: (block.compact ? 22 : 28) * block.s

        Text {
            objectName: "promptText"
            anchors.fill: parent
            anchors.leftMargin: 14 * block.s
            anchors.rightMargin: 14 * block.s
            anchors.topMargin: 10 * block.s
            anchors.bottomMargin: 10 * block.s
            text: block.prompt
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.pixelSize: Math.max(1, (block.compact ? 16 : 20) * block.s)
            font.weight: Font.ExtraBold
            lineHeight: 1.1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: block.compact ? 6 : 8
            elide: Text.ElideRight
        }
    }
}
