pragma ComponentBehavior: Bound
import QtQuick
// A soft glow or shadow around a rounded shape, drawn as rings of fading translucent outlines
// about a pixel wide each (no shader). Put it behind the shape with `anchors.fill: shape`.
Item {
    id: glow
    property color color: "black"
    property real radius: 0          // the shape's corner radius
    property real spread: 12         // how far the glow reaches outside the shape
    property real strength: 0.35     // the opacity of the innermost ring
    property real offsetY: 0         // a shadow falls below its shape

    readonly property int rings: Math.max(1, Math.min(16, Math.round(spread)))
    readonly property real step: spread / rings

    Repeater {
        model: glow.rings
        Rectangle {
            required property int index
            readonly property real grow: index * glow.step
            x: -grow - glow.step
            y: -grow - glow.step + glow.offsetY
            width: glow.width + 2 * (grow + glow.step)
            height: glow.height + 2 * (grow + glow.step)
            radius: glow.radius + grow + glow.step
            color: "transparent"
            border.width: glow.step + 0.5
            border.color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b,
                                  glow.color.a * glow.strength * Math.pow(1 - index / glow.rings, 2))
        }
    }
}
