import QtQuick
// A dark panel of the privacy policy with a thin border; its child is laid out inside the padding.
Rectangle {
    id: panel
    default property alias content: inner.data
    property color borderColor: Qt.rgba(0, 229 / 255, 1, 0.25)
    property real padding: 16

    implicitHeight: inner.childrenRect.height + 2 * padding
    radius: 16
    color: Qt.rgba(0, 0, 0, 0.45)
    border.width: 1
    border.color: panel.borderColor

    Item {
        id: inner
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
        height: childrenRect.height
    }
}
