import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The top of the settings screen: back, title and subtitle, RESET DEFAULTS and SAVE SETTINGS.
// Compact (window's shorter side below 600): the two buttons share a row below the title.
Item {
    id: header

    // The three buttons ask; the screen acts. RESET and SAVE are off while they cannot act.
    signal backRequested()
    signal resetRequested()
    signal saveRequested()
    property bool canReset: true
    property bool canSave: true
    property bool saving: false
    // The window size decides the form; the screen passes its own.
    property real windowWidth: width
    property real windowHeight: 720
    readonly property bool compact: Math.min(windowWidth, windowHeight) < 600

    readonly property color onSurface: AppTheme.bk.text
    readonly property color cyan: "#FF00E5FF"

    implicitHeight: layout.implicitHeight + 24

    Column {
        id: layout
        x: 12
        y: 12
        width: header.width - 24
        spacing: 10

        Row {
            id: topRow
            width: parent.width
            spacing: 8

            ToolButton {
                id: backButton
                objectName: "backButton"
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Back")
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                onClicked: header.backRequested()
                contentItem: Icon { name: "arrow_back"; size: 26; color: header.onSurface }
                background: Rectangle {
                    radius: 22
                    color: header.onSurface
                    opacity: backButton.down ? 0.18 : backButton.hovered ? 0.08 : 0
                }
            }
            Column {
                id: titleBlock
                anchors.verticalCenter: parent.verticalCenter
                width: topRow.width - backButton.width - topRow.spacing
                       - (header.compact ? 0 : buttonsWide.width + topRow.spacing)
                spacing: 2
                Text {
                    objectName: "headerTitle"
                    width: parent.width
                    text: qsTr("SETTINGS")
                    color: header.onSurface
                    font.pixelSize: header.compact ? 22 : 26
                    font.weight: Font.Black
                    font.letterSpacing: 2
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTr("Configure your Bible Kelvora experience")
                    color: header.onSurface
                    opacity: 0.7
                    font.pixelSize: 14
                    maximumLineCount: header.compact ? 2 : 1
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
            }
            Row {
                id: buttonsWide
                visible: !header.compact
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Loader {
                    active: !header.compact
                    sourceComponent: resetButton
                    onLoaded: item.objectName = "resetButton"
                }
                Loader {
                    active: !header.compact
                    sourceComponent: saveButton
                    onLoaded: item.objectName = "saveButton"
                }
            }
        }
        Row {
            visible: header.compact
            width: parent.width
            spacing: 10
            Loader {
                width: (parent.width - 10) / 2
                sourceComponent: resetButton
                onLoaded: { item.objectName = "resetButton"; item.width = Qt.binding(() => width) }
                active: header.compact
            }
            Loader {
                width: (parent.width - 10) / 2
                sourceComponent: saveButton
                onLoaded: { item.objectName = "saveButton"; item.width = Qt.binding(() => width) }
                active: header.compact
            }
        }
    }

    // Either row loads these buttons; they read the header through its id.
    // qmllint disable unqualified
    Component {
        id: resetButton
        BkButton {
            enabled: header.canReset
            text: header.compact ? qsTr("RESET") : qsTr("RESET DEFAULTS")
            iconName: "restart_alt"
            fill: Qt.rgba(AppTheme.bk.surface.r, AppTheme.bk.surface.g, AppTheme.bk.surface.b,
                          AppTheme.bk.isLight ? 0.85 : 0.18)
            labelColor: Qt.rgba(header.onSurface.r, header.onSurface.g, header.onSurface.b, 0.8)
            fitLabel: header.compact
            onClicked: header.resetRequested()
        }
    }
    Component {
        id: saveButton
        BkButton {
            id: save
            enabled: header.canSave
            text: header.saving ? qsTr("SAVING...") : (header.compact ? qsTr("SAVE") : qsTr("SAVE SETTINGS"))
            iconName: header.saving ? "" : "save"
            fill: header.cyan
            labelColor: "black"
            fitLabel: header.compact
            leftPadding: header.saving ? 44 : horizontalPadding
            BusyIndicator {
                visible: header.saving
                running: header.saving
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                contentItem: ProgressRing { color: AppTheme.bk.onPrimary; thickness: 2.5 }
            }
            onClicked: header.saveRequested()
        }
    }
    // qmllint enable unqualified

    // The thin cyan line along the bottom edge.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: header.cyan
        opacity: 0.2
    }
}
