import QtQuick
import QtQuick.Layouts
import BibleKelvora.Core
// The lower third's question block: "QUESTION n" with the countdown, the prompt, and the answer
// grid, inside the broadcast plates. Its height is the larger of 240·s and 38 % of the window.
BroadcastSafePlate {
    id: block
    required property var feed
    property real s: 1
    property real windowHeight: 720
    property var flashKinds: []
    property real flashValue: 0

    readonly property bool light: AppTheme.bk.isLight

    height: Math.max(240 * s, 0.38 * windowHeight)
    radius: 22 * s
    strength: 0.78

    GlassPlate {
        anchors.fill: parent
        anchors.margins: 2 * block.s
        radius: 22 * block.s
        borderColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.85)
        sheen: block.light ? 0.12 : 0.16
        shadow: block.light ? 0.18 : 0.35

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12 * block.s
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 8 * block.s
                Text {
                    objectName: "blockTitle"
                    Layout.fillWidth: true
                    text: qsTr("QUESTION %1").arg(block.feed.level)
                    textFormat: Text.PlainText
                    color: AppTheme.bk.primary
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.5)
                    font.pixelSize: Math.max(1, 14 * block.s)
                    font.weight: Font.Black
                    font.letterSpacing: 1
                    elide: Text.ElideRight
                }
                LtTimerBadge {
                    objectName: "blockBadge"
                    visible: block.feed.timerEnabled
                    s: block.s
                    secondsLeft: block.feed.secondsLeft
                }
            }
            Text {
                objectName: "blockPrompt"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 8 * block.s
                text: block.feed.prompt
                textFormat: Text.PlainText
                color: AppTheme.bk.text
                font.pixelSize: Math.max(1, 18 * block.s)
                font.weight: Font.Black
                lineHeight: 1.1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                clip: true
            }
            AnswerGrid {
                objectName: "answerGrid"
                Layout.fillWidth: true
                Layout.topMargin: 10 * block.s
                Layout.preferredHeight: implicitHeight
                feed: block.feed
                s: block.s
                flashKinds: block.flashKinds
                flashValue: block.flashValue
            }
        }
    }
}
