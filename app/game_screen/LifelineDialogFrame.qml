import QtQuick
import BibleKelvora.Core
// The background of the lifeline dialogs: the palette's surface, radius 16, laid over the
// window's background colour so that the game behind does not show through a translucent
// surface, with a faint accent edge that sets it off from a dark screen.
Item {
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppTheme.bk.bg
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppTheme.bk.surface
        border.width: 1
        border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.35)
    }
}
