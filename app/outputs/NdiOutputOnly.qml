import QtQuick
import QtQuick.Layouts
import BibleKelvora.Core
import BibleKelvora.GameScreen
import BibleKelvora.Outputs
// Loaders build the parts of this view, so its components cannot be bound to this file (a bound
// component loads only where it was made); they reach the view through its id.
// qmllint disable unqualified
// One mode's layout of the game on show, from the decoded snapshot in `feed`: the contestant's
// full picture (ladder, lifelines, question, answers, reference), the question alone, the
// answers alone or the countdown alone. The answers flash with the host's cues.
Rectangle {
    id: layout
    required property var feed
    property int mode: 1 // 1 contestant, 2 question, 3 answers, 4 timer

    // The pulse of the flashing answers, 0 → 1 → 0 every 520 ms while the driver flashes.
    property real flashValue: 0

    color: AppTheme.bk.bg

    // Answer i's look from the feed, with the glow of the host's cue on show.
    function plateData(i) {
        const look = (feed.answers || [])[i];
        if (!look) return ({});
        return {
            index: i,
            letter: look.letter,
            text: look.text,
            fill: look.fill,
            labelColor: look.labelColor,
            selected: look.selected,
            removed: look.removed,
            flashKind: (driver.flashKinds || [])[i] ?? FlashKind.None
        };
    }
    function configureDriver() {
        driver.configure(feed.animPhase, feed.animTick, feed.selectedIndex, feed.correctIndex);
    }

    OutAnswerFlashDriver { id: driver }
    Component.onCompleted: configureDriver()
    Connections {
        target: layout.feed
        function onAnimationChanged() { layout.configureDriver(); }
    }
    SequentialAnimation {
        running: driver.pulseRunning
        loops: Animation.Infinite
        NumberAnimation { target: layout; property: "flashValue"; from: 0; to: 1; duration: 260; easing.type: Easing.InOutQuad }
        NumberAnimation { target: layout; property: "flashValue"; from: 1; to: 0; duration: 260; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) layout.flashValue = 0
    }

    // Two rows of plates, A and B above, C and D below, 12 apart. Taps do nothing here.
    component PlateGrid: Column {
        spacing: 12
        AnswerRow {
            objectName: "answerRowAB"
            width: parent.width
            first: layout.plateData(0)
            second: layout.plateData(1)
            flashValue: layout.flashValue
        }
        AnswerRow {
            objectName: "answerRowCD"
            width: parent.width
            first: layout.plateData(2)
            second: layout.plateData(3)
            flashValue: layout.flashValue
        }
    }
    component Badge: TimerBadge {
        objectName: "timerBadge"
        visible: layout.feed.timerEnabled
        secondsLeft: layout.feed.secondsLeft
    }
    component Question: LowerThirdQuestion {
        objectName: "questionPlate"
        title: qsTr("QUESTION %1").arg(layout.feed.level)
        prompt: layout.feed.prompt
        height: implicitHeight
    }

    Loader {
        objectName: "modeLayout"
        anchors.fill: parent
        sourceComponent: layout.mode === OutputMode.Contestant ? contestant : layout.mode === OutputMode.Question ? question
                       : layout.mode === OutputMode.Answers ? answers : layout.mode === OutputMode.Timer ? timer : null
    }

    // Contestant: the ladder on the left; lifelines, question, answers and reference on the right.
    Component { id: contestant; Item { Item {
        objectName: "contestantLayout"
        anchors.fill: parent
        anchors.margins: 10

        PrizeLadder {
            id: ladder
            objectName: "prizeLadder"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: implicitWidth
            labels: layout.feed.ladderLabels
            currentLevel: layout.feed.level
            safeLevels: layout.feed.guaranteedLevels
            playableLevels: layout.feed.playableLevels
        }

        ColumnLayout {
            anchors.left: ladder.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            spacing: 0

            ContestantLifelinesRow {
                objectName: "lifelinesRow"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                lifeline5050Available: layout.feed.lifeline5050Available
                lifelinePhoneAvailable: layout.feed.lifelinePhoneAvailable
                lifelineAudienceAvailable: layout.feed.lifelineAudienceAvailable
                lifelineSwitchAvailable: layout.feed.lifelineSwitchAvailable
            }
            Question {
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.preferredHeight: implicitHeight
                Badge {
                    anchors.top: parent.top
                    anchors.right: parent.right
                }
            }
            Item {
                objectName: "answerArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 14
                Layout.minimumHeight: contestantGrid.implicitHeight
                PlateGrid {
                    id: contestantGrid
                    objectName: "answerGrid"
                    anchors.centerIn: parent
                    width: Math.min(980, parent.width)
                }
            }
            // Made when shown, so that it lays out the texts of this reveal.
            Loader {
                objectName: "referenceLoader"
                active: layout.feed.showReference
                visible: active
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.leftMargin: 6
                Layout.rightMargin: 6
                Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                sourceComponent: ReferencePanel {
                    objectName: "referencePanel"
                    correctLetter: String.fromCharCode(65 + Number(layout.feed.correctIndex))
                    bibleRef: layout.feed.bibleRef
                    verseText: layout.feed.kjvVerseText
                    explanation: layout.feed.explanation
                    isCorrect: layout.feed.isCorrect
                }
            }
        }
    } } }

    // Question: the question plate centred; the countdown in the top right corner.
    Component { id: question; Item {
        objectName: "questionLayout"
        Question {
            anchors.centerIn: parent
            width: Math.min(1100, parent.width - 20)
        }
        Badge {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
        }
    } }

    // Answers: the grid alone.
    Component { id: answers; Item {
        objectName: "answersLayout"
        PlateGrid {
            objectName: "answerGrid"
            anchors.centerIn: parent
            width: Math.min(980, parent.width - 20)
        }
    } }

    // Timer: the countdown alone, or nothing when the host runs no timer.
    Component { id: timer; Item {
        objectName: "timerLayout"
        Badge { anchors.centerIn: parent }
    } }
}
