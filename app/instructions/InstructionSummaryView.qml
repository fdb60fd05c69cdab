import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
// The end of the instructions: the four lifelines at a glance and the way into the quiz.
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

    // Fades in whenever it appears.
    readonly property bool shownNow: view.logic ? view.logic.isSummary : false
    onShownNowChanged: if (shownNow) appear.restart()
    NumberAnimation {
        id: appear
        target: body; property: "opacity"
        from: 0; to: 1
        duration: 900; easing.type: Easing.InCubic
    }

    Column {
        id: body
        width: Math.min(900, view.width)
        x: (view.width - width) / 2
        y: Math.max(0, (view.height - view.bottomGap - implicitHeight) / 2)
        spacing: view.screen.sz(14, 10, 18)

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "celebration"; size: view.screen.sz(30, 22, 30); color: view.screen.gold }
            Text {
                objectName: "summaryTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("INSTRUCTIONS COMPLETE!")
                color: view.screen.gold
                font.pixelSize: view.screen.sz(26, 18, 26)
                font.weight: Font.Black
            }
        }

        Rectangle {
            id: panel
            objectName: "lifelinePanel"
            width: parent.width
            height: panelColumn.implicitHeight + 2 * 18
            radius: 16
            border.width: 1.5
            border.color: Qt.rgba(0, 229 / 255, 1, 0.5)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.rgba(10 / 255, 46 / 255, 107 / 255, 0.7) }
                GradientStop { position: 1.0; color: Qt.rgba(4 / 255, 22 / 255, 59 / 255, 0.9) }
            }

            Column {
                id: panelColumn
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 12

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("LIFELINE SUMMARY")
                    color: view.screen.cyan
                    font.pixelSize: view.screen.sz(18, 14, 18)
                    font.weight: Font.Black
                    font.letterSpacing: 1
                }
                InstructionChip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("3,007 Bible Questions Available")
                    iconName: "library_books"
                    tint: view.screen.green
                    pixelSize: view.screen.sz(13, 11, 14)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("The contestant has 4 lifelines available:")
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: view.screen.sz(14, 12, 15)
                }
                Flow {
                    id: badges
                    objectName: "lifelineBadges"
                    readonly property real oneLine: 4 * 115 + 3 * spacing
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, oneLine)
                    spacing: 10
                    InstructionLifelineBadge { title: qsTr("50:50"); subtitle: qsTr("Remove 2 wrong answers"); iconName: "filter_2"; tint: "#2F7BFF" }
                    InstructionLifelineBadge { title: qsTr("Phone-a-Friend"); subtitle: qsTr("60 seconds of help"); iconName: "phone"; tint: "#18B84A" }
                    InstructionLifelineBadge { title: qsTr("Ask Audience"); subtitle: qsTr("Audience poll results"); iconName: "groups"; tint: "#FF9A1F" }
                    InstructionLifelineBadge { title: qsTr("Switch"); subtitle: qsTr("Replace question"); iconName: "swap_horiz"; tint: "#A43DF5" }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Each lifeline can be used only once.\nThe contestant must ask you to use them.")
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.italic: true
                    font.pixelSize: view.screen.sz(14, 12, 15)
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            InstructionClickButton {
                objectName: "startQuizButton"
                text: qsTr("START QUIZ NOW")
                iconName: "play_arrow"
                fill: view.screen.gold
                labelColor: "black"
                pixelSize: view.screen.sz(16, 13, 17)
                onActivated: view.logic.startQuiz()
            }
            InstructionClickButton {
                objectName: "exitProgramButton"
                text: qsTr("EXIT PROGRAM")
                iconName: "exit_to_app"
                fill: view.screen.cyan
                labelColor: "white"
                pixelSize: view.screen.sz(16, 13, 17)
                onActivated: view.logic.exitApp()
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Host: Click START to begin the quiz")
            color: Qt.rgba(1, 1, 1, 0.54)
            font.italic: true
            font.pixelSize: view.screen.sz(13, 11, 14)
        }
    }
}
