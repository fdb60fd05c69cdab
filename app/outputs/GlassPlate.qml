import QtQuick
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The inner panel of the lower third's plates: a fill, a diagonal sheen from white through clear
// to black behind the content, a border of 2 and a soft shadow. Decorative only.
Item {
    id: plate
    property real radius: 16
    property color borderColor: AppTheme.bk.accent
    property color fill: "transparent"
    property real sheen: 0.12
    property real shadow: 0.18
    default property alias content: body.data

    onRadiusChanged: sheenCanvas.requestPaint()

    SoftGlow {
        color: "black"
        strength: plate.shadow
        offsetY: 6
        blur: 14
        radius: plate.radius
    }
    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        radius: plate.radius
        color: plate.fill
    }
    Canvas {
        id: sheenCanvas
        anchors.fill: parent
        opacity: plate.sheen
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (width <= 0 || height <= 0) return;
            const r = Math.min(plate.radius, width / 2, height / 2);
            const g = ctx.createLinearGradient(0, 0, width, height);
            g.addColorStop(0, "rgba(255,255,255,1)");
            g.addColorStop(0.5, "rgba(255,255,255,0)");
            g.addColorStop(1, "rgba(0,0,0,1)");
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
        border.width: 2
        border.color: plate.borderColor
        antialiasing: true
    }
    Item {
        id: body
        anchors.fill: parent
        clip: true
    }
}
