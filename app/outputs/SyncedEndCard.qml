import QtQuick
import QtQuick.Layouts
import BibleKelvora.Controls
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The end of the host's game in an output window: a trophy and "CONGRATULATIONS", or a cancel
// mark and "GAME OVER", over the amount the contestant goes home with and the host's final line.
Rectangle {
    id: card
    property bool success: false
    property real payout: 0
    property string finalMessage: ""

    readonly property string trimmedMessage: finalMessage.trim()
    readonly property color tone: success ? AppTheme.bk.green : AppTheme.bk.red

    implicitHeight: column.implicitHeight + 36
    height: implicitHeight
    radius: 18
    color: Qt.rgba(AppTheme.bk.surface.r, AppTheme.bk.surface.g, AppTheme.bk.surface.b, 0.75)
    border.width: 1
    border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.35)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 10

        Icon {
            objectName: "endIcon"
            Layout.alignment: Qt.AlignHCenter
            name: card.success ? "emoji_events" : "cancel"
            size: 64
            color: card.tone
        }
        Text {
            objectName: "endTitle"
            Layout.fillWidth: true
            text: card.success ? qsTr("CONGRATULATIONS") : qsTr("GAME OVER")
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.pixelSize: 28
            font.weight: Font.Black
            font.letterSpacing: 1.2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "endLine"
            Layout.fillWidth: true
            text: card.success ? qsTr("You finished the round!") : qsTr("You gave it a good try.\nBetter luck next time!")
            textFormat: Text.PlainText
            color: AppTheme.bk.textMuted
            font.pixelSize: 14
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: box.implicitHeight + 28
            radius: 14
            color: Qt.rgba(AppTheme.bk.bg.r, AppTheme.bk.bg.g, AppTheme.bk.bg.b, 0.35)
            border.width: 1
            border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.22)

            ColumnLayout {
                id: box
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    text: qsTr("YOU GO HOME WITH")
                    textFormat: Text.PlainText
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 13
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.1
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    objectName: "endPayout"
                    Layout.fillWidth: true
                    text: MoneyText.formatNumber(card.payout)
                    textFormat: Text.PlainText
                    color: card.tone
                    font.pixelSize: 36
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "endMessage"
                    Layout.fillWidth: true
                    visible: card.trimmedMessage !== ""
                    text: card.trimmedMessage
                    textFormat: Text.PlainText
                    color: AppTheme.bk.text
                    font.pixelSize: 13
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
