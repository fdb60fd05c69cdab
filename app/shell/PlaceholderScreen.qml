import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora

// A screen that is not built yet says so, and closes with BACK (or Escape). A screen opened for
// a request of the game finishes that request when it closes.
Rectangle {
    id: page
    property var screens
    property string screenName
    property var request: null

    readonly property var titles: ({
        "settings": "Settings",
        "privacy": "Privacy Policy",
        "instructions": "Instructions"
    })
    readonly property string title: titles[screenName] || screenName
    readonly property bool small: Math.min(width, height) < 600

    function back() {
        if (page.request)
            page.request.finish();
        page.screens.close(page);
    }

    color: AppTheme.bk.bg
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true;
            page.back();
        }
    }
    Component.onCompleted: forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 960)
        spacing: page.small ? 18 : 24

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "construction"
            size: page.small ? 48 : 64
            color: AppTheme.bk.gold
        }
        Text {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.bk.text
            font.pixelSize: page.small ? 22 : 28
            font.weight: Font.Black
            text: page.title + " — coming in a later version of Bible Kelvora"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.bk.textMuted
            font.pixelSize: page.small ? 14 : 16
            font.weight: Font.Medium
            text: "This screen is not part of this version yet."
        }
        BkButton {
            objectName: "backButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "BACK"
            iconName: "arrow_back"
            onClicked: page.back()
        }
    }
}
