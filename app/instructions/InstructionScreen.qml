import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import BibleKelvora.Instructions
// The spoken walk-through before a game: twelve steps read aloud one at a time, then a summary of
// the lifelines from which the host starts the quiz or ends the program. Its logic lives in C++
// (InstructionScreenHost); this view draws it. Fixed colours, whatever the theme.
Rectangle {
    id: page
    property var screens
    property string screenName
    // Tests hand in a fake; otherwise the screen makes its own logic.
    property var logic: null

    readonly property color gold: "#FFD24A"
    readonly property color cyan: "#00E5FF"
    readonly property color green: "#18B84A"
    readonly property color navy: "#1B2C52"
    readonly property real s: Math.max(0.72, Math.min(1.1, Math.min(width / 1280, height / 720)))
    readonly property bool compact: width < 820 || height < 520
    // A size of `base`·s kept within [low, high].
    function sz(base, low, high) { return Math.max(low, Math.min(high, base * page.s)); }

    color: "black"

    Component { id: hostComponent; InstructionScreenHost {} }
    Component.onCompleted: {
        if (!page.logic)
            page.logic = (hostComponent.createObject(page) as InstructionScreenHost).logic;
    }

    Connections {
        target: page.Window.window
        enabled: page.logic !== null && !page.opened
        function onFrameSwapped() {
            page.opened = true;
            page.logic.open();
        }
    }
    property bool opened: false

    Connections {
        target: page.logic
        ignoreUnknownSignals: true
        function onBurstRequested() { confetti.play() }
        function onQuizRequested() { if (page.screens) page.screens.replaceTop("game") }
    }

    // 1. The verse background under a dark veil; neither takes input.
    InteractiveBibleBackground {
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.85) }
            GradientStop { position: 0.5; color: Qt.rgba(7 / 255, 27 / 255, 60 / 255, 0.7) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.9) }
        }
    }

    // 2. The intro flash: a gold glow from the middle.
    Shape {
        id: flash
        objectName: "introFlash"
        anchors.fill: parent
        opacity: page.logic ? page.logic.flashOpacity : 0
        visible: opacity > 0.001
        Behavior on opacity { NumberAnimation { duration: 500 } }
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: flash.width / 2; centerY: flash.height / 2
                focalX: centerX; focalY: centerY
                centerRadius: 1.5 * Math.max(flash.width, flash.height) / 2
                focalRadius: 0
                GradientStop { position: 0.0; color: Qt.rgba(1, 210 / 255, 74 / 255, 0.3) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            PathLine { x: flash.width; y: 0 }
            PathLine { x: flash.width; y: flash.height }
            PathLine { x: 0; y: flash.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // 3. The particle burst, behind the texts and buttons; it takes no input.
    ConfettiBurst {
        id: confetti
        objectName: "confetti"
        anchors.fill: parent
        colors: [page.gold, page.cyan, "white", page.green]
    }

    // 4. The content, over everything.
    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        anchors.leftMargin: page.sz(16, 12, 22)
        anchors.rightMargin: page.sz(16, 12, 22)
        anchors.topMargin: page.sz(14, 10, 18)
        anchors.bottomMargin: page.sz(14, 10, 18)

        InstructionHeader {
            id: header
            width: parent.width
            screen: page
            logic: page.logic
        }

        Item {
            id: views
            anchors.top: header.bottom
            anchors.topMargin: page.sz(10, 6, 12)
            anchors.bottom: progress.visible ? progress.top : parent.bottom
            anchors.bottomMargin: progress.visible ? page.sz(8, 6, 10) : 0
            width: parent.width

            InstructionStepView {
                id: stepView
                anchors.fill: parent
                screen: page
                logic: page.logic
                bottomGap: page.logic ? page.logic.bottomTaskbarGap : 90
                opacity: page.logic && !page.logic.isSummary ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 500 } }
            }
            InstructionSummaryView {
                id: summaryView
                anchors.fill: parent
                screen: page
                logic: page.logic
                bottomGap: page.logic ? page.logic.bottomTaskbarGap : 90
                opacity: page.logic && page.logic.isSummary ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 500 } }
            }
        }

        InstructionProgress {
            id: progress
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            screen: page
            logic: page.logic
            visible: page.logic && !page.logic.isSummary
        }
    }
}
