import QtQuick
import QtTest
import BibleKelvora.SettingsUi
import "../support/qml"

// The settings pages on a real working state (an empty preferences store gives the defaults):
// the currency dropdown following the typed code, the preview, the amount filter and symbol,
// the ladder summary, the dimmed seconds row, the draw-by-level switch, the Remote tab over a
// server's status, and the whole screen's tabs and back button.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: formComponent; SettingsForm {} }
    Component { id: currencyComponent; SettingsCurrencyPage {} }
    Component { id: ladderComponent; SettingsLadderPage {} }
    Component { id: generalComponent; SettingsGeneralPage {} }
    Component { id: screenComponent; SettingsScreen {} }
    Component {
        id: requestComponent
        QtObject {
            property int finished: 0
            function finish() { finished += 1 }
        }
    }
    Component {
        id: stackComponent
        QtObject {
            property var closed: []
            function close(item) { closed.push(item) }
        }
    }

    // What the Remote tab reads of the host's remote-control server.
    Component {
        id: remoteComponent
        QtObject {
            property string status: "Listening on port 7590"
            property bool listening: true
            property var remoteAddresses: ["http://127.0.0.1:7590/remote?token=t", "http://192.168.1.20:7590/remote?token=t"]
        }
    }
    SignalSpy { id: remoteSavedSpy; signalName: "remoteSaved" }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "SettingsPages"
        when: windowShown

        function makeForm() {
            const form = createTemporaryObject(formComponent, root);
            form.load();
            tryCompare(form, "loading", false);
            return form;
        }
        function typeInto(field, text) {
            mouseClick(field);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of text)
                keyClick(c);
        }

        function test_currencyDropdownFollowsTheTypedCode() {
            const form = makeForm();
            const page = createTemporaryObject(currencyComponent, root, { "form": form, "width": 900 });
            const dropdown = findChild(page, "currencyDropdown");
            const code = findChild(page, "codeInput").field;
            const symbol = findChild(page, "symbolInput").field;
            tryCompare(dropdown, "displayText", "US Dollar (USD) \u2022 $");
            compare(findChild(page, "currencyPreview").text, "Example: $1,000,000");

            typeInto(code, "eur");
            compare(form.currencyCode, "eur");
            compare(dropdown.displayText, "Euro (EUR) \u2022 \u20AC");
            compare(symbol.text, "$", "typing a code leaves the symbol as it was");

            typeInto(code, "XYZ");
            compare(dropdown.displayText, "Custom (Manual)");

            // Choosing "Custom (Manual)" while the code is a listed one.
            typeInto(code, "GBP");
            compare(dropdown.currentIndex, dropdown.keyIndex("GBP"));
            dropdown.activated(0);
            compare(dropdown.displayText, "Custom (Manual)");
            compare(form.currencyCode, "GBP");
            typeInto(symbol, "x");
            compare(dropdown.displayText, "Custom (Manual)", "the symbol alone never changes the selection");
        }

        function test_previewAfterChoosingYenAndSwitchingOff() {
            const form = makeForm();
            const page = createTemporaryObject(currencyComponent, root, { "form": form, "width": 900 });
            const dropdown = findChild(page, "currencyDropdown");
            dropdown.activated(dropdown.keyIndex("JPY"));
            compare(form.currencyCode, "JPY");
            compare(form.currencySymbol, "\u00A5");
            compare(findChild(page, "codeInput").field.text, "JPY");
            verify(form.symbolPrefix, "a choice does not move the symbol");
            mouseClick(findChild(page, "symbolSwitch"));
            compare(form.symbolPrefix, false);
            compare(findChild(page, "currencyPreview").text, "Example: 1,000,000\u00A5");
            typeInto(findChild(page, "symbolInput").field, "   ");
            compare(findChild(page, "currencyPreview").text, "Example: 1,000,000$");
        }

        function test_ladderAmountsAndSymbol() {
            const form = makeForm();
            const page = createTemporaryObject(ladderComponent, root, { "form": form, "width": 1000 });
            compare(findChild(page, "ladderSummary").text, "Levels: 15  \u2022  Safe Havens: 2");
            const field = findChild(page, "amountField3");
            compare(field.text, "5,000");
            compare(field.prefixText, "$ ");
            typeInto(field, "7a.b,5x0");
            compare(field.text, "7,50", "letters and full stops are dropped");
            compare(form.amounts[3], "7,50");
            form.currencySymbol = " \u20A6 ";
            form.symbolPrefix = false;
            compare(field.prefixText, "");
            compare(field.suffixText, " \u20A6");
            form.currencySymbol = "";
            compare(field.suffixText, "");

            mouseClick(findChild(page, "safeToggle0"));
            compare(form.safeFlags[0], true);
            compare(findChild(page, "ladderSummary").text, "Levels: 15  \u2022  Safe Havens: 3");
        }

        function test_generalPageTimerAndValuesNotOffered() {
            const form = makeForm();
            const page = createTemporaryObject(generalComponent, root, { "form": form, "width": 900 });
            compare(findChild(page, "questionsDropdown").displayText, "15 questions");
            compare(findChild(page, "modeDropdown").displayText, "Auto (Game chooses)");
            compare(findChild(page, "secondsDropdown").displayText, "60 seconds");
            compare(findChild(page, "timerNote").text, "Timer will count down for each question.");
            mouseClick(findChild(page, "timerSwitch"));
            compare(form.timerEnabled, false);
            const row = findChild(page, "secondsRow");
            verify(!row.enabled);
            tryCompare(row, "opacity", 0.35);
            compare(findChild(page, "timerNote").text, "Timer is off.");
            compare(form.secondsPerQuestion, 60);

            // The draw by level: on for a new user, off with one click, and the note says so.
            const graded = findChild(page, "gradedDrawSwitch");
            verify(graded.checked);
            compare(findChild(page, "gradedDrawNote").text, "Easy questions first, the hardest at the top of the ladder.");
            mouseClick(graded);
            compare(form.gradedDraw, false);
            compare(findChild(page, "gradedDrawNote").text, "Questions come in any order of difficulty.");

            form.questionsPerGame = 12;
            compare(findChild(page, "questionsDropdown").currentIndex, -1, "a value not offered selects nothing");
            findChild(page, "questionsDropdown").activated(0);
            compare(form.questionsPerGame, 5);
        }

        function test_screenTabsLoadingAndBack() {
            const request = createTemporaryObject(requestComponent, root);
            const stack = createTemporaryObject(stackComponent, root);
            const screen = createTemporaryObject(screenComponent, root, {
                "request": request, "screens": stack, "screenName": "settings", "width": 1280, "height": 720 });
            const tabs = findChild(screen, "settingsTabs");
            tryCompare(tabs, "visible", true);
            compare(tabs.count, 7);
            compare(tabs.currentIndex, 0);
            mouseClick(findChild(screen, "tab4"));
            tryCompare(tabs, "currentIndex", 4);
            mouseClick(findChild(screen, "tab5"));
            tryCompare(tabs, "currentIndex", 5);
            mouseClick(findChild(screen, "backButton"));
            compare(request.finished, 1);
            compare(stack.closed.length, 1);
        }

        function test_screenHeaderCollapsesAndTabBarStaysPinned() {
            const screen = createTemporaryObject(screenComponent, root, {
                "screens": createTemporaryObject(stackComponent, root), "screenName": "settings",
                "width": 1280, "height": 720 });
            const tabs = findChild(screen, "settingsTabs");
            tryCompare(tabs, "visible", true);
            const header = findChild(screen, "settingsHeader");
            const bar = findChild(screen, "settingsTabBar");
            tabs.setCurrentIndex(4);
            const ladder = tabs.currentItem;
            waitForRendering(screen);
            verify(ladder.contentHeight > ladder.height, "the ladder tab scrolls");
            ladder.contentY = 30;
            compare(header.y, -30);
            ladder.contentY = 400;
            compare(header.y, -header.height, "the header is gone");
            compare(bar.y, 0, "the tab bar is pinned at the top");
            tabs.setCurrentIndex(0);
            compare(header.y, 0, "each tab keeps its own scroll position");
            tabs.setCurrentIndex(4);
            compare(tabs.currentItem.contentY, 400);
        }

        function test_screenResetAsksFirst() {
            const screen = createTemporaryObject(screenComponent, root, {
                "screens": createTemporaryObject(stackComponent, root), "screenName": "settings",
                "width": 1280, "height": 720 });
            const tabs = findChild(screen, "settingsTabs");
            tryCompare(tabs, "visible", true);
            const questions = findChild(screen, "questionsDropdown");
            questions.activated(1);
            compare(questions.displayText, "10 questions");
            const confirm = findChild(screen, "resetConfirmation");
            mouseClick(findChild(screen, "resetButton"));
            tryCompare(confirm, "opened", true);
            waitForRendering(confirm.contentItem);
            mouseClick(findChild(confirm.contentItem, "confirmCancel"));
            tryCompare(confirm, "visible", false);
            compare(questions.displayText, "10 questions", "cancelled: nothing changes");
            mouseClick(findChild(screen, "resetButton"));
            tryCompare(confirm, "opened", true);
            waitForRendering(confirm.contentItem);
            mouseClick(findChild(confirm.contentItem, "confirmAccept"));
            tryCompare(questions, "displayText", "15 questions");
            const toast = findChild(screen, "settingsToast");
            tryCompare(toast, "opened", true);
            compare(toast.text, "Settings reset to defaults!");
            verify(!findChild(screen, "saveAnimation").visible, "a reset plays no save animation");
        }

        function test_remoteTabShowsTheServerAndRefusesABadPort() {
            const screen = createTemporaryObject(screenComponent, root, {
                "screens": createTemporaryObject(stackComponent, root), "screenName": "settings",
                "remote": createTemporaryObject(remoteComponent, root), "width": 1280, "height": 720 });
            remoteSavedSpy.clear();
            remoteSavedSpy.target = screen;
            const tabs = findChild(screen, "settingsTabs");
            tryCompare(tabs, "visible", true);
            mouseClick(findChild(screen, "tab6"));
            tryCompare(tabs, "currentIndex", 6);
            tryCompare(tabs.contentItem, "contentX", 6 * tabs.width); // the page has slid in
            compare(findChild(screen, "remoteStatus").text, "Listening on port 7590");
            compare(findChild(screen, "remoteQr").text, "http://192.168.1.20:7590/remote?token=t",
                    "the code holds the address a phone can open");
            compare(findChild(screen, "remoteToken").text.length, 32);

            const port = findChild(screen, "remotePortField");
            typeInto(port, "0");
            compare(port.text, "0");
            verify(findChild(screen, "remotePortError").visible);
            tabs.setCurrentIndex(0);
            mouseClick(findChild(screen, "saveButton"));
            const toast = findChild(screen, "settingsToast");
            tryCompare(toast, "opened", true);
            compare(toast.text, "The port must be a number from 1 to 65535.");
            compare(tabs.currentIndex, 6, "the tab with the bad port is shown");
            compare(remoteSavedSpy.count, 0);

            typeInto(port, "7591");
            verify(!findChild(screen, "remotePortError").visible);
            mouseClick(findChild(screen, "remoteSwitch"));
            mouseClick(findChild(screen, "saveButton"));
            tryCompare(toast, "text", "Settings saved successfully!");
            compare(remoteSavedSpy.count, 1);
        }

        function test_everyControlIsNamedToAScreenReader() {
            const screen = createTemporaryObject(screenComponent, root, {
                "screens": createTemporaryObject(stackComponent, root), "screenName": "settings",
                "remote": createTemporaryObject(remoteComponent, root), "width": 1280, "height": 720 });
            const tabs = findChild(screen, "settingsTabs");
            tryCompare(tabs, "visible", true);
            for (let i = 0; i < tabs.count; ++i) {
                tabs.setCurrentIndex(i);
                waitForRendering(screen);
                const missing = accessibility.unnamedControls(screen);
                verify(missing.length === 0, "tab " + i + ", without an accessible name and role:\n" + missing.join("\n"));
            }
        }
    }
}
