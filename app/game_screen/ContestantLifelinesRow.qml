pragma ComponentBehavior: Bound
import QtQuick
import BibleKelvora.Core
// The four lifeline chips for the audience (50/50, Phone, Audience, Switch): bright while the
// lifeline is available, muted once used. The row is centred and wraps; on windows whose
// shorter side is below 600 the chips are larger.
Item {
    id: chips
    property bool lifeline5050Available: false
    property bool lifelinePhoneAvailable: false
    property bool lifelineAudienceAvailable: false
    property bool lifelineSwitchAvailable: false
    property real windowShortSide: Math.min(Window.width, Window.height)

    readonly property bool large: windowShortSide > 0 && windowShortSide < 600
    readonly property real chipMinHeight: large ? 44 : 36
    readonly property real padH: large ? 14 : 10
    readonly property real padV: large ? 10 : 8
    readonly property real iconSize: large ? 22 : 18
    readonly property real labelSize: large ? 14 : 12
    readonly property real chipSpacing: large ? 12 : 10
    readonly property real lineSpacing: large ? 10 : 8

    readonly property var entries: [
        { name: "5050", label: qsTr("50/50"), icon: "close", available: lifeline5050Available },
        { name: "Phone", label: qsTr("Phone"), icon: "phone", available: lifelinePhoneAvailable },
        { name: "Audience", label: qsTr("Audience"), icon: "groups", available: lifelineAudienceAvailable },
        { name: "Switch", label: qsTr("Switch"), icon: "swap_horiz", available: lifelineSwitchAvailable }
    ]

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        readonly property real naturalWidth: {
            let w = 0;
            for (let i = 0; i < repeater.count; ++i) w += repeater.itemAt(i) ? repeater.itemAt(i).implicitWidth : 0;
            return w + spacing * Math.max(0, repeater.count - 1);
        }
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(naturalWidth, chips.width > 0 ? chips.width : naturalWidth)
        // One spacing for both directions in this Flow: the line spacing, and each chip carries the
        // rest of the spacing between chips on its right.
        spacing: chips.lineSpacing

        Repeater {
            id: repeater
            model: chips.entries
            Item {
                id: cell
                required property var modelData
                readonly property bool available: modelData.available
                readonly property color iconColor: available ? AppTheme.bk.gold : AppTheme.bk.textMuted
                readonly property color labelColor: available ? AppTheme.bk.text : AppTheme.bk.textMuted
                readonly property color borderBase: available ? AppTheme.bk.primary : AppTheme.bk.accent

                implicitWidth: chip.width + chips.chipSpacing - chips.lineSpacing
                implicitHeight: chip.height
                width: implicitWidth
                height: implicitHeight

                Rectangle {
                    id: chip
                    objectName: "chip" + cell.modelData.name
                    width: Math.min(chipRow.implicitWidth + 2 * chips.padH, Math.max(chips.width, 1))
                    height: Math.max(chips.chipMinHeight, chipRow.implicitHeight + 2 * chips.padV)
                    radius: 14
                    color: Qt.rgba(AppTheme.bk.surface.r, AppTheme.bk.surface.g, AppTheme.bk.surface.b,
                                   cell.available ? 0.70 : 0.35)
                    border.width: 1
                    border.color: Qt.rgba(cell.borderBase.r, cell.borderBase.g, cell.borderBase.b,
                                          cell.available ? 0.5 : 0.25)

                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: cell.modelData.icon
                            font.family: "Material Icons"
                            font.pixelSize: chips.iconSize
                            color: cell.iconColor
                        }
                        Text {
                            objectName: "chipLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: cell.modelData.label
                            color: cell.labelColor
                            font.pixelSize: chips.labelSize
                            font.weight: Font.Black
                        }
                    }
                }
            }
        }
    }
}
