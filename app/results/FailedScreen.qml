import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
import BibleKelvora.GameScreen
// Shown when a game is lost: the amount the contestant keeps (request.args.amount, the safe
// haven, possibly 0) and two ways on. RETRY finishes the request with ScreenAnswer.Retry, EXIT with ScreenAnswer.Exit;
// the back key does nothing here.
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

    // The badge's sideways shake over the entry: 0 → -0.05 → +0.05 → 0 in equal thirds of
    // `shakeProgress` (eased over the whole); times 14 it is the offset in logical pixels.
    property real shakeProgress // 0 to 1, by the animation below
    readonly property real iconShake: {
        const t = shakeProgress;
        if (t < 1 / 3)
            return -0.05 * (t * 3);
        if (t < 2 / 3)
            return -0.05 + 0.1 * ((t - 1 / 3) * 3);
        return 0.05 * (1 - (t - 2 / 3) * 3);
    }

    // The host's answer goes to the game's logic, which finishes the request; the screen closes
    // when its request is answered, by this screen or from elsewhere (a remote).
    function finishWith(result) {
        if (page.closing)
            return;
        if (page.logic && page.logic.perform(result === ScreenAnswer.Retry ? HostIntent.Retry : HostIntent.Exit) === Refusal.None)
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

    NumberAnimation on shakeProgress {
        from: 0; to: 1
        duration: 1100
        easing.type: Easing.InOutCubic
    }

    FailedBackgroundAnimation {
        anchors.fill: parent
    }

    ResultCard {
        anchors.fill: parent
        s: page.s
        compact: page.compact
        maxCardWidth: 640
        borderColor: AppTheme.bk.red
        glowStrength: 0.22
        entryDuration: 1100

        Item {
            width: parent.width
            height: badge.height

            FailedBadge {
                id: badge
                objectName: "failedBadge"
                x: (parent.width - width) / 2 + page.iconShake * 14
                diameter: (page.compact ? 92 : 120) * page.s
            }
        }
        Text {
            objectName: "titleText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("GAME OVER")
            color: AppTheme.bk.red
            font.pixelSize: (page.compact ? 26 : 34) * page.s
            font.weight: Font.Black
            font.letterSpacing: 1.4
        }
        Text {
            objectName: "messageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("You gave it a good try.\nBetter luck next time!")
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
            color: AppTheme.bk.surface
            border.width: 1
            border.color: Qt.rgba(AppTheme.bk.red.r, AppTheme.bk.red.g, AppTheme.bk.red.b, 0.3)

            Column {
                id: prize
                x: 16 * page.s
                y: (page.compact ? 8 : 14) * page.s
                width: parent.width - 2 * x
                spacing: (page.compact ? 2 : 4) * page.s

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("YOU GO HOME WITH")
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 12 * page.s
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 2.0
                }
                Text {
                    objectName: "amountText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: MoneyText.formatNumber(page.amount)
                    color: AppTheme.bk.red
                    font.pixelSize: (page.compact ? 38 : 50) * page.s
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                }
                Text {
                    objectName: "safeHavenText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.amount < 1 ? qsTr("No safe haven reached yet.") : qsTr("Safe haven protected.")
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 13 * page.s
                    font.italic: true
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12 * page.s

            ResultActionButton {
                objectName: "retryButton"
                compactHeight: 54
                width: (parent.width - parent.spacing) / 2
                compact: page.compact
                s: page.s
                text: qsTr("RETRY")
                iconName: "refresh"
                fill: AppTheme.bk.green
                onClicked: page.finishWith(ScreenAnswer.Retry)
            }
            ResultActionButton {
                objectName: "exitButton"
                compactHeight: 54
                width: (parent.width - parent.spacing) / 2
                compact: page.compact
                s: page.s
                text: qsTr("EXIT")
                iconName: "exit_to_app"
                fill: AppTheme.bk.surface
                labelColor: AppTheme.bk.text
                borderColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.35)
                onClicked: page.finishWith(ScreenAnswer.Exit)
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Keep learning and trying! 📚")
            color: AppTheme.bk.text
            font.pixelSize: 13 * page.s
            font.italic: true
        }
    }
}
