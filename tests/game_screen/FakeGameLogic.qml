import QtQuick

// Stands in for the game screen's logic in the view tests: the view-facing state as plain
// properties, and intents that only record that they were called.
QtObject {
    property bool loading: false
    property string bootError: ""
    property bool hasGame: true
    property int level: 3
    property string prompt: "Who built the ark?"
    property var options: ["Moses", "Noah", "Abraham", "David"]
    property int correctIndex: 1
    property int selectedIndex: -1
    property string revealState: "idle"
    property bool isCorrect: false
    property bool wrongRevealed: false
    property bool gameEnded: false
    property var disabledOptions: []
    property var flashKinds: ["", "", "", ""]
    property bool flashPulseRunning: false
    property bool timerEnabled: true
    property int secondsLeft: 12
    property var prizeLevelLabels: ["$0", "$1,000", "$2,000", "$3,000", "$5,000", "$7,500", "$10,000",
        "$12,500", "$15,000", "$25,000", "$50,000", "$100,000", "$250,000", "$1,000,000", "$10,000,000"]
    property var guaranteedLevels: [5, 10]
    property int playableLevels: 15
    property bool lifeline5050Available: true
    property bool lifelinePhoneAvailable: true
    property bool lifelineAudienceAvailable: true
    property bool lifelineSwitchAvailable: true
    property string bibleRef: "Genesis 6:14"
    property string kjvVerseText: "Make thee an ark of gopher wood."
    property string explanation: "God told Noah to build the ark."
    property bool muted: false

    property var calls: []
    signal focusRequested()

    function record(name) { calls = calls.concat([name]); }
    function handleSelect(i) { record("select " + i); }
    function handleLock() { record("lock"); }
    function handleFinal() { record("final"); }
    function handleNext() { record("next"); }
    function handleEnd() { record("end"); }
    function restart() { record("restart"); }
    function toggleMute() { record("mute"); }
    function themeToggled() { record("theme"); }
    function openSettings() { record("settings"); }
    function use5050() { record("5050"); }
    function usePhone() { record("phone"); }
    function useAudience() { record("audience"); }
    function useSwitch() { record("switch"); }
}
