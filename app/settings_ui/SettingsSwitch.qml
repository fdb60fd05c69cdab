import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// An on/off switch in a fixed colour when on (the pages use cyan and green); off it is drawn
// like the theme's switch.
Switch {
    id: control
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    property color checkedColor: "#FF00E5FF"

    implicitWidth: 52
    implicitHeight: 32
    padding: 0

    indicator: Item {
        implicitWidth: 48
        implicitHeight: 28
        x: control.leftPadding
        y: (control.height - height) / 2
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: parent.width - 8
            height: 14
            radius: 7
            color: control.checked ? Qt.rgba(control.checkedColor.r, control.checkedColor.g, control.checkedColor.b, 0.45)
                                   : (AppTheme.bk.isLight ? "#42000000" : "#3DFFFFFF")
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width : 0
            width: 24
            height: 24
            radius: 12
            color: control.checked ? control.checkedColor : (AppTheme.bk.isLight ? "#FFBDBDBD" : "#FF757575")
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
}
