import QtQuick
import BibleKelvora.Core
// The common frame of answers, question and reference: a rounded plate with a gradient (or a
// flat fill), two soft shadows, a diagonal gloss and a thin border. Children go into the plate.
Item {
    id: plate
    property real radius: 12
    property color borderColor: AppTheme.bk.accent
    // A flat fill; without one (undefined) the plate runs from `panel` down to `panelDeep`.
    property var fillColor: undefined
    default property alias content: body.data

    readonly property bool light: AppTheme.bk.isLight
    readonly property bool hasFill: fillColor !== undefined && fillColor !== null

    implicitHeight: 72
    onRadiusChanged: gloss.requestPaint()

    SoftGlow {
        color: "black"
        strength: plate.light ? 0.18 : 0.45
        offsetY: 6
        blur: 14
        radius: plate.radius
    }
    SoftGlow {
        color: AppTheme.bk.primary
        strength: plate.light ? 0.10 : 0.12
        spread: 1
        blur: 18
        radius: plate.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: plate.radius
        visible: !plate.hasFill
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.bk.panel }
            GradientStop { position: 1; color: AppTheme.bk.panelDeep }
        }
    }
    Rectangle {
        objectName: "plateFill"
        anchors.fill: parent
        radius: plate.radius
        visible: plate.hasFill
        color: plate.hasFill ? plate.fillColor : "transparent"
    }

    // White at the top left through clear to black at the bottom right, inside the rounded shape.
    Canvas {
        id: gloss
        anchors.fill: parent
        opacity: plate.light ? 0.18 : 0.22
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
        border.color: Qt.rgba(plate.borderColor.r, plate.borderColor.g, plate.borderColor.b, 0.85)
        antialiasing: true
    }

    Item {
        id: body
        anchors.fill: parent
        clip: true
    }
}
