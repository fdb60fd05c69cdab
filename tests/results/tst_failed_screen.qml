import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.Results
import "../support/qml"

// The failed screen with a fake request and a fake stack: the amount kept and the safe-haven
// line, the two results, the back key swallowed, the compact sizes and the badge's shake.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: screenComponent; FailedScreen {} }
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
    Item {
        id: keyCatcher
        anchors.fill: parent
        property int escapes: 0
        Keys.onPressed: event => { if (event.key === Qt.Key_Escape) escapes += 1 }
        Item { id: plainChild; focus: true }
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "FailedScreen"
        when: windowShown

        function make(amount, w, h) {
            const request = createTemporaryObject(requestComponent, root, { "args": { "amount": amount } });
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, keyCatcher, {
                "request": request, "screens": stack, "screenName": "failed",
                "width": w || 1280, "height": h || 720 });
            verify(page !== null, "the screen was not created");
            return { "page": page, "request": request, "stack": stack };
        }
        function settle(page) {
            tryCompare(findChild(page, "resultCard"), "opacity", 1, 3000);
        }

        function test_amountAndSafeHaven_data() {
            return [
                { tag: "nothing kept", amount: 0, text: "0", line: "No safe haven reached yet." },
                { tag: "first safe haven", amount: 10000, text: "10,000", line: "Safe haven protected." },
                { tag: "one", amount: 1, text: "1", line: "Safe haven protected." },
                { tag: "large", amount: 2500000, text: "2,500,000", line: "Safe haven protected." },
            ];
        }
        function test_amountAndSafeHaven(data) {
            const f = make(data.amount);
            compare(findChild(f.page, "amountText").text, data.text);
            compare(findChild(f.page, "safeHavenText").text, data.line);
        }

        function test_buttons_data() {
            return [
                { tag: "retry", button: "retryButton", result: ScreenAnswer.Retry },
                { tag: "exit", button: "exitButton", result: ScreenAnswer.Exit },
            ];
        }
        function test_buttons(data) {
            const f = make(10000);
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

            const f = make(0);
            settle(f.page);
            verify(f.page.activeFocus, "the screen does not take the keyboard");
            keyClick(Qt.Key_Escape);
            keyClick(Qt.Key_Back);
            findChild(f.page, "retryButton").forceActiveFocus();
            keyClick(Qt.Key_Escape);
            compare(f.request.results.length, 0);
            compare(f.stack.closed.length, 0);
            compare(keyCatcher.escapes, 1, "Escape went past the screen");
        }

        function test_sizes_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, compact: false, s: 1.0 },
                { tag: "800x500 (compact)", w: 800, h: 500, compact: true, s: 1.1 },
                { tag: "400x700 (compact portrait)", w: 400, h: 700, compact: true, s: 400 / 430 },
            ];
        }
        function test_sizes(data) {
            const f = make(10000, data.w, data.h);
            settle(f.page);
            fuzzyCompare(f.page.s, data.s, 1e-9);
            fuzzyCompare(findChild(f.page, "failedBadge").diameter, (data.compact ? 92 : 120) * data.s, 1e-6);
            fuzzyCompare(findChild(f.page, "titleText").font.pixelSize, Math.round((data.compact ? 26 : 34) * data.s), 1);
            fuzzyCompare(findChild(f.page, "amountText").font.pixelSize, Math.round((data.compact ? 38 : 50) * data.s), 1);
            const card = findChild(f.page, "resultCard");
            if (data.compact)
                fuzzyCompare(card.width, data.w * 0.94, 1e-6);
            else
                compare(card.width, 640);
            verify(card.height <= data.h * 0.92 + 0.5, "card taller than 92 % of the window");
            verify(findChild(f.page, "retryButton").height >= (data.compact ? 54 : 48), "button lower than its minimum");
        }

        function test_badgeShakesOnceWithinSevenTenthsOfAPixel() {
            const f = make(0);
            const badge = findChild(f.page, "failedBadge");
            const centre = (badge.parent.width - badge.width) / 2;
            let left = 0, right = 0;
            for (let i = 0; i < 80 && f.page.shakeProgress < 1; ++i) {
                left = Math.min(left, badge.x - centre);
                right = Math.max(right, badge.x - centre);
                wait(15);
            }
            tryCompare(f.page, "shakeProgress", 1, 3000);
            verify(left < -0.2 && right > 0.2, "no shake to both sides: " + left + " " + right);
            verify(left >= -0.7 - 1e-9 && right <= 0.7 + 1e-9, "shake wider than 0.7: " + left + " " + right);
            fuzzyCompare(badge.x, centre, 1e-9);
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(make(1000).page);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
