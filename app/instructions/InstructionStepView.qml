import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
// One instruction step: its icon, title and text, then either the speaking indicator or the
// step's buttons. Slides up and fades in each time a step appears.
Flickable {
    id: view
    required property var screen
    required property var logic
    property real bottomGap: 90

    contentWidth: width
    contentHeight: Math.max(height, body.implicitHeight + bottomGap)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Connections {
        target: view.logic
        ignoreUnknownSignals: true
        function onStepAppeared() {
            view.contentY = 0;
            entry.restart();
        }
    }

    ParallelAnimation {
        id: entry
        NumberAnimation {
            target: slide; property: "y"
            from: 0.3 * view.height; to: 0
            duration: 500; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: body; property: "opacity"
            from: 0; to: 1
            duration: 800; easing.type: Easing.InCubic
        }
    }

    Column {
        id: body
        // Hidden until the first step appears with its slide and fade.
        opacity: 0
        width: Math.min(900, view.width)
        x: (view.width - width) / 2
        // Top-aligned, so that the text stays in place when the buttons replace "Speaking...".
        y: view.screen.sz(10, 4, 16)
        spacing: view.screen.sz(14, 10, 16)
        transform: Translate { id: slide }

        // The step's icon in a glowing rounded square.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.screen.sz(74, 52, 74)
            height: width
            BkGlow { anchors.fill: parent; radius: 18; color: view.screen.gold; spread: 12; strength: 0.22 }
            Rectangle {
                anchors.fill: parent
                radius: 18
                border.width: 2
                border.color: view.screen.gold
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Qt.rgba(1, 210 / 255, 74 / 255, 0.2) }
                    GradientStop { position: 1.0; color: Qt.rgba(0, 229 / 255, 1, 0.2) }
                }
            }
            Icon {
                objectName: "stepIcon"
                anchors.centerIn: parent
                name: view.logic ? view.logic.icon : ""
                size: parent.width * 0.55
                color: view.screen.gold
            }
        }

        Text {
            objectName: "stepTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.logic ? view.logic.title : ""
            textFormat: Text.PlainText
            color: view.screen.cyan
            font.pixelSize: view.screen.sz(22, 16, 22)
            font.weight: Font.ExtraBold
        }

        Rectangle {
            width: parent.width
            height: stepText.implicitHeight + 2 * padding
            readonly property real padding: view.screen.sz(18, 12, 20)
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.4)
            border.width: 1
            border.color: Qt.rgba(0, 229 / 255, 1, 0.2)
            Text {
                id: stepText
                objectName: "stepText"
                x: parent.padding
                y: parent.padding
                width: parent.width - 2 * parent.padding
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: view.logic ? view.logic.text : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: view.screen.sz(17, 13, 17)
                font.weight: Font.Medium
                lineHeight: 1.5
            }
        }

        // While speaking: the speaker, a running bar and "Speaking...".
        Row {
            objectName: "speakingIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.logic ? view.logic.speaking : false
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "volume_up"; size: 22; color: view.screen.cyan }
            ProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: (view.screen.compact ? 90 : 120) * view.screen.s
                indeterminate: true
                background: Rectangle { implicitHeight: 4; radius: 2; color: Qt.rgba(1, 1, 1, 0.12) }
                // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
                contentItem: Item { // qmllint disable deferred-property-id
                    implicitHeight: 4
                    clip: true
                    Rectangle {
                        id: runner
                        width: parent.width * 0.35
                        height: parent.height
                        radius: 2
                        color: view.screen.cyan
                        XAnimator on x {
                            running: runner.visible
                            loops: Animation.Infinite
                            from: -runner.width; to: runner.parent.width
                            duration: 1100
                        }
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Speaking...")
                color: view.screen.cyan
                font.pixelSize: view.screen.sz(15, 12, 16)
                font.weight: Font.DemiBold
            }
        }

        // Once the step has been shown and nothing is spoken: the buttons and the host's hint.
        Column {
            objectName: "stepButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.logic ? view.logic.buttonsVisible : false
            spacing: view.screen.sz(10, 8, 12)

            BkButton {
                objectName: "repeatButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("REPEAT INSTRUCTION")
                iconName: "replay"
                fill: view.screen.navy
                labelColor: "white"
                borderColor: Qt.rgba(0, 229 / 255, 1, 0.4)
                radius: 16
                font.pixelSize: view.screen.sz(15, 12, 16)
                font.weight: Font.Black
                onClicked: view.logic.speakCurrentInstruction()
            }
            BkButton {
                objectName: "skipButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("SKIP TO END")
                iconName: "fast_forward"
                fill: "#A43DF5"
                labelColor: "white"
                radius: 16
                font.pixelSize: view.screen.sz(15, 12, 16)
                font.weight: Font.Black
                onClicked: view.logic.skipToEnd()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                BkButton {
                    objectName: "previousButton"
                    visible: view.logic ? view.logic.previousVisible : false
                    text: qsTr("PREVIOUS")
                    iconName: "arrow_back"
                    fill: view.screen.navy
                    labelColor: "white"
                    borderColor: Qt.rgba(1, 1, 1, 0.24)
                    radius: 16
                    font.pixelSize: view.screen.sz(15, 12, 16)
                    font.weight: Font.Black
                    onClicked: view.logic.previousStep()
                }
                BkButton {
                    objectName: "nextButton"
                    text: qsTr("NEXT INSTRUCTION")
                    iconName: "arrow_forward"
                    fill: view.screen.gold
                    labelColor: "black"
                    radius: 16
                    font.pixelSize: view.screen.sz(15, 12, 16)
                    font.weight: Font.Black
                    onClicked: view.logic.nextStep()
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, body.width)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Host: Click NEXT to continue or SKIP TO END to go directly to the quiz")
                color: Qt.rgba(1, 1, 1, 0.54)
                font.italic: true
                font.pixelSize: view.screen.sz(13, 11, 14)
            }
        }
    }
}
