import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// The safe-haven toggle of a ladder row: a green check box with a white tick when set, with the
// label "Safe Haven" in the one-line form; the whole toggle is tinted green when set.
Rectangle {
    id: toggle
    Accessible.role: Accessible.CheckBox
    Accessible.name: qsTr("Safe Haven")
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: toggled(!checked)
    Accessible.onToggleAction: toggled(!checked)

    property bool checked: false
    property bool showLabel: true
    signal toggled(bool on)

    readonly property color green: "#FF18B84A"

    width: content.implicitWidth + 20
    height: 36
    radius: 10
    color: checked ? Qt.rgba(24 / 255, 184 / 255, 74 / 255, 0.16) : "transparent"

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 6
            color: toggle.checked ? toggle.green : "transparent"
            border.width: toggle.checked ? 0 : 2
            border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.5)
            Icon { anchors.centerIn: parent; visible: toggle.checked; name: "check"; size: 18; color: "white" }
        }
        Text {
            visible: toggle.showLabel
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Safe Haven")
            color: toggle.checked ? toggle.green : AppTheme.bk.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: toggle.toggled(!toggle.checked)
    }
}
