pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
// The strip at the top of the host view: the question number, the four lifeline buttons, the
// amount at stake and the mute button. Fixed colours, the same in both themes; sizes follow the
// window (touch, compact and short classes) with a scale of its own.
Rectangle {
    id: bar
    property int questionIndex: 0         // 0-based index of the current question
    property int questionCount: 0         // number of drawn questions
    property bool lifeline5050Available: false
    property bool lifelinePhoneAvailable: false
    property bool lifelineAudienceAvailable: false
    property bool lifelineSwitchAvailable: false
    property bool muted: false
    property var levelLabels: []
    property string emptyLadderText: "0"  // the amount chip's text when the ladder has no entry
    property real windowWidth: 1280
    property real windowHeight: 720

    signal use5050()
    signal usePhone()
    signal useAudience()
    signal useSwitch()
    signal toggleMute()

    readonly property color cyan: "#00E5FF"
    readonly property color goldChip: "#FFD24A"

    readonly property bool touch: Math.min(windowWidth, windowHeight) < 700
    readonly property bool compact: windowHeight < 520 || windowWidth < 900
    readonly property bool isShort: windowHeight < 420
    // The scale of the window class; the bar goes below it only when its width cannot hold the
    // chip and the five buttons at that scale (very narrow windows), instead of cutting them off.
    readonly property real classScale: Math.max(touch ? 0.85 : 0.6, Math.min(touch ? 1.1 : 1.0,
                                                Math.min(windowWidth / 1280, windowHeight / 720)))
    readonly property real s: width > 0 ? Math.max(0.3, Math.min(classScale, width / fixedUnits)) : classScale

    // Widths at scale 1: the parts that do not shrink (question chip, gaps, buttons, sides), and
    // all of it with the amount chip at its natural width.
    readonly property real fixedUnits: questionMetrics.advanceWidth + 2 * (compact ? 10 : 14) + 2 * (compact ? 6 : 8)
                                       + 5 * ((touch ? (compact ? 40 : 44) : (compact ? 26 : 30)) + 2 * (compact ? 2 : 3))
                                       + 2 * (compact ? 8 : 10) + 2
    readonly property real naturalUnits: fixedUnits + (isShort ? 0 : Math.min(amountMetrics.advanceWidth + 2 * (compact ? 10 : 14),
                                                                         compact ? 140 : 220))
    // The width the bar takes at its class scale without squeezing anything.
    readonly property real naturalWidth: naturalUnits * classScale

    readonly property real buttonSize: (touch ? (compact ? 40 : 44) : (compact ? 26 : 30)) * s
    readonly property real iconSize: (touch ? (compact ? 21 : 23) : (compact ? 13 : 15)) * s
    readonly property real buttonMargin: (compact ? 2 : 3) * s
    readonly property real gap: (compact ? 6 : 8) * s

    readonly property string questionText: {
        const current = questionIndex + 1;
        return qsTr("Q %1/%2").arg(current).arg(Math.max(questionCount, current));
    }
    readonly property string amountText: {
        const n = levelLabels ? levelLabels.length : 0;
        if (n === 0) return emptyLadderText;
        const at = Math.max(0, Math.min(n - 1, questionIndex));
        return String(levelLabels[at]);
    }

    implicitHeight: (compact ? 48 : 56) * s
    implicitWidth: naturalWidth
    radius: 10 * s
    color: Qt.rgba(0, 0, 0, 0.45)
    border.width: 1
    border.color: Qt.rgba(0, 0.898, 1, 0.6)
    clip: true

    TextMetrics {
        id: questionMetrics
        font.pixelSize: bar.compact ? 12 : 14
        font.weight: Font.Bold
        text: bar.questionText
    }
    TextMetrics {
        id: amountMetrics
        font.pixelSize: bar.compact ? 12 : 14
        font.weight: Font.Black
        text: bar.amountText
    }

    component LifelineButton: BarIconButton {
        Layout.leftMargin: bar.buttonMargin
        Layout.rightMargin: bar.buttonMargin
        Layout.alignment: Qt.AlignVCenter
        size: bar.buttonSize
        iconSize: bar.iconSize
        radius: 10 * bar.s
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: (bar.compact ? 8 : 10) * bar.s
        anchors.rightMargin: (bar.compact ? 8 : 10) * bar.s
        spacing: 0

        BarChip {
            objectName: "questionChip"
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: 0
            Layout.preferredWidth: implicitWidth
            text: bar.questionText
            textColor: "white"
            chipColor: bar.cyan
            chipAlpha: 0.15
            compact: bar.compact
            s: bar.s
        }
        Item { Layout.preferredWidth: bar.gap }

        LifelineButton {
            objectName: "button5050"
            iconName: "looks_two"
            tone: "#2196F3"
            tip: qsTr("50:50 (X)")
            active: bar.lifeline5050Available
            onActivated: bar.use5050()
        }
        LifelineButton {
            objectName: "buttonPhone"
            iconName: "phone"
            tone: "#4CAF50"
            tip: qsTr("Phone (P)")
            active: bar.lifelinePhoneAvailable
            onActivated: bar.usePhone()
        }
        LifelineButton {
            objectName: "buttonAudience"
            iconName: "groups"
            tone: "#FF9800"
            tip: qsTr("Audience (A)")
            active: bar.lifelineAudienceAvailable
            onActivated: bar.useAudience()
        }
        LifelineButton {
            objectName: "buttonSwitch"
            iconName: "swap_horiz"
            tone: "#AB47BC"
            tip: qsTr("Switch (S)")
            active: bar.lifelineSwitchAvailable
            onActivated: bar.useSwitch()
        }

        Item { Layout.fillWidth: true; Layout.minimumWidth: 0 }

        // The amount at stake, shrunk to fit the room it gets and aligned to the right.
        Item {
            id: amountBox
            visible: !bar.isShort
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: Math.min(amountChip.implicitWidth, Layout.maximumWidth)
            Layout.maximumWidth: (bar.compact ? 140 : 220) * bar.s
            Layout.fillHeight: true
            BarChip {
                id: amountChip
                objectName: "amountChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth
                height: implicitHeight
                transformOrigin: Item.Right
                scale: implicitWidth > 0 ? Math.min(1, amountBox.width / implicitWidth) : 1
                text: bar.amountText
                textColor: "black"
                chipColor: bar.goldChip
                bold: true
                compact: bar.compact
                s: bar.s
            }
        }
        Item { Layout.preferredWidth: bar.gap }

        LifelineButton {
            objectName: "buttonMute"
            iconName: bar.muted ? "volume_off" : "volume_up"
            tone: bar.muted ? "#FF1744" : "white"
            tip: bar.muted ? qsTr("Unmute (M)") : qsTr("Mute (M)")
            active: true
            onActivated: bar.toggleMute()
        }
    }
}
