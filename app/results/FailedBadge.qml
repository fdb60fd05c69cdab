import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// The round failure emblem of the failed screen: red badge holding a white disc of 0.72 × d with
// a red cross of 0.52 × d.
ResultBadge {
    id: failed
    color: AppTheme.bk.red

    Rectangle {
        anchors.centerIn: parent
        width: failed.diameter * 0.72
        height: width
        radius: width / 2
        color: "white"

        Icon {
            anchors.centerIn: parent
            name: "close"
            size: failed.diameter * 0.52
            color: AppTheme.bk.red
        }
    }
}
