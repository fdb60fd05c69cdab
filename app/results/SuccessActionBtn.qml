import QtQuick
import BibleKelvora

// A button of the success screen: white heavy label beside an icon of 20 on `fill`, corners of
// 14, at least 48 high (52 when compact); a label too long for its width shrinks.
BkButton {
    id: button
    property bool compact: false
    property real s: 1

    implicitHeight: Math.max(compact ? 52 : 48, implicitContentHeight + topPadding + bottomPadding)
    radius: 14
    iconSize: 20
    labelColor: "white"
    fitLabel: true
    horizontalPadding: 12
    font.pixelSize: (compact ? 14 : 16) * s
    font.weight: Font.Black
}
