import QtQuick

// Stands in for SyncedOutputFeed: the same properties, functions and signal, set by the tests.
QtObject {
    property bool waiting: false
    property string waitingText: "Waiting for host..."
    property bool showsEndCard: false
    property bool success: false
    property real payout: 0
    property string finalMessage: ""
    property string animPhase: "idle"
    property real animTick: 0
    property int level: 1
    property string prompt: "Who built the ark?"
    property var options: ["Noah", "Moses", "David", "Paul"]
    property int correctIndex: 0
    property int selectedIndex: -1
    property string revealState: "idle"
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

    signal payloadChanged()

    function optionFill(i, bk) {
        if (revealState === "revealed" && i === correctIndex) return bk.green;
        if (revealState === "revealed" && i === selectedIndex) return bk.red;
        return i === selectedIndex ? bk.gold : bk.panel;
    }
    function optionTextColor(i, bk) {
        if (revealState === "revealed" && (i === correctIndex || i === selectedIndex)) return "white";
        return i === selectedIndex ? bk.onPrimary : bk.text;
    }
}
