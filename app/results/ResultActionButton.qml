import QtQuick
import BibleKelvora.Controls
// A button of the result screens: heavy label (white unless `labelColor` says otherwise) beside
// an icon of 20 on `fill`, optional outline (`borderColor`), corners of 14, at least 48 high
// (`compactHeight` when compact); a label too long for its width shrinks.
BkButton {
    id: button
    property bool compact: false
    property real compactHeight: 52
    property real s: 1

    implicitHeight: Math.max(compact ? compactHeight : 48, implicitContentHeight + topPadding + bottomPadding)
    radius: 14
    iconSize: 20
    labelColor: "white"
    fitLabel: true
    horizontalPadding: 12
    font.pixelSize: (compact ? 14 : 16) * s
    font.weight: Font.Black
}
