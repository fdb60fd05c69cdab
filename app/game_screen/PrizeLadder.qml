pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core
// The prize ladder: "PRIZES" over one row per level, level 1 at the bottom. The current level is
// gold, safe havens orange, levels above the playable ones read "  • LOCKED" and are dimmed.
// The list scrolls when the rows do not fit and keeps the current level in view.
Rectangle {
    id: ladder
    property var labels: []          // one text per level, level 1 first
    property int currentLevel: 0
    property var safeLevels: []      // safe-haven level numbers
    property int playableLevels: 0
    property bool compact: false
    property real s: 1

    readonly property real rowHeight: (compact ? 28 : 36) * s
    readonly property alias rowCount: list.count

    function rowText(n, label) {
        return n + ". " + label + (n > playableLevels ? qsTr("  • LOCKED") : "");
    }
    function isSafe(n) {
        for (let i = 0; i < (safeLevels ? safeLevels.length : 0); ++i)
            if (Number(safeLevels[i]) === n) return true;
        return false;
    }

    implicitWidth: (compact ? 145 : 190) * s
    radius: 12 * s
    color: AppTheme.bk.isLight ? AppTheme.bk.surface
                               : Qt.rgba(AppTheme.bk.surface.r, AppTheme.bk.surface.g, AppTheme.bk.surface.b, 0.65)
    border.width: 1
    border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.6)

    Text {
        id: heading
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 10 * ladder.s
        anchors.leftMargin: 8 * ladder.s
        anchors.rightMargin: 8 * ladder.s
        text: qsTr("PRIZES")
        color: AppTheme.bk.gold
        font.pixelSize: Math.max(1, (ladder.compact ? 13 : 16) * ladder.s)
        font.weight: Font.Bold
        elide: Text.ElideRight
    }

    ListView {
        id: list
        objectName: "ladderList"
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 6 * ladder.s
        anchors.leftMargin: 8 * ladder.s
        anchors.rightMargin: 8 * ladder.s
        anchors.bottomMargin: 10 * ladder.s
        clip: true
        spacing: 2 * ladder.s
        verticalLayoutDirection: ListView.BottomToTop
        boundsBehavior: Flickable.StopAtBounds
        model: ladder.labels ? ladder.labels.length : 0
        currentIndex: ladder.currentLevel - 1
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex < count) positionViewAtIndex(currentIndex, ListView.Contain)
        onHeightChanged: if (currentIndex >= 0 && currentIndex < count) positionViewAtIndex(currentIndex, ListView.Contain)

        delegate: Rectangle {
            required property int index
            readonly property int level: index + 1
            readonly property bool current: level === ladder.currentLevel
            readonly property bool safe: !current && ladder.isSafe(level)
            readonly property bool locked: level > ladder.playableLevels
            readonly property color tone: current ? AppTheme.bk.gold : safe ? AppTheme.bk.orange : AppTheme.bk.accent
            readonly property string label: ladder.rowText(level, String(ladder.labels[index] ?? ""))

            objectName: "ladderRow" + level
            width: ListView.view.width
            height: ladder.rowHeight
            radius: 8 * ladder.s
            opacity: locked ? 0.45 : 1
            color: current ? Qt.rgba(tone.r, tone.g, tone.b, 0.22)
                 : safe ? Qt.rgba(tone.r, tone.g, tone.b, 0.16) : "transparent"
            border.width: current ? 2 : 1
            border.color: current || safe ? tone : Qt.rgba(tone.r, tone.g, tone.b, 0.18)

            Text {
                objectName: "rowText"
                anchors.fill: parent
                anchors.leftMargin: 4 * ladder.s
                anchors.rightMargin: 4 * ladder.s
                text: parent.label
                textFormat: Text.PlainText
                color: parent.current ? AppTheme.bk.gold : parent.safe ? AppTheme.bk.orange : AppTheme.bk.text
                font.pixelSize: Math.max(1, (parent.current ? (ladder.compact ? 12 : 14) : (ladder.compact ? 10 : 11)) * ladder.s)
                font.weight: parent.current ? Font.Bold : Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
}
