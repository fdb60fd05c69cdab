import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import BibleKelvora
import BibleKelvora.Controls
import BibleKelvora.History
// The first screen. In the host window it greets the host, starts the intro music and leads on
// to the quiz, the settings and the privacy policy. In an output window it is an empty black page
// that gives way to the game screen once it has been drawn. Fixed colours, whatever the theme.
Rectangle {
    id: page
    property var screens
    property string screenName
    // The window's kind and its audio controller; tests hand in their own.
    property bool hostWindow: BibleKelvoraApp.isHostWindow
    property var audio: BibleKelvoraApp.audio

    readonly property color gold: "#FFD24A"
    readonly property color cyan: "#00E5FF"
    readonly property bool small: Math.min(width, height) < 600
    readonly property real outerPadding: small ? 16 : 24
    readonly property real titleSize: small ? 34 : 44

    // Set once the screen has handed over to the game screen, so that it happens only once.
    property bool redirected: false
    property bool opened: false
    property bool leaving: false

    function redirectToGameIfNeeded() {
        if (page.redirected)
            return;
        page.redirected = true;
        page.screens.replaceTop("game");
    }

    // On to the game: through the spoken instructions (CONTINUE), or with `skipInstructions`
    // straight into it (a remote's start). Only once.
    function proceed(skipInstructions) {
        if (page.leaving || !page.hostWindow)
            return;
        page.leaving = true;
        page.screens.replaceTop(skipInstructions ? "game" : "instructions");
    }

    // Runs once, after the first frame of the screen.
    function afterFirstFrame() {
        if (page.opened)
            return;
        page.opened = true;
        if (page.hostWindow) {
            if (page.audio)
                page.audio.playBgmNow("assets/audio/intro.mp3");
        } else {
            page.redirectToGameIfNeeded();
        }
    }

    color: "black"

    GameHistoryList { id: historyProbe }

    Connections {
        target: page.Window.window
        enabled: !page.opened
        function onFrameSwapped() { page.afterFirstFrame() }
    }

    Shape {
        anchors.fill: parent
        visible: page.hostWindow
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: page.width; y2: page.height
                GradientStop { position: 0.0; color: "#050B18" }
                GradientStop { position: 0.5; color: "#020614" }
                GradientStop { position: 1.0; color: "#0A2E6B" }
            }
            PathLine { x: page.width; y: 0 }
            PathLine { x: page.width; y: page.height }
            PathLine { x: 0; y: page.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: page.hostWindow
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * page.outerPadding)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            objectName: "welcomeColumn"
            width: Math.min(920, scroller.width - 2 * page.outerPadding)
            x: (scroller.width - width) / 2
            y: Math.max(page.outerPadding, (scroller.height - implicitHeight) / 2)
            spacing: page.small ? 18 : 24

            Item {
                id: titleBox
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(column.width, title.implicitWidth + 2 * (page.small ? 22 : 34))
                height: title.height + 2 * (page.small ? 14 : 20)

                BkGlow {
                    anchors.fill: parent
                    radius: 18
                    color: page.cyan
                    spread: 14
                    strength: 0.14
                }
                BkGlow {
                    anchors.fill: parent
                    radius: 18
                    color: "black"
                    spread: 10
                    strength: 0.35
                    offsetY: 6
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: Qt.rgba(0, 0, 0, 0.45)
                    border.width: 2
                    border.color: Qt.rgba(0, 229 / 255, 1, 0.6)
                }
                Text {
                    id: title
                    objectName: "welcomeTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, column.width - 2 * (page.small ? 22 : 34))
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("BIBLE KELVORA")
                    color: page.gold
                    font.pixelSize: page.titleSize
                    font.weight: Font.Black
                    font.letterSpacing: 1.4
                }
            }

            Text {
                objectName: "welcomeSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Welcome. Prepare to test your Bible knowledge under pressure.")
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: page.small ? 16 : 18
                font.weight: Font.DemiBold
            }

            // Side by side when they fit, else one above the other.
            Grid {
                id: buttons
                readonly property bool oneLine: continueButton.implicitWidth + settingsButton.implicitWidth
                                                + columnSpacing <= column.width
                anchors.horizontalCenter: parent.horizontalCenter
                columns: oneLine ? 2 : 1
                columnSpacing: 12
                rowSpacing: 12
                horizontalItemAlignment: Grid.AlignHCenter

                BkButton {
                    id: continueButton
                    objectName: "continueButton"
                    text: qsTr("CONTINUE")
                    iconName: "play_arrow"
                    iconSize: 22
                    fill: page.cyan
                    labelColor: "black"
                    radius: 14
                    font.pixelSize: 16
                    font.weight: Font.Black
                    horizontalPadding: 26
                    verticalPadding: 14
                    onClicked: page.proceed(false)
                }
                BkButton {
                    id: settingsButton
                    objectName: "settingsButton"
                    text: qsTr("SETTINGS")
                    iconName: "settings"
                    iconSize: 22
                    fill: "transparent"
                    labelColor: page.gold
                    borderColor: Qt.rgba(1, 210 / 255, 74 / 255, 0.7)
                    borderWidth: 2
                    radius: 14
                    font.pixelSize: 16
                    font.weight: Font.Black
                    horizontalPadding: 26
                    verticalPadding: 14
                    onClicked: page.screens.open("settings")
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                BkButton {
                    objectName: "historyButton"
                    visible: page.hostWindow
                    flat: true
                    text: qsTr("GAME HISTORY")
                    iconName: "history"
                    fill: "transparent"
                    labelColor: page.gold
                    radius: 12
                    font.pixelSize: 15
                    font.weight: Font.Black
                    onClicked: page.screens.open("history")
                }
                BkButton {
                    objectName: "privacyButton"
                    flat: true
                    text: qsTr("Privacy Policy")
                    iconName: "privacy_tip"
                    fill: "transparent"
                    labelColor: page.cyan
                    radius: 12
                    font.pixelSize: 15
                    font.weight: Font.Black
                    onClicked: page.screens.open("privacy")
                }
            }

            // Said once, when the games' journals cannot be kept; the games run on without them.
            Text {
                objectName: "historyProblem"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.hostWindow ? historyProbe.checkFolder() : ""
                textFormat: Text.PlainText
                color: "#FFB4A8"
                font.pixelSize: 14
            }
        }
    }
}
