import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// A hint below a page: a light bulb in gold and the text, in a rounded box with a thin cyan edge.
Rectangle {
    id: tip
    property string text: ""

    implicitHeight: label.implicitHeight + 28
    radius: 16
    color: Qt.rgba(0, 229 / 255, 1, AppTheme.bk.isLight ? 0.05 : 0.06)
    border.width: 1
    border.color: Qt.rgba(0, 229 / 255, 1, 0.35)

    Icon {
        id: bulb
        x: 14
        y: 14
        name: "lightbulb"
        size: 20
        color: "#FFFFD24A"
    }
    Text {
        id: label
        x: 44
        y: 14
        width: tip.width - 58
        text: tip.text
        wrapMode: Text.Wrap
        color: AppTheme.bk.text
        opacity: 0.8
        font.pixelSize: 14
    }
}
