import QtQuick
import BibleKelvora.Core

// Stands in for SyncedOutputFeed: the same properties and signals, set by the tests.
QtObject {
    property bool waiting: false
    property string waitingText: "Waiting for host..."
    property bool showsEndCard: false
    property bool success: false
    property real payout: 0
    property string finalMessage: ""
    property int animPhase: AnimPhase.Idle
    property real animTick: 0
    property int level: 1
    property string prompt: "Who built the ark?"
    property var options: ["Noah", "Moses", "David", "Paul"]
    property int correctIndex: 0
    property int selectedIndex: -1
    property int revealState: RevealState.Idle
    property bool isCorrect: false
    property bool showReference: false
    property bool timerEnabled: false
    property int secondsLeft: 0
    property bool lifeline5050Available: true
    property bool lifelinePhoneAvailable: true
    property bool lifelineAudienceAvailable: true
    property bool lifelineSwitchAvailable: true
    property var disabledOptions: []
    property var prizeLevels: []
    property var ladderLabels: prizeLevels.length ? prizeLevels : Array(15).fill("0")
    property var guaranteedLevels: []
    property int playableLevels: 15
    property string bibleRef: "Genesis 6:14"
    property string kjvVerseText: "Make thee an ark of gopher wood."
    property string explanation: "God told Noah to build the ark."

    // The answers' looks in plain colours (the chosen one gold): the colour rule itself is the
    // C++ one, tested there.
    property var answers: [0, 1, 2, 3].map(i => ({
        index: i,
        letter: String.fromCharCode(65 + i),
        text: String(options[i] ?? ""),
        fill: i === selectedIndex ? AppTheme.bk.gold : AppTheme.bk.panel,
        labelColor: i === selectedIndex ? AppTheme.bk.onPrimary : AppTheme.bk.text,
        selected: i === selectedIndex,
        removed: disabledOptions.indexOf(i) >= 0,
        flashKind: FlashKind.None
    }))

    signal animationChanged()
}
