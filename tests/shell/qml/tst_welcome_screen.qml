import QtQuick
import QtTest
import BibleKelvora
import "../../support/qml"

// The welcome screen with a fake stack and a fake audio controller: intro music once in the host
// window, the three ways on, the small layout, and the single hand-over in an output window.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: screenComponent; WelcomeScreen {} }
    Component {
        id: stackComponent
        QtObject {
            property var calls: []
            function replaceTop(name) { calls.push("replaceTop:" + name) }
            function open(name) { calls.push("open:" + name) }
        }
    }
    Component {
        id: audioComponent
        QtObject {
            property var played: []
            function playBgmNow(asset) { played.push(asset) }
        }
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "WelcomeScreen"
        when: windowShown

        function make(hostWindow, w, h) {
            const stack = createTemporaryObject(stackComponent, root);
            const audio = createTemporaryObject(audioComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screens": stack, "screenName": "welcome", "hostWindow": hostWindow, "audio": audio,
                "width": w || 1280, "height": h || 720 });
            verify(page !== null, "the screen was not created");
            return { "page": page, "stack": stack, "audio": audio };
        }

        function test_hostWindowStartsTheIntroMusicOnceAfterTheFirstFrame() {
            const f = make(true);
            tryVerify(() => f.audio.played.length > 0, 2000, "no music after the first frame");
            wait(100); // a few more frames
            compare(f.audio.played, ["assets/audio/intro.mp3"]);
            compare(f.stack.calls, [], "the host window must stay on the welcome screen");
            verify(findChild(f.page, "welcomeTitle").visible);
            compare(findChild(f.page, "welcomeTitle").text, "BIBLE KELVORA");
            compare(findChild(f.page, "welcomeSubtitle").text,
                    "Welcome. Prepare to test your Bible knowledge under pressure.");
        }

        function test_outputWindowHandsOverToTheGameScreenOnce() {
            const f = make(false);
            tryVerify(() => f.stack.calls.length > 0, 2000, "no hand-over after the first frame");
            f.page.redirectToGameIfNeeded();
            wait(100);
            compare(f.stack.calls, ["replaceTop:game"]);
            compare(f.audio.played, [], "an output window plays no intro");
            verify(!findChild(f.page, "welcomeTitle").visible, "an output window shows the title");
            verify(!findChild(f.page, "continueButton").visible, "an output window shows the buttons");
        }

        function test_buttons_data() {
            return [
                { tag: "continue", button: "continueButton", call: "replaceTop:instructions" },
                { tag: "settings", button: "settingsButton", call: "open:settings" },
                { tag: "privacy policy", button: "privacyButton", call: "open:privacy" },
            ];
        }
        function test_buttons(data) {
            const f = make(true);
            const button = findChild(f.page, data.button);
            mouseClick(button);
            compare(f.stack.calls, [data.call]);
        }

        function test_continueReplacesTheScreenOnlyOnce() {
            const f = make(true);
            const button = findChild(f.page, "continueButton");
            mouseClick(button);
            mouseClick(button);
            compare(f.stack.calls, ["replaceTop:instructions"]);
        }

        // A remote's start goes straight into the game; whatever comes first leaves, once.
        function test_aRemoteStartSkipsTheInstructionsAndLeavesOnlyOnce() {
            let f = make(true);
            f.page.proceed(true);
            mouseClick(findChild(f.page, "continueButton"));
            f.page.proceed(false);
            compare(f.stack.calls, ["replaceTop:game"]);
            f = make(false);
            f.page.proceed(true);
            compare(f.stack.calls, [], "an output window takes no steps");
        }

        function test_layout_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, title: 44, padding: 24, subtitle: 18 },
                { tag: "800x500 (small)", w: 800, h: 500, title: 34, padding: 16, subtitle: 16 },
                { tag: "500x900 (small portrait)", w: 500, h: 900, title: 34, padding: 16, subtitle: 16 },
                { tag: "700x600", w: 700, h: 600, title: 44, padding: 24, subtitle: 18 },
            ];
        }
        function test_layout(data) {
            const f = make(true, data.w, data.h);
            compare(findChild(f.page, "welcomeTitle").font.pixelSize, data.title);
            compare(findChild(f.page, "welcomeSubtitle").font.pixelSize, data.subtitle);
            const column = findChild(f.page, "welcomeColumn");
            compare(column.width, Math.min(920, data.w - 2 * data.padding));
            // Both buttons stay inside the column, on one line or two.
            for (const name of ["continueButton", "settingsButton"]) {
                const b = findChild(f.page, name);
                const p = b.mapToItem(column, 0, 0);
                verify(p.x >= -0.5 && p.x + b.width <= column.width + 0.5, name + " sticks out");
            }
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(make(true).page);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
