import QtQuick
import QtQuick.Layouts
import BibleKelvora.Core
// Shown after a reveal: right or wrong with the correct letter, the Bible reference, the verse
// and the explanation. Texts that do not fit the plate end with an ellipsis.
GlossyPlate {
    id: panel
    property string correctLetter: ""
    property string bibleRef: ""
    property string verseText: ""
    property string explanation: ""
    property bool isCorrect: false
    property bool compact: false
    property real s: 1

    readonly property real textSize: Math.max(1, (compact ? 11 : 12) * s)

    implicitHeight: (compact ? 92 : 110) * s
    radius: 18 * s

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 14 * panel.s
        anchors.rightMargin: 14 * panel.s
        anchors.topMargin: 10 * panel.s
        anchors.bottomMargin: 10 * panel.s
        spacing: 2 * panel.s

        RowLayout {
            Layout.fillWidth: true
            spacing: 6 * panel.s
            Text {
                objectName: "verdictIcon"
                text: panel.isCorrect ? "check_circle" : "cancel"
                font.family: "Material Icons"
                font.pixelSize: Math.max(1, 18 * panel.s)
                color: panel.isCorrect ? AppTheme.bk.green : AppTheme.bk.red
            }
            Text {
                objectName: "verdictText"
                Layout.fillWidth: true
                // Whole pixels: the layout rounds widths down, and a fraction short elides.
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.minimumWidth: Math.ceil(implicitWidth)
                text: panel.isCorrect ? qsTr("Correct (Answer: %1)").arg(panel.correctLetter)
                                      : qsTr("Wrong (Correct: %1)").arg(panel.correctLetter)
                textFormat: Text.PlainText
                color: AppTheme.bk.text
                font.pixelSize: Math.max(1, (panel.compact ? 12 : 13) * panel.s)
                font.weight: Font.Black
                elide: Text.ElideRight
            }
            Text {
                objectName: "referenceText"
                Layout.fillWidth: true
                text: qsTr("KJV • %1").arg(panel.bibleRef)
                textFormat: Text.PlainText
                color: AppTheme.bk.gold
                font.pixelSize: Math.max(1, (panel.compact ? 11 : 12) * panel.s)
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "verseText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: implicitHeight
            Layout.maximumHeight: implicitHeight
            text: panel.verseText
            textFormat: Text.PlainText
            color: AppTheme.bk.textMuted
            font.pixelSize: panel.textSize
            font.weight: Font.Bold
            lineHeight: 1.15
            wrapMode: Text.Wrap
            maximumLineCount: panel.compact ? 4 : 6
            elide: Text.ElideRight
            clip: true
        }
        Text {
            objectName: "explanationText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: implicitHeight
            Layout.maximumHeight: implicitHeight
            text: qsTr("Explanation: %1").arg(panel.explanation)
            textFormat: Text.PlainText
            color: AppTheme.bk.textMuted
            font.pixelSize: panel.textSize
            font.weight: Font.DemiBold
            lineHeight: 1.15
            wrapMode: Text.Wrap
            maximumLineCount: panel.compact ? 2 : 4
            elide: Text.ElideRight
            clip: true
        }
    }
}
