import QtQuick
import BibleKelvora.Core
// "LIFELINES" and the four chips of the lower third (50:50, Phone, Audience, Switch), wrapped
// in rows; a used lifeline stays in its place, faded.
BroadcastSafePlate {
    id: panel
    required property var feed
    property real s: 1

    readonly property bool light: AppTheme.bk.isLight

    implicitHeight: column.implicitHeight + 2 * 12 * s + 4 * s
    radius: 16 * s
    strength: 0.74

    GlassPlate {
        anchors.fill: parent
        anchors.margins: 2 * panel.s
        radius: 16 * panel.s
        borderColor: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.55)
        sheen: panel.light ? 0.1 : 0.14
        shadow: panel.light ? 0.16 : 0.3

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12 * panel.s
            spacing: 8 * panel.s
            Text {
                text: qsTr("LIFELINES")
                color: AppTheme.bk.gold
                font.pixelSize: Math.max(1, 13 * panel.s)
                font.weight: Font.Black
            }
            Flow {
                width: parent.width
                spacing: 10 * panel.s
                LifelineChip {
                    objectName: "chip5050"
                    s: panel.s
                    icon: "filter_2"
                    label: qsTr("50:50")
                    available: panel.feed.lifeline5050Available
                }
                LifelineChip {
                    objectName: "chipPhone"
                    s: panel.s
                    icon: "phone"
                    label: qsTr("Phone")
                    available: panel.feed.lifelinePhoneAvailable
                }
                LifelineChip {
                    objectName: "chipAudience"
                    s: panel.s
                    icon: "groups"
                    label: qsTr("Audience")
                    available: panel.feed.lifelineAudienceAvailable
                }
                LifelineChip {
                    objectName: "chipSwitch"
                    s: panel.s
                    icon: "swap_horiz"
                    label: qsTr("Switch")
                    available: panel.feed.lifelineSwitchAvailable
                }
            }
        }
    }
}
