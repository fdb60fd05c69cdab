import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
import BibleKelvora.GameScreen
// Shown when the last question of a game was answered correctly: the total won (request.args
// .amount, without a currency symbol) and two ways on. PLAY LAST QUESTION finishes the request
// with ScreenAnswer.ReplayLast, EXIT with ScreenAnswer.Exit; the back key does nothing here.
Rectangle {
    id: page
    property var screens
    property string screenName
    property var request: null
    property var logic: null

    readonly property real amount: request && request.args ? Number(request.args.amount || 0) : 0
    readonly property bool compact: Math.min(width, height) < 600
    readonly property real s: Math.max(0.85, Math.min(1.1, width / (compact ? 430 : 1280)))
    property bool closing: false

    // The host's answer goes to the game's logic, which finishes the request; the screen closes
    // when its request is answered, by this screen or from elsewhere (a remote).
    function finishWith(result) {
        if (page.closing)
            return;
        if (page.logic && page.logic.perform(result === ScreenAnswer.ReplayLast ? HostIntent.PlayLast : HostIntent.Exit) === Refusal.None)
            return;
        if (page.request)
            page.request.finish(result);
        page.closeScreen();
    }
    function closeScreen() {
        if (page.closing)
            return;
        page.closing = true;
        if (page.screens)
            page.screens.close(page);
    }
    readonly property bool answered: !!page.request && page.request.isFinished
    onAnsweredChanged: if (answered) page.closeScreen()

    color: AppTheme.bk.bg
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
            event.accepted = true;
    }
    Component.onCompleted: forceActiveFocus()

    SuccessAnimatedBackground {
        anchors.fill: parent
    }

    ResultCard {
        anchors.fill: parent
        s: page.s
        compact: page.compact
        maxCardWidth: 600
        borderColor: AppTheme.bk.gold
        glowStrength: 0.16
        entryDuration: 900

        TrophyBadge {
            id: trophy
            objectName: "trophyBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            diameter: (page.compact ? 90 : 120) * page.s

            SequentialAnimation on scale {
                loops: Animation.Infinite
                NumberAnimation { from: 1.0; to: 1.1; duration: 900; easing.type: Easing.InOutCubic }
                NumberAnimation { from: 1.1; to: 1.0; duration: 900; easing.type: Easing.InOutCubic }
            }
        }
        Text {
            objectName: "titleText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("CONGRATULATIONS!")
            color: AppTheme.bk.gold
            font.pixelSize: (page.compact ? 24 : 32) * page.s
            font.weight: Font.Black
            font.letterSpacing: 1.2
        }
        Text {
            objectName: "subtitleText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("You have successfully completed\nthe Bible Kelvora game!")
            color: AppTheme.bk.text
            font.pixelSize: (page.compact ? 14 : 16) * page.s
            font.weight: Font.Medium
            lineHeight: 1.35
        }
        Rectangle {
            objectName: "prizePanel"
            width: parent.width
            height: prize.implicitHeight + 2 * prize.y
            radius: 16 * page.s
            border.width: 1
            border.color: Qt.rgba(AppTheme.bk.gold.r, AppTheme.bk.gold.g, AppTheme.bk.gold.b, 0.45)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.rgba(AppTheme.bk.gold.r, AppTheme.bk.gold.g, AppTheme.bk.gold.b, 0.2) }
                GradientStop { position: 1.0; color: Qt.rgba(AppTheme.bk.green.r, AppTheme.bk.green.g, AppTheme.bk.green.b, 0.2) }
            }

            Column {
                id: prize
                x: 16 * page.s
                y: (page.compact ? 8 : 14) * page.s
                width: parent.width - 2 * x
                spacing: (page.compact ? 2 : 4) * page.s

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("TOTAL WON")
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 12 * page.s
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.8
                }
                Text {
                    objectName: "amountText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: MoneyText.formatNumber(page.amount)
                    color: AppTheme.bk.green
                    font.pixelSize: (page.compact ? 36 : 48) * page.s
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12 * page.s

            ResultActionButton {
                objectName: "replayButton"
                width: (parent.width - parent.spacing) / 2
                compact: page.compact
                s: page.s
                text: qsTr("PLAY LAST QUESTION")
                iconName: "replay"
                fill: AppTheme.bk.green
                onClicked: page.finishWith(ScreenAnswer.ReplayLast)
            }
            ResultActionButton {
                objectName: "exitButton"
                width: (parent.width - parent.spacing) / 2
                compact: page.compact
                s: page.s
                text: qsTr("EXIT")
                iconName: "exit_to_app"
                fill: AppTheme.bk.red
                onClicked: page.finishWith(ScreenAnswer.Exit)
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("🎉 God bless your success! 🎉")
            color: AppTheme.bk.text
            font.pixelSize: 13 * page.s
            font.italic: true
        }
    }
}
