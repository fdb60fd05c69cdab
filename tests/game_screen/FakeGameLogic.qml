import QtQuick
import BibleKelvora.Core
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
    property int revealState: RevealState.Idle
    property bool isCorrect: false
    property bool wrongRevealed: false
    property bool gameEnded: false
    property var disabledOptions: []
    property var flashKinds: [FlashKind.None, FlashKind.None, FlashKind.None, FlashKind.None]
    // The answers' looks in plain colours: the colour rule itself is the C++ one, tested there.
    // A test that cares about colours sets `answers` itself.
    property var answers: [0, 1, 2, 3].map(i => ({
        index: i,
        letter: String.fromCharCode(65 + i),
        text: String(options[i] ?? ""),
        fill: AppTheme.bk.panel,
        labelColor: AppTheme.bk.text,
        selected: i === selectedIndex,
        removed: disabledOptions.indexOf(i) >= 0,
        flashKind: flashKinds[i]
    }))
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
    // What each intent is recorded as.
    function intentName(intent) {
        switch (intent) {
        case HostIntent.SelectA: return "select 0";
        case HostIntent.SelectB: return "select 1";
        case HostIntent.SelectC: return "select 2";
        case HostIntent.SelectD: return "select 3";
        case HostIntent.Lock: return "lock";
        case HostIntent.Reveal: return "final";
        case HostIntent.Next: return "next";
        case HostIntent.End: return "end";
        case HostIntent.Restart: return "restart";
        case HostIntent.Mute: return "mute";
        case HostIntent.FiftyFifty: return "5050";
        case HostIntent.Phone: return "phone";
        case HostIntent.Audience: return "audience";
        case HostIntent.Switch: return "switch";
        case HostIntent.Theme: return "theme";
        default: return "intent " + intent;
        }
    }
    function perform(intent) {
        record(intentName(intent));
        return Refusal.None;
    }
    function openSettings() { record("settings"); }
}
