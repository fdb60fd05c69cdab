import QtQuick
import BibleKelvora.Core
// Loaders build the parts of this view, so its components cannot be bound to this file (a bound
// component loads only where it was made); they reach the view through its id.
// qmllint disable unqualified
// An output window's view (contestant, question, answers or timer): the waiting text until the
// host's snapshot can be read, the end card when the host's game has ended, otherwise the part
// of the game that the mode shows. Everything comes from `feed` (a SyncedOutputFeed).
Rectangle {
    id: view
    required property var feed
    property int mode: 1           // the window's output mode: 1 contestant .. 4 timer
    property color background: AppTheme.bk.bg

    readonly property bool showsGame: !feed.waiting && !feed.showsEndCard

    color: feed.waiting ? background : AppTheme.bk.bg

    Text {
        objectName: "waitingText"
        anchors.centerIn: parent
        visible: view.feed.waiting
        text: view.feed.waitingText
        textFormat: Text.PlainText
        color: AppTheme.bk.textMuted
        font.pixelSize: 18
        font.bold: true
    }

    SyncedEndCard {
        objectName: "endCard"
        visible: !view.feed.waiting && view.feed.showsEndCard
        anchors.centerIn: parent
        width: Math.min(820, view.width - 20)
        success: view.feed.success
        payout: view.feed.payout
        finalMessage: view.feed.finalMessage
    }

    Loader {
        id: layout
        anchors.fill: parent
        active: view.showsGame
        sourceComponent: NdiOutputOnly {
            feed: view.feed
            mode: view.mode
        }
    }
}
