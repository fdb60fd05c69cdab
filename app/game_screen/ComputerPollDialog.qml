pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import BibleKelvora.Core
// The computer audience's poll: one bar per option, A to D, filled to its percentage. At most
// 620 wide, 24 from the window's edges, scrolling when the window is too low. Escape, a click
// outside and CLOSE close it.
Popup {
    id: dialog
    // Four whole percentages for A, B, C and D; a missing or unusable entry counts as 0.
    property var percentages: [0, 0, 0, 0]

    function percentAt(i) {
        const value = Math.round(Number(dialog.percentages ? dialog.percentages[i] : 0));
        return isFinite(value) ? value : 0;
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(620, parent ? parent.width - 48 : 620)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    background: LifelineDialogFrame {}
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    // One option's row: its letter, the bar and the percentage.
    component PollRow: RowLayout {
        id: row
        required property string letter
        required property int percent
        spacing: 0
        Layout.fillWidth: true
        Layout.topMargin: 5
        Layout.bottomMargin: 5

        Text {
            Layout.preferredWidth: 22
            text: row.letter
            color: AppTheme.bk.text
            font.pixelSize: 14
            font.weight: 700
        }
        Rectangle {
            id: track
            objectName: "pollTrack"
            Layout.fillWidth: true
            Layout.preferredHeight: 10
            radius: 8
            color: Qt.rgba(AppTheme.bk.bg.r, AppTheme.bk.bg.g, AppTheme.bk.bg.b, 0.45)
            border.width: 1
            border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.18)
            Rectangle {
                objectName: "pollFill"
                width: track.width * Math.max(0, Math.min(100, row.percent)) / 100
                height: track.height
                radius: 8
                color: AppTheme.bk.primary
            }
        }
        Item { Layout.preferredWidth: 8 }
        Text {
            objectName: "pollPercent"
            Layout.preferredWidth: 40
            text: row.percent + "%"
            color: AppTheme.bk.textMuted
            font.pixelSize: 12
        }
    }

    // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
    contentItem: Flickable { // qmllint disable deferred-property-id
        id: scroller
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 0

            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 12
                text: qsTr("AUDIENCE POLL")
                color: AppTheme.bk.text
                font.pixelSize: 18
                font.weight: 700
            }
            Repeater {
                model: 4
                delegate: PollRow {
                    required property int index
                    objectName: "pollRow" + index
                    letter: String.fromCharCode(65 + index)
                    percent: dialog.percentAt(index)
                }
            }
            LifelineDialogButton {
                objectName: "closeButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 14
                implicitHeight: 40
                text: qsTr("CLOSE")
                fill: AppTheme.bk.gold
                ink: AppTheme.bk.onPrimary
                onClicked: dialog.close()
            }
        }
    }
}
