import QtQuick
import QtQuick.Shapes
import BibleKelvora.Core
// A round emblem of diameter `diameter` in `color`: radial fill from 85 % (up to 35 % of the
// radius) to 18 % at the rim, a glow and a thin outline; its content sits in the middle.
Item {
    id: badge

    property real diameter: 120
    property color color: AppTheme.bk.gold
    default property alias content: middle.data

    function tint(alpha) { return Qt.rgba(badge.color.r, badge.color.g, badge.color.b, alpha) }

    width: diameter
    height: diameter

    // The glow: a ring outside the rim fading from the badge's colour to nothing.
    Shape {
        id: glow
        readonly property real reach: Math.max(6, badge.diameter * 0.16)
        readonly property real outer: badge.diameter / 2 + reach
        x: -reach
        y: -reach
        width: 2 * outer
        height: 2 * outer
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.outer; centerY: glow.outer; centerRadius: glow.outer
                focalX: glow.outer; focalY: glow.outer
                GradientStop { position: 0.0; color: badge.tint(0.45) }
                GradientStop { position: badge.diameter / 2 / glow.outer; color: badge.tint(0.45) }
                GradientStop { position: 1.0; color: badge.tint(0) }
            }
            PathAngleArc {
                centerX: glow.outer; centerY: glow.outer
                radiusX: glow.outer; radiusY: glow.outer
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: badge.diameter / 2; centerY: badge.diameter / 2; centerRadius: badge.diameter / 2
                focalX: centerX; focalY: centerY
                GradientStop { position: 0.0; color: badge.tint(0.85) }
                GradientStop { position: 0.35; color: badge.tint(0.85) }
                GradientStop { position: 1.0; color: badge.tint(0.18) }
            }
            PathAngleArc {
                centerX: badge.diameter / 2; centerY: badge.diameter / 2
                radiusX: badge.diameter / 2; radiusY: badge.diameter / 2
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: badge.color
    }
    Item {
        id: middle
        anchors.fill: parent
    }
}
