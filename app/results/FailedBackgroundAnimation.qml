import QtQuick
import QtQuick.Shapes
import BibleKelvora.Core
// The slowly moving background of the failed screen: a diagonal gradient (red 7 %, bg, bg,
// red 5 %, evenly spaced) from near the top-left to near the bottom-right corner. A value v swings
// from -0.06 to +0.06 and back over 16 s each way; the start point moves by (v, v/2) and the end
// point by (-v, -v/2), in fractions of the half-size. Takes no input.
Item {
    id: background

    property real drift // from -0.06 to 0.06 and back, by the animation below

    function tint(c, alpha) { return Qt.rgba(c.r, c.g, c.b, alpha) }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: background.drift * background.width / 2
                y1: background.drift / 2 * background.height / 2
                x2: background.width - background.drift * background.width / 2
                y2: background.height - background.drift / 2 * background.height / 2
                GradientStop { position: 0.0; color: background.tint(AppTheme.bk.red, 0.07) }
                GradientStop { position: 1 / 3; color: AppTheme.bk.bg }
                GradientStop { position: 2 / 3; color: AppTheme.bk.bg }
                GradientStop { position: 1.0; color: background.tint(AppTheme.bk.red, 0.05) }
            }
            PathLine { x: background.width; y: 0 }
            PathLine { x: background.width; y: background.height }
            PathLine { x: 0; y: background.height }
            PathLine { x: 0; y: 0 }
        }
    }

    SequentialAnimation on drift {
        loops: Animation.Infinite
        NumberAnimation { from: -0.06; to: 0.06; duration: 16000; easing.type: Easing.InOutSine }
        NumberAnimation { from: 0.06; to: -0.06; duration: 16000; easing.type: Easing.InOutSine }
    }
}
