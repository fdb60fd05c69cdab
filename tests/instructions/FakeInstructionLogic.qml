import QtQuick

// Stands in for InstructionScreenLogic in view tests: the same properties, intents that count
// their calls, and the same signals.
QtObject {
    property int position: 0
    property int stepCount: 12
    property bool isSummary: position >= 12
    property int stepNumber: Math.min(position + 1, 12)
    property string title: "THE QUIZ FORMAT"
    property string text: "You will answer 15 Bible questions of increasing difficulty."
    property string icon: "format_list_numbered"
    property bool speechReady: true
    property bool speaking: false
    property bool stepShown: true
    property bool buttonsVisible: !isSummary && stepShown && !speaking
    property bool previousVisible: position >= 1 && !isSummary
    property real progress: (Math.min(position, 11) + 1) / 12
    property string progressText: Math.round(100 * progress) + "% complete"
    property real flashOpacity: 0
    property real bottomTaskbarGap: 90

    property var calls: []
    signal stepAppeared()
    signal burstRequested()
    signal quizRequested()

    function open() { calls.push("open") }
    function speakCurrentInstruction() { calls.push("speak") }
    function nextStep() { calls.push("next") }
    function previousStep() { calls.push("previous") }
    function skipToEnd() { calls.push("skip") }
    function startQuiz() { calls.push("startQuiz") }
    function exitApp() { calls.push("exit") }
}
