import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora

// The switch of the theme. On: thumb `primary`, track `primary` at 35 %. Off: thumb grey
// 0xFF757575 and track white at 24 % in the dark theme, thumb 0xFFBDBDBD and track black at
// 26 % in the light theme. The label is in `text`.
Switch {
    id: control

    readonly property color thumbColor: checked ? AppTheme.bk.primary
                                                : (AppTheme.bk.isLight ? "#FFBDBDBD" : "#FF757575")
    readonly property color trackColor: checked
        ? Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.35)
        : (AppTheme.bk.isLight ? "#42000000" : "#3DFFFFFF")

    spacing: 12
    font.pixelSize: 15

    indicator: Item {
        implicitWidth: 44
        implicitHeight: 28
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: parent.width - 8
            height: 14
            radius: 7
            color: control.trackColor
        }
        Rectangle {
            id: thumb
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width : 0
            width: 22
            height: 22
            radius: 11
            color: control.thumbColor
            border.width: 0

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
        BkGlow {
            anchors.fill: thumb
            z: -1
            radius: 11
            spread: 3
            strength: 0.3
            offsetY: 1
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: AppTheme.bk.text
        opacity: control.enabled ? 1 : 0.5
    }
}
