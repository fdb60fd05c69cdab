pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core
// "PRIZES" and the lower third's list of levels, level 1 at the top: the current level gold,
// safe havens orange, levels above the playable ones marked " • LOCKED" and dimmed. The list
// scrolls when the rows do not fit and keeps the current level in view.
BroadcastSafePlate {
    id: panel
    required property var feed
    property real s: 1

    readonly property bool light: AppTheme.bk.isLight
    readonly property alias rowCount: list.count

    function rowText(n, label) {
        return n + ". " + label + (n > feed.playableLevels ? qsTr(" • LOCKED") : "");
    }
    function isSafe(n) {
        const safe = feed.guaranteedLevels || [];
        for (let i = 0; i < safe.length; ++i)
            if (Number(safe[i]) === n) return true;
        return false;
    }

    radius: 16 * s
    strength: 0.76

    GlassPlate {
        anchors.fill: parent
        anchors.margins: 2 * panel.s
        radius: 16 * panel.s
        borderColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.55)
        sheen: panel.light ? 0.1 : 0.14
        shadow: panel.light ? 0.16 : 0.3

        Text {
            id: title
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12 * panel.s
            text: qsTr("PRIZES")
            color: AppTheme.bk.gold
            font.pixelSize: Math.max(1, 13 * panel.s)
            font.weight: Font.Black
        }

        ListView {
            id: list
            objectName: "prizeList"
            anchors.top: title.bottom
            anchors.topMargin: 6 * panel.s
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 10 * panel.s
            anchors.rightMargin: 10 * panel.s
            anchors.bottomMargin: 10 * panel.s
            clip: true
            interactive: false
            model: (panel.feed.prizeLevels || []).length
            currentIndex: Number(panel.feed.level) - 1
            highlightFollowsCurrentItem: false
            onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex < count) positionViewAtIndex(currentIndex, ListView.Contain)
            onHeightChanged: if (currentIndex >= 0 && currentIndex < count) positionViewAtIndex(currentIndex, ListView.Contain)

            delegate: Item {
                id: slot
                required property int index
                readonly property int level: index + 1
                readonly property bool current: level === Number(panel.feed.level)
                readonly property bool safe: !current && panel.isSafe(level)
                readonly property bool locked: level > Number(panel.feed.playableLevels)
                readonly property color tone: current ? AppTheme.bk.gold : safe ? AppTheme.bk.orange : AppTheme.bk.accent

                objectName: "prizeRow" + level
                width: ListView.view.width
                height: 34 * panel.s
                opacity: locked ? 0.45 : 1

                Rectangle {
                    objectName: "prizeRowFrame"
                    y: 2 * panel.s
                    width: parent.width
                    height: 30 * panel.s
                    radius: 10 * panel.s
                    color: slot.current ? Qt.rgba(slot.tone.r, slot.tone.g, slot.tone.b, 0.22)
                         : slot.safe ? Qt.rgba(slot.tone.r, slot.tone.g, slot.tone.b, 0.16) : "transparent"
                    border.width: slot.current ? 2 : 1
                    border.color: slot.current || slot.safe ? slot.tone : Qt.rgba(slot.tone.r, slot.tone.g, slot.tone.b, 0.18)

                    Text {
                        objectName: "prizeRowText"
                        anchors.fill: parent
                        anchors.leftMargin: 10 * panel.s
                        anchors.rightMargin: 10 * panel.s
                        text: panel.rowText(slot.level, String((panel.feed.prizeLevels || [])[slot.index] ?? ""))
                        textFormat: Text.PlainText
                        color: slot.current ? AppTheme.bk.gold : slot.safe ? AppTheme.bk.orange : AppTheme.bk.text
                        font.pixelSize: Math.max(1, (slot.current ? 12.5 : 10.5) * panel.s)
                        font.weight: slot.current ? Font.Black : Font.Bold
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
