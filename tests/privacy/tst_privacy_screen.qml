import QtQuick
import QtTest
import BibleKelvora.Privacy
import "../support/qml"

// The privacy policy screen with a fake stack: its texts, the centred column and its margins, the
// two copy buttons with the clipboard and their messages, the date line and the back button.
Item {
    id: root
    width: 1920
    height: 1080

    Component { id: screenComponent; PrivacyPolicyScreen {} }
    Component {
        id: stackComponent
        QtObject {
            property var closed: []
            function close(item) { closed.push(item) }
        }
    }
    // Reads the clipboard the way a user would: by pasting it.
    TextInput { id: pasteTarget; width: 10; height: 10; opacity: 0 }
    function clipboardText() {
        pasteTarget.text = "";
        pasteTarget.paste();
        return pasteTarget.text;
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "PrivacyPolicyScreen"
        when: windowShown

        function make(w, h) {
            root.width = w || 1920;
            root.height = h || 1080;
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screens": stack, "screenName": "privacy", "width": root.width, "height": root.height });
            verify(page !== null, "the screen was not created");
            return { "page": page, "stack": stack };
        }

        function test_sectionsInOrderWithTheirExactTexts() {
            const f = make();
            const titles = ["Overview", "Information We Collect", "Audio, Files, and Local Storage",
                            "Internet / Network Use", "Crash Reports (If Enabled)", "Children\u2019s Privacy",
                            "Changes to This Policy"];
            compare(f.page.sections.map(s => s.title), titles);
            compare(f.page.sections[0].text, "Bible Kelvora (\"the app\") is a quiz game designed to test Bible "
                    + "knowledge. We respect your privacy and keep data collection minimal.");
            compare(f.page.sections[2].text, "The app uses local storage (device storage) to save your "
                    + "preferences. This helps the app remember your settings between sessions.");
            for (let i = 0; i < titles.length; ++i)
                verify(findChild(f.page, "section" + i).visible, "section " + i + " is not shown");
            compare(findChild(findChild(f.page, "emailRow"), "value").text, PrivacyPolicy.supportEmail);
            compare(findChild(findChild(f.page, "urlRow"), "value").text, PrivacyPolicy.policyUrl);
            compare(findChild(findChild(f.page, "websiteRow"), "value").text, PrivacyPolicy.websiteDomain);
        }

        function test_columnWidthAndMargins_data() {
            return [
                { tag: "1920 wide", w: 1920, h: 1080, column: 980, margin: 22 },
                { tag: "800x700", w: 800, h: 700, column: 756, margin: 22 },
                { tag: "compact 500x900", w: 500, h: 900, column: 472, margin: 14 },
            ];
        }
        function test_columnWidthAndMargins(data) {
            const f = make(data.w, data.h);
            const column = findChild(f.page, "policyColumn");
            compare(column.width, data.column);
            compare(f.page.margin, data.margin);
            const left = column.mapToItem(f.page, 0, 0).x;
            fuzzyCompare(left, (data.w - data.column) / 2, 0.5, "the column is not centred");
        }

        function test_copyButtonsFillTheClipboardAndSaySoFor2s_data() {
            return [
                { tag: "email", button: "copyEmailButton", value: PrivacyPolicy.supportEmail, message: "Email copied" },
                { tag: "policy link", button: "copyLinkButton", value: PrivacyPolicy.policyUrl, message: "Policy URL copied" },
            ];
        }
        function test_copyButtonsFillTheClipboardAndSaySoFor2s(data) {
            const f = make();
            const bar = findChild(f.page, "messageBar");
            const scroller = findChild(f.page, "policyScroller");
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height);
            mouseClick(findChild(f.page, data.button));
            compare(root.clipboardText(), data.value);
            tryVerify(() => bar.opened, 1000, "no message");
            compare(bar.text, data.message);
            wait(1500);
            verify(bar.opened || bar.visible, "the message went away before 2 s");
            tryVerify(() => !bar.visible, 2000, "the message stayed after 2 s");
        }

        function test_lastUpdatedShowsTodayAndBackCloses() {
            const f = make();
            const line = findChild(f.page, "lastUpdated").text;
            const today = new Date();
            const months = ["January", "February", "March", "April", "May", "June", "July", "August",
                            "September", "October", "November", "December"];
            compare(line, "Last updated: " + months[today.getMonth()] + " " + today.getDate() + ", "
                    + today.getFullYear());
            mouseClick(findChild(f.page, "backButton"));
            compare(f.stack.closed, [f.page]);
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(make().page);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
