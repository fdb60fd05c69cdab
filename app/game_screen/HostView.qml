pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The host's view of a game: the prize ladder on the left; on the right the top bar, the
// question, the four answer plates, the reference after a reveal and the control row. It draws
// the logic's state and calls its intents; every press anywhere also asks for the keyboard focus.
Rectangle {
    id: view
    required property var logic

    // Scale and compact flag, from the view's size.
    readonly property real s: Math.max(0.6, Math.min(1.0, Math.min(width / 1280, height / 720)))
    readonly property bool compact: height < 520 || width < 900
    // The first load failed: there is no game, only the reason.
    readonly property bool failed: !logic.hasGame && logic.bootError !== ""
    readonly property bool revealed: logic.revealState === RevealState.Revealed

    // The pulse of the glowing plates: 0 → 1 → 0 every 520 ms while the logic says a plate glows.
    property real flashValue: 0

    color: AppTheme.bk.bg

    function letter(i) { return String.fromCharCode(65 + i); }

    function requestFocus() { logic.focusRequested(); }
    function toggleTheme() {
        AppTheme.toggle();
        logic.perform(HostIntent.Theme);
    }

    SequentialAnimation {
        running: view.logic.flashPulseRunning
        loops: Animation.Infinite
        NumberAnimation { target: view; property: "flashValue"; from: 0; to: 1; duration: 260; easing.type: Easing.InOutQuad }
        NumberAnimation { target: view; property: "flashValue"; from: 1; to: 0; duration: 260; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) view.flashValue = 0
    }

    component SettingsButton: BarIconButton {
        objectName: "settingsButton"
        iconName: "settings"
        tone: AppTheme.bk.gold
        tinted: false
        tip: qsTr("Settings")
        size: 40 * view.s
        iconSize: 24 * view.s
        onActivated: view.logic.openSettings()
    }
    component ThemeButton: BarIconButton {
        objectName: "themeButton"
        iconName: AppTheme.isDark ? "light_mode" : "dark_mode"
        tone: AppTheme.bk.gold
        tinted: false
        tip: qsTr("Theme")
        size: 40 * view.s
        iconSize: 24 * view.s
        onActivated: view.toggleTheme()
    }
    // The countdown, settings and theme buttons of the top row.
    component TopExtras: RowLayout {
        spacing: 8 * view.s
        TimerBadge {
            objectName: "timerBadge"
            visible: view.logic.timerEnabled
            secondsLeft: view.logic.secondsLeft
        }
        SettingsButton {}
        ThemeButton {}
    }
    // A button of the control row: equal widths, the sizes of the window class.
    component Control: ControlButton {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        fontSize: (view.compact ? 11 : 13) * view.s
        iconSize: (view.compact ? 16 : 18) * view.s
        verticalPadding: (view.compact ? 6 : 10) * view.s
    }
    component RestartButton: Control {
        objectName: "restartButton"
        label: view.compact ? qsTr("RESTART") : qsTr("RESTART (R)")
        iconName: "refresh"
        color: AppTheme.bk.gold
        labelColor: AppTheme.bk.onPrimary
        onActivated: view.logic.perform(HostIntent.Restart)
    }

    Item {
        id: page
        anchors.fill: parent
        anchors.margins: 10 * view.s

        PrizeLadder {
            id: ladder
            objectName: "prizeLadder"
            visible: view.logic.hasGame
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: implicitWidth
            labels: view.logic.prizeLevelLabels
            currentLevel: view.logic.level
            safeLevels: view.logic.guaranteedLevels
            playableLevels: view.logic.playableLevels
            compact: view.compact
            s: view.s
        }

        ColumnLayout {
            id: main
            objectName: "mainColumn"
            visible: view.logic.hasGame
            anchors.left: ladder.right
            anchors.leftMargin: 10 * view.s
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            spacing: 10 * view.s

            // The top row: the bar, then the countdown and the settings and theme buttons, which
            // move to a line of their own when the column is too narrow for all of them.
            ColumnLayout {
                id: topRow
                Layout.fillWidth: true
                spacing: 6 * view.s
                readonly property real extrasWidth: (view.logic.timerEnabled ? 90 : 0) + 2 * 40 * view.s + 3 * 8 * view.s
                readonly property bool wrapped: width < topBar.naturalWidth + extrasWidth

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8 * view.s

                    QuizTopBar {
                        id: topBar
                        objectName: "topBar"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        Layout.preferredHeight: implicitHeight
                        questionIndex: Math.max(0, view.logic.level - 1)
                        questionCount: view.logic.questionCount ?? view.logic.playableLevels
                        lifeline5050Available: view.logic.lifeline5050Available
                        lifelinePhoneAvailable: view.logic.lifelinePhoneAvailable
                        lifelineAudienceAvailable: view.logic.lifelineAudienceAvailable
                        lifelineSwitchAvailable: view.logic.lifelineSwitchAvailable
                        muted: view.logic.muted
                        levelLabels: view.logic.prizeLevelLabels
                        emptyLadderText: (view.logic.prizeLevelLabels || []).length === 0 ? MoneyText.formatMoney(0) : "0"
                        windowWidth: view.width
                        windowHeight: view.height
                        onUse5050: view.logic.perform(HostIntent.FiftyFifty)
                        onUsePhone: view.logic.perform(HostIntent.Phone)
                        onUseAudience: view.logic.perform(HostIntent.Audience)
                        onUseSwitch: view.logic.perform(HostIntent.Switch)
                        onToggleMute: view.logic.perform(HostIntent.Mute)
                    }
                    TopExtras { visible: !topRow.wrapped }
                }
                TopExtras {
                    visible: topRow.wrapped
                    Layout.alignment: Qt.AlignRight
                }
            }

            LowerThirdQuestion {
                id: question
                objectName: "questionBlock"
                Layout.fillWidth: true
                // Fixed at its height, giving way only where the window has no room for it.
                Layout.fillHeight: true
                Layout.preferredHeight: implicitHeight
                Layout.maximumHeight: implicitHeight
                Layout.minimumHeight: implicitHeight - plateHeight * 0.4
                title: qsTr("QUESTION %1").arg(view.logic.level)
                prompt: view.logic.prompt
                compact: view.compact
                s: view.s
            }

            Item {
                id: answers
                objectName: "answerArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 2 * (view.compact ? 54 : 72) * view.s + rowGap
                Layout.minimumHeight: 2 * 24 * view.s + rowGap
                readonly property real rowGap: 10 * view.s
                // The plates keep their size and shrink only when the window leaves them no room.
                readonly property real plateHeight: Math.max(0, Math.min((view.compact ? 54 : 72) * view.s,
                                                                         (height - rowGap) / 2))
                Column {
                    anchors.centerIn: parent
                    width: Math.min(980 * view.s, answers.width)
                    spacing: answers.rowGap
                    AnswerRow {
                        objectName: "answerRowAB"
                        width: parent.width
                        first: view.logic.answers[0]
                        second: view.logic.answers[1]
                        plateHeight: answers.plateHeight
                        flashValue: view.flashValue
                        compact: view.compact
                        s: view.s
                        onTapped: i => view.logic.perform(HostIntent.SelectA + i)
                    }
                    AnswerRow {
                        objectName: "answerRowCD"
                        width: parent.width
                        first: view.logic.answers[2]
                        second: view.logic.answers[3]
                        plateHeight: answers.plateHeight
                        flashValue: view.flashValue
                        compact: view.compact
                        s: view.s
                        onTapped: i => view.logic.perform(HostIntent.SelectA + i)
                    }
                }
            }

            ReferencePanel {
                id: reference
                objectName: "referencePanel"
                visible: view.revealed
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: implicitHeight
                Layout.maximumHeight: implicitHeight
                Layout.minimumHeight: Math.min(implicitHeight, 40 * view.s)
                correctLetter: view.letter(view.logic.correctIndex)
                bibleRef: view.logic.bibleRef
                verseText: view.logic.kjvVerseText
                explanation: view.logic.explanation
                isCorrect: view.logic.isCorrect
                compact: view.compact
                s: view.s
            }

            RowLayout {
                id: controls
                objectName: "controlRow"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: Math.min(980 * view.s, main.width)
                Layout.maximumWidth: Layout.preferredWidth
                Layout.fillHeight: false
                Layout.preferredHeight: (view.compact ? 46 : 54) * view.s
                Layout.minimumHeight: Layout.preferredHeight
                Layout.maximumHeight: Layout.preferredHeight
                spacing: 8 * view.s

                Control {
                    objectName: "lockButton"
                    label: view.compact ? qsTr("LOCK") : qsTr("LOCK (L/Enter)")
                    iconName: "lock"
                    color: AppTheme.bk.orange
                    labelColor: AppTheme.bk.text
                    enabled: !view.logic.wrongRevealed && view.logic.revealState === RevealState.Idle && view.logic.selectedIndex >= 0
                    onActivated: view.logic.perform(HostIntent.Lock)
                }
                Control {
                    objectName: "finalButton"
                    label: view.compact ? qsTr("FINAL") : qsTr("Check Answer (F/Space)")
                    iconName: "check_circle"
                    color: AppTheme.bk.green
                    labelColor: AppTheme.bk.text
                    enabled: !view.logic.wrongRevealed && view.logic.revealState === RevealState.Locked
                    onActivated: view.logic.perform(HostIntent.Reveal)
                }
                Control {
                    objectName: "nextButton"
                    readonly property bool ending: view.logic.wrongRevealed
                    label: ending ? (view.compact ? qsTr("END") : qsTr("END (E/Esc)")) : (view.compact ? qsTr("NEXT") : qsTr("NEXT (N)"))
                    iconName: ending ? "stop_circle" : "arrow_forward"
                    color: ending ? AppTheme.bk.red : AppTheme.bk.primary
                    labelColor: ending || AppTheme.isDark ? Qt.color("white") : Qt.color("black")
                    enabled: view.revealed && (ending ? !view.logic.isCorrect : view.logic.isCorrect)
                    onActivated: view.logic.perform(ending ? HostIntent.End : HostIntent.Next)
                }
                RestartButton {}
            }
        }

        // Without a game: why the first load failed, with the ways out (settings and restart).
        Item {
            id: bootFailure
            objectName: "bootFailure"
            visible: view.failed
            anchors.fill: parent

            Row {
                anchors.top: parent.top
                anchors.right: parent.right
                spacing: 8 * view.s
                SettingsButton {}
                ThemeButton {}
            }
            Column {
                anchors.centerIn: parent
                width: Math.min(720 * view.s, parent.width)
                spacing: 14 * view.s
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "error_outline"
                    font.family: "Material Icons"
                    font.pixelSize: 40 * view.s
                    color: AppTheme.bk.red
                }
                Text {
                    objectName: "bootErrorText"
                    width: parent.width
                    height: Math.min(implicitHeight, Math.max(0, bootFailure.height - 40 * view.s - restartFallback.height
                                                                 - 2 * parent.spacing - 60 * view.s))
                    text: view.logic.bootError
                    textFormat: Text.PlainText
                    color: AppTheme.bk.text
                    font.pixelSize: Math.max(1, (view.compact ? 14 : 16) * view.s)
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 8
                    elide: Text.ElideRight
                    clip: true
                }
                RestartButton {
                    id: restartFallback
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(240 * view.s, parent.width)
                    height: (view.compact ? 46 : 54) * view.s
                }
            }
        }
    }

    // Every press asks for the keyboard focus and still reaches the control under the pointer.
    MouseArea {
        objectName: "focusCatcher"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.AllButtons
        Accessible.ignored: true // not a control: the press goes on to the one under the pointer
        onPressed: mouse => {
            view.requestFocus();
            mouse.accepted = false;
        }
    }
}
