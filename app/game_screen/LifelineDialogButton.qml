import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// A button of the lifeline dialogs: a filled rounded plate (or a bare label when flat), 16 by 10
// padding and no minimum size. An inactive button keeps its colours and does nothing.
Button {
    Accessible.role: Accessible.Button
    Accessible.name: text
    id: button
    property color fill: AppTheme.bk.gold
    property color ink: AppTheme.bk.onPrimary

    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: Text {
        text: button.text
        color: button.ink
        font.pixelSize: 14
        font.weight: 700
        font.letterSpacing: button.flat ? 0 : 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: 10
        color: {
            if (button.flat) {
                const shade = button.down ? 0.16 : button.hovered ? 0.08 : 0;
                return Qt.rgba(button.ink.r, button.ink.g, button.ink.b, shade);
            }
            return button.down ? Qt.darker(button.fill, 1.18)
                 : button.hovered ? Qt.lighter(button.fill, 1.08) : button.fill;
        }
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.bk.text
    }
}
