import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// A labelled control: icon and label in a 220-pixel column beside the control, or above it on
// a compact window (shorter side below 600).
Item {
    id: row

    property string label: ""
    property string icon: ""
    property bool compact: false
    default property alias control: holder.data

    implicitHeight: compact ? labelRow.height + 8 + holder.childrenRect.height
                            : Math.max(labelRow.height, holder.childrenRect.height)
    width: parent ? parent.width : 300

    // The label names the control to a screen reader, unless the control names itself.
    Component.onCompleted: {
        for (let i = 0; i < holder.children.length; ++i) {
            const c = holder.children[i];
            if (c.Accessible.name === "")
                c.Accessible.name = Qt.binding(() => row.label);
        }
    }

    Row {
        id: labelRow
        y: row.compact ? 0 : (row.height - height) / 2
        width: row.compact ? row.width : 220
        spacing: 8
        height: 24
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 18
            color: AppTheme.bk.text
            opacity: 0.7
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26
            text: row.label
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
    Item {
        id: holder
        x: row.compact ? 0 : 220
        y: row.compact ? labelRow.height + 8 : (row.height - height) / 2
        width: row.compact ? row.width : row.width - 220
        height: childrenRect.height
    }
}
