import QtQuick
import QtQuick.Shapes
import BibleKelvora.Core
// The slowly drifting background of the success screen: a diagonal gradient (gold 8 %, green
// 6 %, bg 92 %, gold 5 % at 0, 0.3, 0.72, 1) whose start point swings sideways by up to 0.12 of
// the half-width and back over 20 s each way, its end point the opposite way. Takes no input.
Item {
    id: background

    property real drift // from -0.12 to 0.12 and back, by the animation below

    function tint(c, alpha) { return Qt.rgba(c.r, c.g, c.b, alpha) }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: background.drift * background.width / 2; y1: 0
                x2: background.width - background.drift * background.width / 2; y2: background.height
                GradientStop { position: 0.0; color: background.tint(AppTheme.bk.gold, 0.08) }
                GradientStop { position: 0.3; color: background.tint(AppTheme.bk.green, 0.06) }
                GradientStop { position: 0.72; color: background.tint(AppTheme.bk.bg, 0.92) }
                GradientStop { position: 1.0; color: background.tint(AppTheme.bk.gold, 0.05) }
            }
            PathLine { x: background.width; y: 0 }
            PathLine { x: background.width; y: background.height }
            PathLine { x: 0; y: background.height }
            PathLine { x: 0; y: 0 }
        }
    }

    SequentialAnimation on drift {
        loops: Animation.Infinite
        NumberAnimation { from: -0.12; to: 0.12; duration: 20000; easing.type: Easing.InOutSine }
        NumberAnimation { from: 0.12; to: -0.12; duration: 20000; easing.type: Easing.InOutSine }
    }
}
