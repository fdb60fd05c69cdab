import QtQuick
import QtQuick.Layouts
import BibleKelvora.Core
import BibleKelvora.GameScreen
import BibleKelvora.Outputs
// Loaders build the parts of this view, so its components cannot be bound to this file (a bound
// component loads only where it was made); they reach the view through its id.
// qmllint disable unqualified
// The lower-third output window's view: on a transparent background, the lifelines, the prize
// list and the question block, moved and flashed by the host's cues, with the compact reference
// under them after a reveal. The waiting text and the end card stand on the palette's `bg`.
Item {
    id: view
    required property var feed
    property color background: AppTheme.bk.bg

    readonly property real s: Math.max(0.6, Math.min(1.0, Math.min(width / 1280, height / 720)))
    readonly property bool showsGame: !feed.waiting && !feed.showsEndCard

    Rectangle {
        anchors.fill: parent
        visible: !view.showsGame
        color: view.feed.waiting ? view.background : AppTheme.bk.bg
    }

    Text {
        objectName: "waitingText"
        anchors.centerIn: parent
        visible: view.feed.waiting
        text: qsTr("Waiting for host...")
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
        anchors.fill: parent
        active: view.showsGame
        sourceComponent: scene
    }

    Component {
        id: scene
        Item {
            id: game
            property real flashValue: 0

            function configureDriver() {
                driver.configure(view.feed.animPhase, view.feed.animTick, view.feed.selectedIndex, view.feed.correctIndex);
            }

            OutAnswerFlashDriver {
                id: driver
                onCueStarted: phase => { if (phase !== AnimPhase.Idle) wrapper.play(); }
            }
            Component.onCompleted: configureDriver()
            Connections {
                target: view.feed
                function onAnimationChanged() { game.configureDriver(); }
            }
            SequentialAnimation {
                running: driver.pulseRunning
                loops: Animation.Infinite
                NumberAnimation { target: game; property: "flashValue"; from: 0; to: 1; duration: 260; easing.type: Easing.InOutQuad }
                NumberAnimation { target: game; property: "flashValue"; from: 1; to: 0; duration: 260; easing.type: Easing.InOutQuad }
                onRunningChanged: if (!running) game.flashValue = 0
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10

                SyncAnimWrapper {
                    id: wrapper
                    objectName: "animWrapper"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    animPhase: view.feed.animPhase

                    LowerThirdOutput {
                        objectName: "lowerThirdOutput"
                        anchors.fill: parent
                        feed: view.feed
                        s: view.s
                        windowHeight: view.height
                        flashKinds: driver.flashKinds
                        flashValue: game.flashValue
                    }
                }
                // Made when shown, so that it lays out the texts of this reveal.
                Loader {
                    objectName: "referenceLoader"
                    active: view.feed.showReference
                    visible: active
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(110, Math.min(180, 0.22 * view.height))
                    sourceComponent: ReferencePanel {
                        objectName: "referencePanel"
                        compact: true
                        s: 0.95
                        correctLetter: String.fromCharCode(65 + Number(view.feed.correctIndex))
                        bibleRef: view.feed.bibleRef
                        verseText: view.feed.kjvVerseText
                        explanation: view.feed.explanation
                        isCorrect: view.feed.isCorrect
                    }
                }
            }
        }
    }
}
