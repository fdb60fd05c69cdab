import QtQuick

// One window of the program's size with one line of text.
Window {
    title: "bk_minimal_window"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: true
    color: "#0A1E3A"

    Text {
        anchors.centerIn: parent
        text: "Which book comes first?"
        color: "white"
        font.pixelSize: 36
    }
}
