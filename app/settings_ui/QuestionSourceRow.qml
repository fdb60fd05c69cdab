import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// One source of questions on the Questions tab: a switch for "in play", the name and the number
// of questions (or why a damaged file cannot be read), and EDIT for the host's own sets.
Item {
    id: row

    required property var source
    signal toggled(bool on)
    signal edit()

    implicitHeight: Math.max(56, texts.implicitHeight + 16)

    SettingsSwitch {
        id: toggle
        objectName: "sourceSwitch_" + (row.source.name === "" ? "packaged" : row.source.name)
        Accessible.name: row.source.label
        anchors.verticalCenter: parent.verticalCenter
        checked: row.source.chosen
        enabled: !row.source.damaged
        onToggled: row.toggled(checked)
    }
    Column {
        id: texts
        anchors.left: toggle.right
        anchors.leftMargin: 12
        anchors.right: editButton.visible ? editButton.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: row.source.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.bk.text
            font.pixelSize: 16
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            text: row.source.damaged ? qsTr("The file %1. It is kept as it is and plays no part.").arg(row.source.problem)
                                     : row.source.count === 1 ? qsTr("%1 question").arg(row.source.count)
                                     : qsTr("%1 questions").arg(row.source.count)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: row.source.damaged ? "#FFFF8A80" : AppTheme.bk.text
            opacity: row.source.damaged ? 1 : 0.7
            font.pixelSize: 13
        }
    }
    BkButton {
        id: editButton
        objectName: "editSet_" + row.source.name
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: row.source.name !== "" && !row.source.damaged
        text: qsTr("EDIT")
        iconName: "edit"
        fill: Qt.rgba(0, 229 / 255, 1, 0.16)
        labelColor: AppTheme.bk.text
        borderColor: Qt.rgba(0, 229 / 255, 1, 0.6)
        onClicked: row.edit()
    }
}
