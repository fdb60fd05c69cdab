import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.Results
import "../support/qml"

// The success screen with a fake request and a fake stack: the amount without a currency symbol,
// the two results, the back key swallowed, and the sizes of the compact and normal layouts.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: screenComponent; SuccessScreen {} }
    Component {
        id: requestComponent
        QtObject {
            property var args: ({})
            property var results: []
            function finish(result) { results.push(result) }
        }
    }
    Component {
        id: stackComponent
        QtObject {
            property var closed: []
            function close(item) { closed.push(item) }
        }
    }
    // Receives the keys that the screen lets through.
    Item {
        id: keyCatcher
        anchors.fill: parent
        property int escapes: 0
        Keys.onPressed: event => { if (event.key === Qt.Key_Escape) escapes += 1 }
        Item { id: plainChild; focus: true }
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "SuccessScreen"
        when: windowShown

        function make(amount, w, h) {
            const request = createTemporaryObject(requestComponent, root, { "args": { "amount": amount } });
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, keyCatcher, {
                "request": request, "screens": stack, "screenName": "success",
                "width": w || 1280, "height": h || 720 });
            verify(page !== null, "the screen was not created");
            return { "page": page, "request": request, "stack": stack };
        }
        function settle(page) {
            tryCompare(findChild(page, "resultCard"), "opacity", 1, 3000);
        }

        function test_amount_data() {
            return [
                { tag: "nothing", amount: 0, text: "0" },
                { tag: "below a thousand", amount: 999, text: "999" },
                { tag: "ten million", amount: 10000000, text: "10,000,000" },
            ];
        }
        function test_amount(data) {
            const f = make(data.amount);
            compare(findChild(f.page, "amountText").text, data.text);
        }

        function test_buttons_data() {
            return [
                { tag: "play last question", button: "replayButton", result: ScreenAnswer.ReplayLast },
                { tag: "exit", button: "exitButton", result: ScreenAnswer.Exit },
            ];
        }
        function test_buttons(data) {
            const f = make(5000);
            settle(f.page);
            const button = findChild(f.page, data.button);
            mouseClick(button);
            compare(f.request.results, [data.result]);
            compare(f.stack.closed.length, 1);
            verify(f.stack.closed[0] === f.page, "the screen closed another item");
            mouseClick(button);
            compare(f.request.results.length, 1, "a second click answered again");
        }

        function test_backKeyIsSwallowed() {
            plainChild.forceActiveFocus();
            keyClick(Qt.Key_Escape);
            compare(keyCatcher.escapes, 1, "the key catcher does not see keys");

            const f = make(100);
            settle(f.page);
            verify(f.page.activeFocus, "the screen does not take the keyboard");
            keyClick(Qt.Key_Escape);
            keyClick(Qt.Key_Back);
            findChild(f.page, "exitButton").forceActiveFocus();
            keyClick(Qt.Key_Escape);
            compare(f.request.results.length, 0);
            compare(f.stack.closed.length, 0);
            compare(keyCatcher.escapes, 1, "Escape went past the screen");
        }

        function test_sizes_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, compact: false, s: 1.0 },
                { tag: "1000x700 (scale floor)", w: 1000, h: 700, compact: false, s: 0.85 },
                { tag: "1920x1080 (scale cap)", w: 1920, h: 1080, compact: false, s: 1.1 },
                { tag: "800x500 (compact)", w: 800, h: 500, compact: true, s: 1.1 },
                { tag: "400x700 (compact portrait)", w: 400, h: 700, compact: true, s: 400 / 430 },
            ];
        }
        function test_sizes(data) {
            const f = make(10000000, data.w, data.h);
            settle(f.page);
            compare(f.page.compact, data.compact);
            fuzzyCompare(f.page.s, data.s, 1e-9);
            fuzzyCompare(findChild(f.page, "trophyBadge").diameter, (data.compact ? 90 : 120) * data.s, 1e-6);
            fuzzyCompare(findChild(f.page, "titleText").font.pixelSize, Math.round((data.compact ? 24 : 32) * data.s), 1);
            fuzzyCompare(findChild(f.page, "amountText").font.pixelSize, Math.round((data.compact ? 36 : 48) * data.s), 1);
            const card = findChild(f.page, "resultCard");
            if (data.compact)
                fuzzyCompare(card.width, data.w * 0.94, 1e-6);
            else
                compare(card.width, 600);
            verify(card.height <= data.h * 0.92 + 0.5, "card taller than 92 % of the window");
            const replay = findChild(f.page, "replayButton");
            verify(replay.height >= (data.compact ? 52 : 48), "button lower than its minimum");
            compare(replay.width, findChild(f.page, "exitButton").width);
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(make(1000).page);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
