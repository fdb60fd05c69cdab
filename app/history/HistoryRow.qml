import QtQuick
import BibleKelvora.Controls
// One past game: when it was played, how far it went, its prize and lifelines, how it ended, and
// its export. Fixed colours, whatever the theme.
Rectangle {
    id: row
    required property var game
    signal exportRequested()

    readonly property color endingColour: row.game.damaged ? "#9AA4B2"
                                          : row.game.unfinished ? "#FFD24A"
                                          : row.game.ending === "Won the round" ? "#3BE37A" : "#FF6B6B"

    implicitHeight: 76
    radius: 12
    color: "#0B1630"
    border.color: Qt.rgba(1, 1, 1, 0.12)
    border.width: 1

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.right: exportButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Row {
            spacing: 12
            Text {
                text: row.game.when
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: endingLabel.implicitWidth + 16
                height: 22
                radius: 11
                color: "transparent"
                border.color: row.endingColour
                Text {
                    id: endingLabel
                    anchors.centerIn: parent
                    text: row.game.ending
                    textFormat: Text.PlainText
                    color: row.endingColour
                    font.pixelSize: 12
                    font.weight: Font.Black
                }
            }
        }
        Text {
            width: parent.width
            visible: !row.game.damaged
            text: [row.game.reached, row.game.prize, row.game.lifelines].join("  \u2022  ")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#C9D3E3"
            font.pixelSize: 14
        }
    }

    BkButton {
        id: exportButton
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: !row.game.damaged
        text: qsTr("EXPORT CSV")
        Accessible.name: qsTr("Export this game as CSV")
        iconName: "download"
        fill: "transparent"
        labelColor: "#00E5FF"
        borderColor: Qt.rgba(0, 229 / 255, 1, 0.6)
        borderWidth: 1.5
        radius: 10
        font.pixelSize: 13
        font.weight: Font.Black
        onClicked: row.exportRequested()
    }
}
