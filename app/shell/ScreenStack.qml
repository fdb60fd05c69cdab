import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora
import BibleKelvora.Core
import BibleKelvora.GameScreen
import BibleKelvora.History
import BibleKelvora.Instructions
import BibleKelvora.Outputs
import BibleKelvora.Privacy
import BibleKelvora.Results
import BibleKelvora.SettingsUi
// Loaders build the parts of this view, so its components cannot be bound to this file (a bound
// component loads only where it was made); they reach the view through its id.
// qmllint disable unqualified
// The stack of screens of a window. Screens are named; each gets this stack as `screens` and
// the properties passed in. A screen that returns a value finishes the request it was given and
// pops itself. In the host window the stack tells the remote control which screen is on top and
// which game is under it, and carries out its steps from the welcome screen.
StackView {
    id: stack

    readonly property HostRemote remote: BibleKelvoraApp.remote
    // The screen on top, as a screen of this stack (with its `screenName`).
    readonly property var topScreen: stack.currentItem

    function reportScreen() {
        if (!stack.remote)
            return;
        const top = stack.topScreen;
        const game = stack.find(item => item.screenName === "game");
        stack.remote.screenShown(top ? top.screenName : "", game ? game.logic : null);
    }
    onTopScreenChanged: stack.reportScreen()
    Component.onDestruction: if (stack.remote) stack.remote.screenShown("", null)

    Connections {
        target: stack.remote
        function onStepRequested(skipInstructions) {
            const top = stack.topScreen;
            if (top && top.screenName === "welcome")
                top.proceed(skipInstructions);
        }
    }

    readonly property var registry: ({
        "welcome": welcomeScreen,
        "game": gameScreen,
        "success": successScreen,
        "failed": failedScreen,
        "settings": settingsScreen,
        "privacy": privacyScreen,
        "history": historyScreen,
        "instructions": instructionScreen
    })

    function makeScreen(name, properties) {
        const component = registry[name];
        if (!component) {
            console.warn("no screen named", name);
            return null;
        }
        const props = Object.assign({ "screens": stack, "screenName": name }, properties || {});
        return { "item": component, "properties": props };
    }

    // Opens a screen over the current one.
    function open(name, properties) {
        const s = makeScreen(name, properties);
        return s ? stack.push(s.item, s.properties) : null;
    }
    // Replaces the current screen.
    function replaceTop(name, properties) {
        const s = makeScreen(name, properties);
        return s ? stack.replace(s.item, s.properties) : null;
    }
    // Replaces every screen.
    function replaceAll(name, properties) {
        const s = makeScreen(name, properties);
        if (!s)
            return null;
        stack.clear(StackView.Immediate);
        return stack.push(s.item, s.properties, StackView.Immediate);
    }
    function close(item) {
        if (stack.currentItem === item && stack.depth > 1)
            stack.pop();
    }

    Component { id: welcomeScreen; WelcomeScreen {} }
    Component {
        id: gameScreen
        GameScreen {
            outputMode: BibleKelvoraApp.outputMode
            outputView: outputWindowView
            lowerThirdView: lowerThirdWindowView
        }
    }
    Component { id: successScreen; SuccessScreen {} }
    Component { id: failedScreen; FailedScreen {} }
    Component {
        id: settingsScreen
        SettingsScreen {
            remote: BibleKelvoraApp.remote
            onRemoteSaved: if (BibleKelvoraApp.remote) BibleKelvoraApp.remote.applyStored()
        }
    }
    Component { id: privacyScreen; PrivacyPolicyScreen {} }
    Component { id: historyScreen; HistoryScreen {} }
    Component { id: instructionScreen; InstructionScreen {} }

    // The views of an output window, which the game screen shows in place of the host view.
    Component {
        id: outputWindowView
        SyncedNdiOutputOnly {
            mode: BibleKelvoraApp.outputMode
            background: AppTheme.bk.bg
            feed: outputFeed
            // The linter of Qt 6.4 knows no 64-bit integer type, and the seed is one.
            SyncedOutputFeed { id: outputFeed; configuredSeed: BibleKelvoraApp.sessionSeed } // qmllint disable type
        }
    }
    Component {
        id: lowerThirdWindowView
        SyncedLowerThirdOutput {
            background: AppTheme.bk.bg
            feed: lowerThirdFeed
            SyncedOutputFeed { id: lowerThirdFeed; configuredSeed: BibleKelvoraApp.sessionSeed } // qmllint disable type
        }
    }
}
