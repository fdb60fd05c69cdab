pragma ComponentBehavior: Bound
import QtQuick
// A soft glow or shadow around the rounded outline of the parent item, drawn as stacked
// translucent rounded rectangles: `strength` is the opacity right at the outline (grown by
// `spread`), fading to nothing over `blur` pixels. Place it under the item it belongs to.
Item {
    id: glow
    property color color: "black"
    property real strength: 0.3
    property real radius: 0
    property real spread: 0
    property real blur: 10
    property real offsetY: 0
    property int layers: 6

    // Opacity of one layer, so that all layers stacked give `strength`.
    readonly property real layerAlpha: 1 - Math.pow(1 - Math.max(0, Math.min(1, strength)), 1 / layers)

    anchors.fill: parent
    anchors.topMargin: offsetY
    anchors.bottomMargin: -offsetY

    Repeater {
        model: glow.layers
        Rectangle {
            required property int index
            readonly property real grow: glow.spread + glow.blur * (index + 1) / glow.layers
            anchors.fill: parent
            anchors.margins: -grow
            radius: glow.radius + grow
            color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b, glow.layerAlpha)
            antialiasing: true
        }
    }
}
