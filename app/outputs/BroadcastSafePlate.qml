import QtQuick
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The outer frame of the lower third's plates: a dark diagonal gradient (its strength sets how
// dark), a thin accent rim and a drop shadow. Children go inside the frame. Decorative only.
Item {
    id: plate
    property real radius: 18
    property real strength: 0.74
    default property alias content: body.data

    readonly property bool light: AppTheme.bk.isLight
    readonly property real fromAlpha: light ? 0.40 : strength
    readonly property real toAlpha: light ? 0.22 : strength - 0.1

    onRadiusChanged: fill.requestPaint()
    onFromAlphaChanged: fill.requestPaint()
    onToAlphaChanged: fill.requestPaint()

    SoftGlow {
        color: "black"
        strength: plate.light ? 0.30 : 0.55
        offsetY: 12
        blur: 20
        radius: plate.radius
    }

    Canvas {
        id: fill
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (width <= 0 || height <= 0) return;
            const r = Math.min(plate.radius, width / 2, height / 2);
            const g = ctx.createLinearGradient(0, 0, width, height);
            g.addColorStop(0, "rgba(0,0,0," + Math.max(0, plate.fromAlpha) + ")");
            g.addColorStop(1, "rgba(0,0,0," + Math.max(0, plate.toAlpha) + ")");
            ctx.fillStyle = g;
            ctx.beginPath();
            ctx.roundedRect(0, 0, width, height, r, r);
            ctx.fill();
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: plate.radius
        color: "transparent"
        border.width: 1.4
        border.color: Qt.rgba(AppTheme.bk.accent.r, AppTheme.bk.accent.g, AppTheme.bk.accent.b, 0.55)
        antialiasing: true
    }

    Item {
        id: body
        anchors.fill: parent
        clip: true
    }
}
