import QtQuick
import BibleKelvora.Core
// Moves its content with the host's cues: a lock swells it slightly, a right answer more, a
// wrong answer shakes it four times, dying out, over 520 ms. `play()` starts the movement for
// the phase on show; the view calls it when a new cue arrives.
Item {
    id: wrapper
    property int animPhase: AnimPhase.Idle
    default property alias content: body.data

    // The movement's progress, eased out; 1 at rest.
    property real t: 1
    // 0 at the start and the end of the movement, 1 half way.
    readonly property real k: Math.max(0, Math.min(1, 1 - 2 * Math.abs(t - 0.5)))
    readonly property bool playing: movement.running

    function play() { movement.restart(); }

    NumberAnimation {
        id: movement
        target: wrapper
        property: "t"
        from: 0
        to: 1
        duration: 520
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }

    Item {
        id: body
        objectName: "animatedBody"
        anchors.fill: parent
        transformOrigin: Item.Center
        scale: wrapper.animPhase === AnimPhase.Lock ? 1 + 0.035 * wrapper.k
             : wrapper.animPhase === AnimPhase.RevealCorrect ? 1 + 0.065 * wrapper.k : 1
        transform: Translate {
            x: wrapper.animPhase === AnimPhase.RevealWrong ? Math.sin(wrapper.t * 8 * Math.PI) * 10 * (1 - wrapper.t) : 0
        }
    }
}
