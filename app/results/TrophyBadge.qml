import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// The round trophy emblem of the success screen: gold badge with a white trophy of 0.58 × d.
ResultBadge {
    id: trophy
    color: AppTheme.bk.gold

    Icon {
        anchors.centerIn: parent
        name: "emoji_events"
        size: trophy.diameter * 0.58
        color: "white"
    }
}
