import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora

// The check box of the theme: a box with corners of 6, filled `green` with a white tick when
// checked; unchecked it is white at 24 % in the dark theme and black at 26 % in the light one.
// The label is in `text`.
CheckBox {
    id: control

    readonly property color boxColor: checkState !== Qt.Unchecked ? AppTheme.bk.green
                                              : (AppTheme.bk.isLight ? "#42000000" : "#3DFFFFFF")

    spacing: 10
    font.pixelSize: 15

    indicator: Rectangle {
        implicitWidth: 22
        implicitHeight: 22
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 6
        color: control.boxColor

        Icon {
            anchors.centerIn: parent
            visible: control.checkState === Qt.Checked
            name: "check"
            size: 18
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            visible: control.checkState === Qt.PartiallyChecked
            width: 12
            height: 2
            color: "white"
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
