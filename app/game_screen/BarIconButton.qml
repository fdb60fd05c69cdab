import QtQuick
import QtQuick.Controls.Basic
// A square icon button with a tooltip that shows on hover, also while the button is inactive.
// Active, it is tinted in its colour and a tap emits `activated`; inactive, it is grey and a tap
// does nothing.
Item {
    id: button
    // Named by its tooltip; a screen reader presses it as a click does.
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.onPressAction: if (active) activated()
    property string iconName: ""
    property color tone: "white"
    property bool active: true
    property string tip: ""
    property real size: 30
    property real iconSize: 15
    property real radius: 10
    property bool tinted: true          // fill in the colour at 18 % and a border

    signal activated()

    readonly property color shown: active ? tone : "#9E9E9E"

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "iconButtonFill"
        anchors.fill: parent
        radius: button.radius
        visible: button.tinted
        color: Qt.rgba(button.shown.r, button.shown.g, button.shown.b, button.active ? 0.18 : 0.10)
        border.width: 1
        border.color: button.shown
    }
    Rectangle {
        anchors.fill: parent
        radius: button.radius
        color: "white"
        opacity: button.active && mouse.pressed ? 0.18 : button.active && mouse.containsMouse ? 0.08 : 0
    }
    Text {
        objectName: "iconText"
        anchors.centerIn: parent
        text: button.iconName
        font.family: "Material Icons"
        font.pixelSize: Math.max(1, button.iconSize)
        color: button.shown
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (button.active) button.activated()
    }

    ToolTip.visible: tip !== "" && mouse.containsMouse
    ToolTip.text: tip
    ToolTip.delay: 400
}
