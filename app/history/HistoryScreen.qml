pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.History
// The game history: past games newest first, unfinished and damaged ones marked, each exported as
// CSV on its own or all together. Fixed colours, whatever the theme.
Rectangle {
    id: page
    property var screens
    property string screenName
    // The history shown; tests hand in their own.
    property GameHistoryList history: GameHistoryList {}

    function exportCsv(index) {
        const result = page.history.exportCsv(index);
        messageBar.show(result.startsWith("Could not") ? result : qsTr("Saved to %1").arg(result), 5000);
    }

    color: "#050B18"
    Component.onCompleted: page.history.reload()
    Component.onDestruction: messageBar.close()

    Rectangle {
        id: titleBar
        width: parent.width
        height: 56
        color: "black"
        z: 1
        ToolButton {
            id: backButton
            objectName: "backButton"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            contentItem: Icon { name: "arrow_back"; size: 24; color: "white" }
            background: Rectangle {
                radius: 24
                color: "white"
                opacity: backButton.down ? 0.2 : backButton.hovered ? 0.1 : 0
            }
            onClicked: if (page.screens) page.screens.close(page)
        }
        Text {
            anchors.left: backButton.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Game History")
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        BkButton {
            objectName: "exportAllButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            enabled: page.history.games.length > 0
            text: qsTr("EXPORT ALL (CSV)")
            iconName: "download"
            fill: "#00E5FF"
            labelColor: "black"
            radius: 10
            font.pixelSize: 13
            font.weight: Font.Black
            onClicked: page.exportCsv(-1)
        }
    }

    Text {
        id: problemLine
        objectName: "historyProblem"
        anchors.top: titleBar.bottom
        anchors.topMargin: visible ? 12 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.history.problem !== ""
        height: visible ? implicitHeight : 0
        text: page.history.problem
        textFormat: Text.PlainText
        color: "#FFB4A8"
        font.pixelSize: 14
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.top: problemLine.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(980, parent.width - 32)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        clip: true
        model: page.history.games
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: HistoryRow {
            required property int index
            required property var modelData
            width: list.width
            game: modelData
            onExportRequested: page.exportCsv(index)
        }
        Text {
            anchors.centerIn: parent
            visible: list.count === 0
            text: qsTr("No games played yet.")
            color: "#C9D3E3"
            font.pixelSize: 16
        }
    }

    BkMessageBar { id: messageBar }
}
