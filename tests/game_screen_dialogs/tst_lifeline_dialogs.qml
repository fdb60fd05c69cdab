import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.GameScreen
import "../support/qml"
import BkTest

// The lifeline dialogs as the game screen opens them: each request's dialog, its answer, its
// close policy, the poll bars and the host countdown on the fake view clock.
Item {
    id: root
    width: 1280
    height: 720

    LifelineDialogs {
        id: dialogs
        anchors.fill: parent
    }

    // Stands in for the logic's ScreenRequest: records the one answer it gets.
    Component {
        id: requestComponent
        QtObject {
            property int kind
            property var args: ({})
            property bool isFinished: false
            property var result: "unanswered"
            property int finishCalls: 0
            function finish(value) {
                finishCalls += 1;
                if (isFinished)
                    return;
                isFinished = true;
                result = value;
            }
        }
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "LifelineDialogs"
        when: windowShown

        function request(kind, args) {
            return createTemporaryObject(requestComponent, root, { "kind": kind, "args": args || {} });
        }

        function openDialog(kind, args) {
            const r = request(kind, args);
            const dialog = dialogs.open(r);
            verify(dialog, "a dialog for " + kind);
            tryVerify(() => dialog.opened);
            verify(dialogs.isOpen);
            return { "request": r, "dialog": dialog };
        }

        function child(dialog, name) {
            const item = findChild(dialog.contentItem, name);
            verify(item, name);
            return item;
        }

        function closeIfOpen(dialog) {
            if (dialogs.isOpen)
                dialog.close();
            tryVerify(() => !dialogs.isOpen);
        }

        function cleanup() {
            tryVerify(() => !dialogs.isOpen);
        }

        function test_pollBars_data() {
            return [
                { tag: "100/0/0/0", poll: [100, 0, 0, 0], texts: ["100%", "0%", "0%", "0%"] },
                { tag: "42/30/18/10", poll: [42, 30, 18, 10], texts: ["42%", "30%", "18%", "10%"] }
            ];
        }
        function test_pollBars(data) {
            const o = openDialog(ScreenRequestKind.ComputerPoll, { "percentages": data.poll });
            compare(o.dialog.width, 620);
            for (let i = 0; i < 4; ++i) {
                const row = child(o.dialog, "pollRow" + i);
                const track = findChild(row, "pollTrack");
                const fill = findChild(row, "pollFill");
                const text = findChild(row, "pollPercent");
                verify(track.width > 300, "the bar fills the free width: " + track.width);
                fuzzyCompare(fill.width, track.width * data.poll[i] / 100, 0.5);
                compare(text.text, data.texts[i]);
            }
            o.dialog.close();
            tryCompare(o.request, "isFinished", true);
            compare(o.request.result, undefined);
        }

        function test_pollKeepsToTheWindow() {
            const o = openDialog(ScreenRequestKind.ComputerPoll, { "percentages": [25, 25, 25, 25] });
            const overlay = o.dialog.parent;
            verify(o.dialog.x >= 24 && o.dialog.y >= 24);
            verify(o.dialog.x + o.dialog.width <= overlay.width - 24);
            verify(o.dialog.y + o.dialog.height <= overlay.height - 24);
            closeIfOpen(o.dialog);
        }

        function test_pollBadInputShowsZero() {
            const o = openDialog(ScreenRequestKind.ComputerPoll, { "percentages": [140, "x"] });
            const rows = [0, 1, 2, 3].map(i => child(o.dialog, "pollRow" + i));
            const track = findChild(rows[0], "pollTrack");
            compare(findChild(rows[0], "pollFill").width, track.width); // never past the track
            compare(findChild(rows[1], "pollPercent").text, "0%");
            compare(findChild(rows[3], "pollFill").width, 0);
            closeIfOpen(o.dialog);
        }

        function test_onlyThePollClosesOnEscape_data() {
            return [
                { tag: "poll", kind: ScreenRequestKind.ComputerPoll, args: { "percentages": [40, 30, 20, 10] }, closes: true },
                { tag: "audience", kind: ScreenRequestKind.AudienceChoice, args: {}, closes: false },
                { tag: "countdown", kind: ScreenRequestKind.HostCountdown,
                  args: { "title": "PHONE-A-FRIEND", "message": "m", "seconds": 60 }, closes: false }
            ];
        }
        function test_onlyThePollClosesOnEscape(data) {
            const o = openDialog(data.kind, data.args);
            keyClick(Qt.Key_Escape);
            wait(0);
            compare(dialogs.isOpen, !data.closes, "open after Escape");
            compare(o.request.isFinished, data.closes);
            closeIfOpen(o.dialog);
        }

        function test_onlyThePollClosesOnAClickOutside_data() {
            return test_onlyThePollClosesOnEscape_data();
        }
        function test_onlyThePollClosesOnAClickOutside(data) {
            const o = openDialog(data.kind, data.args);
            mouseClick(root, 6, 6);
            wait(0);
            compare(dialogs.isOpen, !data.closes, "open after a click outside");
            compare(o.request.isFinished, data.closes);
            closeIfOpen(o.dialog);
        }

        function test_audienceChoice_data() {
            return [
                { tag: "computer", button: "computerButton", result: ScreenAnswer.Computer },
                { tag: "human", button: "humanButton", result: ScreenAnswer.Human },
                { tag: "cancel", button: "cancelButton", result: undefined }
            ];
        }
        function test_audienceChoice(data) {
            const o = openDialog(ScreenRequestKind.AudienceChoice);
            mouseClick(child(o.dialog, data.button));
            tryCompare(o.request, "isFinished", true);
            compare(o.request.result, data.result);
            compare(o.request.finishCalls, 1);
            tryVerify(() => !dialogs.isOpen);
        }

        function test_aKindWithoutDialogIsAnsweredAtOnce() {
            const r = request(ScreenRequestKind.Settings);
            ignoreWarning(/no dialog for 2/);
            compare(dialogs.open(r), null);
            verify(r.isFinished);
            verify(!dialogs.isOpen);
        }

        function test_hostCountdown() {
            const o = openDialog(ScreenRequestKind.HostCountdown, {
                "title": "ASK THE AUDIENCE", "message": "Human audience vote. You have 60 seconds.", "seconds": 60 });
            const time = child(o.dialog, "timeText");
            const start = child(o.dialog, "startButton");
            const stop = child(o.dialog, "stopButton");
            compare(time.text, "01:00");
            verify(start.enabled);
            verify(!stop.enabled);

            mouseClick(start);
            verify(!start.enabled);
            verify(stop.enabled);
            TestClock.advance(999);
            compare(time.text, "01:00");
            TestClock.advance(1);
            compare(time.text, "00:59");

            mouseClick(stop);
            verify(start.enabled);
            verify(!stop.enabled);
            TestClock.advance(5000);
            compare(time.text, "00:59");
            mouseClick(stop); // inactive: nothing happens
            compare(time.text, "00:59");

            mouseClick(start);
            TestClock.advance(1000);
            compare(time.text, "00:58");
            compare(TestClock.activeTimers(), 1);

            mouseClick(child(o.dialog, "closeButton"));
            tryCompare(o.request, "isFinished", true);
            compare(o.request.result, undefined);
            tryVerify(() => !dialogs.isOpen);
            compare(TestClock.activeTimers(), 0, "closing ends the countdown");
        }

        function test_eachOpeningStartsOver() {
            const args = { "title": "PHONE-A-FRIEND", "message": "Host starts the call. You have 60 seconds.", "seconds": 60 };
            let o = openDialog(ScreenRequestKind.HostCountdown, args);
            mouseClick(child(o.dialog, "startButton"));
            TestClock.advance(3000);
            compare(child(o.dialog, "timeText").text, "00:57");
            mouseClick(child(o.dialog, "closeButton"));
            tryVerify(() => !dialogs.isOpen);

            o = openDialog(ScreenRequestKind.HostCountdown, args);
            compare(child(o.dialog, "timeText").text, "01:00");
            verify(child(o.dialog, "startButton").enabled);
            closeIfOpen(o.dialog);
        }

        function test_everyControlIsNamedToAScreenReader_data() {
            return [
                { tag: "computerPoll", kind: ScreenRequestKind.ComputerPoll, args: { "percentages": [10, 20, 30, 40] } },
                { tag: "audienceChoice", kind: ScreenRequestKind.AudienceChoice, args: {} },
                { tag: "hostCountdown", kind: ScreenRequestKind.HostCountdown, args: { "title": "ASK", "message": "Vote.", "seconds": 60 } },
            ];
        }
        function test_everyControlIsNamedToAScreenReader(data) {
            const o = openDialog(data.kind, data.args);
            const missing = accessibility.unnamedControls(o.dialog).concat(accessibility.unnamedControls(root));
            closeIfOpen(o.dialog);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
