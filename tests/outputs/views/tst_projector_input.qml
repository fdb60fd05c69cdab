import QtQuick
import QtQuick.Window
import QtTest
import BibleKelvora.Outputs
// The projector keys of an output window: F11 and a double-click toggle full screen, Escape
// leaves it, other keys and clicks do nothing.
Item {
    id: root
    width: 400
    height: 300

    Rectangle {
        id: below
        anchors.fill: parent
        property int clicks: 0
        MouseArea { anchors.fill: parent; onClicked: below.clicks++ }
    }
    ProjectorInput {
        id: input
        anchors.fill: parent
        window: root.Window.window
    }

    TestCase {
        name: "ProjectorInput"
        when: windowShown

        function fullScreen() { return root.Window.window.visibility === Window.FullScreen; }

        function test_fullScreenKeysAndDoubleClick() {
            verify(!fullScreen());
            keyClick(Qt.Key_Escape);
            verify(!fullScreen(), "Escape does nothing in a window");
            keyClick(Qt.Key_F11);
            tryVerify(fullScreen);
            keyClick(Qt.Key_F11);
            tryVerify(() => !fullScreen(), 2000, "F11 toggles back");
            mouseDoubleClickSequence(input, 20, 20);
            tryVerify(fullScreen);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_L);
            verify(fullScreen(), "other keys do nothing");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !fullScreen());
            mouseClick(input, 20, 20);
            compare(below.clicks, 0, "no click reaches the view");
        }
    }
}
