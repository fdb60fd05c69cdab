pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import BibleKelvora.Controls
import BibleKelvora.Core
import BibleKelvora.Outputs
// The Output tab of the settings: what the audience window shows, its start and stop buttons
// and the launcher's status. The page keeps no state of its own: the chosen projection mode
// comes from the settings screen (or stays here when nobody binds it) and the running output
// belongs to OutputController, so the status survives leaving the page.
Item {
    id: page

    // A ProjectionMode value; an unknown one counts as off.
    property int projectionMode: ProjectionMode.Off
    // Told when the host picks another item; the settings screen stores the choice.
    signal projectionModeChosen(int mode)

    readonly property var launcher: OutputController.instance
    readonly property bool outputRunning: launcher.status.running
    readonly property string statusMessage: launcher.status.message
    readonly property color cyan: "#00E5FF"
    readonly property var entries: [
        { key: ProjectionMode.Off, label: qsTr("OFF (No Output)"), output: null },
        { key: ProjectionMode.Contestant, label: qsTr("Contestant View (Question + Answers + Timer)"), output: OutputMode.Contestant },
        { key: ProjectionMode.LowerThird, label: qsTr("Lower Third (Broadcast Layout)"), output: OutputMode.LowerThird }
    ]
    readonly property int selectedEntry: Math.max(0, entries.findIndex(e => e.key === projectionMode))
    readonly property bool canStart: entries[selectedEntry].output !== null
    readonly property bool canStop: outputRunning

    function choose(index) {
        const mode = index >= 0 && index < entries.length ? entries[index].key : ProjectionMode.Off
        projectionMode = mode
        projectionModeChosen(mode)
    }
    function startOutput() {
        if (canStart) launcher.start(entries[selectedEntry].output)
    }
    function stopOutput() {
        if (canStop) launcher.stop()
    }

    implicitWidth: 640
    implicitHeight: column.implicitHeight + 40

    // A rounded panel with a soft border in its accent colour, the icon and title on top.
    component OutputCard: Rectangle {
        id: card
        property string iconName
        property string title
        property color accent: page.cyan
        default property alias content: body.data

        radius: 20
        color: Qt.rgba(AppTheme.bk.panel.r, AppTheme.bk.panel.g, AppTheme.bk.panel.b, 0.92)
        border.width: 1.5
        border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.45)
        implicitHeight: cardColumn.implicitHeight + 40

        BkGlow {
            anchors.fill: parent
            z: -1
            radius: card.radius
            color: card.accent
            spread: 4
            strength: AppTheme.bk.isLight ? 0.06 : 0.12
        }
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 14
            RowLayout {
                spacing: 12
                Rectangle {
                    width: 36; height: 36; radius: 10
                    color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.16)
                    Icon { anchors.centerIn: parent; name: card.iconName; size: 22; color: card.accent }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    color: card.accent
                    font.pixelSize: 18
                    font.weight: Font.Black
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                id: body
                Layout.fillWidth: true
                spacing: 14
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: page.width - 40
            spacing: 0

            OutputCard {
                Layout.fillWidth: true
                iconName: "cast"
                title: qsTr("PROJECTION / OUTPUT (WINDOWS)")

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Choose what the projector/NDI sees. Host UI stays private.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 14
                }

                ComboBox {
                    id: dropdown
                    objectName: "projectionDropdown"
                    Accessible.role: Accessible.ComboBox
                    Accessible.name: qsTr("Projection output")
                    Layout.fillWidth: true
                    model: page.entries.map(e => e.label)
                    currentIndex: page.selectedEntry
                    onActivated: index => page.choose(index)
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    contentItem: Text {
                        leftPadding: 14
                        rightPadding: dropdown.indicator.width + 8
                        text: dropdown.displayText
                        textFormat: Text.PlainText
                        font: dropdown.font
                        color: AppTheme.bk.text
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: Icon {
                        x: dropdown.width - width - 10
                        y: (dropdown.height - height) / 2
                        name: "arrow_drop_down"
                        size: 26
                        color: AppTheme.bk.text
                        opacity: 0.75
                    }
                    background: Rectangle {
                        implicitHeight: 46
                        radius: 12
                        color: AppTheme.bk.surface
                        border.width: dropdown.visualFocus ? 2 : 1
                        border.color: dropdown.visualFocus ? page.cyan
                                                           : Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g,
                                                                     AppTheme.bk.text.b, 0.18)
                    }
                    delegate: ItemDelegate {
                        id: choice
                        required property int index
                        required property string modelData
                        width: dropdown.width
                        highlighted: dropdown.highlightedIndex === index
                        Accessible.role: Accessible.ListItem
                        Accessible.name: modelData
                        contentItem: Text {
                            text: choice.modelData
                            textFormat: Text.PlainText
                            font: dropdown.font
                            color: AppTheme.bk.text
                            elide: Text.ElideRight
                        }
                        background: Rectangle {
                            color: choice.highlighted ? Qt.rgba(page.cyan.r, page.cyan.g, page.cyan.b, 0.18)
                                               : "transparent"
                        }
                    }
                    popup.background: Rectangle {
                        radius: 10
                        // Opaque: the dark surface is translucent and would show the status box through the list.
                        color: AppTheme.bk.isLight ? AppTheme.bk.surface : "#FF0B1A33"
                        border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.18)
                    }
                }

                Rectangle {
                    objectName: "statusBox"
                    Layout.fillWidth: true
                    implicitHeight: statusRow.implicitHeight + 24
                    radius: 12
                    color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.05)
                    border.width: 1
                    border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.14)
                    RowLayout {
                        id: statusRow
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                                  leftMargin: 14; rightMargin: 14 }
                        spacing: 12
                        Rectangle {
                            id: indicator
                            objectName: "statusIndicator"
                            readonly property bool filled: page.outputRunning
                            width: 14; height: 14; radius: 7
                            color: filled ? AppTheme.bk.green : "transparent"
                            border.width: 2
                            border.color: filled ? AppTheme.bk.green : AppTheme.bk.textMuted
                        }
                        Text {
                            objectName: "statusMessage"
                            Layout.fillWidth: true
                            text: page.statusMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.bk.text
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    BkButton {
                        objectName: "startOutput"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("START OUTPUT")
                        iconName: "play_arrow"
                        fill: page.cyan
                        labelColor: "black"
                        fitLabel: true
                        enabled: page.canStart
                        onClicked: page.startOutput()
                    }
                    BkButton {
                        objectName: "stopOutput"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTr("STOP OUTPUT")
                        iconName: "stop"
                        fill: AppTheme.bk.red
                        labelColor: "white"
                        fitLabel: true
                        enabled: page.canStop
                        onClicked: page.stopOutput()
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: qsTr("OBS: Add NDI Source \u2192 select the stream name shown in status box.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: AppTheme.bk.textMuted
                    font.pixelSize: 12
                    font.italic: true
                }
            }

            Item { implicitHeight: 16 }

            Rectangle {
                objectName: "tipsCard"
                Layout.fillWidth: true
                implicitHeight: tipRow.implicitHeight + 28
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(page.cyan.r, page.cyan.g, page.cyan.b, 0.5)
                RowLayout {
                    id: tipRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                              leftMargin: 16; rightMargin: 16 }
                    spacing: 12
                    Icon { name: "lightbulb"; size: 22; color: "#FFD24A" }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("OBS tip: Add an NDI Source and pick the stream name shown in the status box.")
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: AppTheme.bk.text
                        opacity: 0.8
                        font.pixelSize: 14
                    }
                }
            }

            Item { implicitHeight: 24 }
        }
    }
}
