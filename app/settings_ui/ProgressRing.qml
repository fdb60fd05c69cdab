import QtQuick
import QtQuick.Shapes
import BibleKelvora.Core
// An indeterminate progress ring: an arc that turns, drawn without shaders.
Item {
    id: ring
    property color color: AppTheme.bk.gold
    property real thickness: 4

    implicitWidth: 24
    implicitHeight: 24

    Shape {
        anchors.fill: parent
        RotationAnimator on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: ring.visible }
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.thickness
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (ring.width - ring.thickness) / 2
                radiusY: (ring.height - ring.thickness) / 2
                startAngle: 0
                sweepAngle: 270
            }
        }
    }
}
