import QtQuick
import BibleKelvora.Core
import BibleKelvora.Game
import BibleKelvora.GameScreen
// Loaders build the parts of this view, so its components cannot be bound to this file (a bound
// component loads only where it was made); they reach the view through its id.
// qmllint disable unqualified
// The screen on which a game is played, in every window: the host view in the host window, the
// output view or the lower third in an output window. Its logic lives in C++ (GameScreenHost);
// this view draws it and answers the logic's requests for screens and dialogs. The window's mode
// and the views of an output window come from the window's shell, which knows the outputs.
Item {
    id: screen
    required property var screens
    property string screenName
    required property int outputMode
    required property Component outputView
    required property Component lowerThirdView

    readonly property GameScreenLogic logic: host.logic

    GameScreenHost {
        id: host
        onRequested: request => screen.answer(request)
        onWelcomeRequested: screen.screens.replaceAll("welcome")
    }

    function answer(request) {
        switch (request.kind) {
        case ScreenRequestKind.Success:
            screens.open("success", { "request": request, "logic": screen.logic });
            break;
        case ScreenRequestKind.Failed:
            screens.open("failed", { "request": request, "logic": screen.logic });
            break;
        case ScreenRequestKind.Settings:
            screens.open("settings", { "request": request });
            break;
        default:
            dialogs.open(request);
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: screen.outputMode !== OutputMode.LowerThird // the lower third is drawn on a transparent window
        color: AppTheme.bk.bg
    }

    Text {
        anchors.centerIn: parent
        visible: screen.logic.loading
        text: qsTr("Loading questions...")
        color: AppTheme.bk.textMuted
        font.pixelSize: 18
    }

    Loader {
        id: view
        anchors.fill: parent
        active: !screen.logic.loading
        sourceComponent: screen.outputMode === OutputMode.Full ? hostView
                        : screen.outputMode === OutputMode.LowerThird ? screen.lowerThirdView : screen.outputView
    }

    Component {
        id: hostView
        GameKeyboard {
            logic: screen.logic
            active: screen.screens.currentItem === screen && !dialogs.isOpen
            HostView {
                anchors.fill: parent
                logic: screen.logic
            }
        }
    }

    LifelineDialogs {
        id: dialogs
        anchors.fill: parent
        logic: screen.logic
    }
}
