pragma ComponentBehavior: Bound
import QtQuick
// Paper pieces blown down from the top edge that tumble and fall out of sight; play() starts one
// burst. Plain animated rectangles, so it looks the same in every renderer. Takes no input.
Item {
    id: burst
    property var colors: ["#FFD24A", "#00E5FF", "white", "#18B84A"]
    property int pieces: 70
    // How long one play lasts.
    property int duration: 10000
    readonly property bool running: clock.running

    function play() {
        for (let i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).launch();
        clock.restart();
    }

    Timer { id: clock; interval: burst.duration }

    Repeater {
        id: repeater
        model: burst.pieces
        Rectangle {
            id: piece
            required property int index
            visible: fall.running
            width: 20 + 10 * Math.random()
            height: width / 2
            radius: 1.5
            antialiasing: true
            color: burst.colors[index % burst.colors.length]

            function launch() {
                const w = burst.width, h = burst.height;
                const side = Math.random() * 2 - 1;
                piece.width = 20 + 10 * Math.random();
                startX.value = w / 2 + side * w * 0.05;
                endX.to = w / 2 + side * w * (0.25 + 0.45 * Math.random());
                endY.to = h + 60;
                spin.to = (Math.random() < 0.5 ? -1 : 1) * (360 + 720 * Math.random());
                const d = 2600 + 3400 * Math.random();
                endX.duration = d;
                endY.duration = d;
                spin.duration = d;
                wait.duration = 1800 * Math.random();
                fall.restart();
            }

            QtObject { id: startX; property real value: 0 }

            SequentialAnimation {
                id: fall
                PropertyAction { target: piece; property: "x"; value: startX.value }
                PropertyAction { target: piece; property: "y"; value: -40 }
                PropertyAction { target: piece; property: "rotation"; value: 0 }
                PauseAnimation { id: wait; duration: 0 }
                ParallelAnimation {
                    NumberAnimation { id: endX; target: piece; property: "x"; easing.type: Easing.OutQuad }
                    NumberAnimation { id: endY; target: piece; property: "y"; from: -40; easing.type: Easing.InQuad }
                    NumberAnimation { id: spin; target: piece; property: "rotation" }
                }
            }
        }
    }
}
