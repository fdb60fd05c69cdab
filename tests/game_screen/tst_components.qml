import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.GameScreen
// The components on their own: the prize ladder's rows, the timer badge, the control button,
// the top bar's chips and buttons, and the lifeline chips.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: ladderComponent; PrizeLadder { height: 700 } }
    Component { id: badgeComponent; TimerBadge {} }
    Component { id: buttonComponent; ControlButton { width: 200; height: 54 } }
    Component { id: barComponent; QuizTopBar { width: 900 } }
    Component { id: chipsComponent; ContestantLifelinesRow { width: 600 } }

    SignalSpy { id: spy }

    TestCase {
        name: "Components"
        when: windowShown

        function colorsEqual(a, b) { return Qt.colorEqual(a, b); }
        function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a); }
        function labels(n) { return Array.from({ length: n }, (_, i) => "$" + (i + 1) * 100); }

        function test_ladderRows() {
            const ladder = createTemporaryObject(ladderComponent, root, {
                labels: labels(15), currentLevel: 5, safeLevels: [5, 10], playableLevels: 10, s: 1 });
            waitForRendering(ladder);
            const list = findChild(ladder, "ladderList");
            compare(list.count, 15);
            const row = n => findChild(list, "ladderRow" + n);
            for (let n = 1; n <= 15; ++n) {
                const r = row(n);
                verify(r, "row " + n);
                const text = findChild(r, "rowText").text;
                if (n > 10) {
                    compare(text, n + ". $" + n * 100 + "  • LOCKED");
                    compare(r.opacity, 0.45);
                } else {
                    compare(text, n + ". $" + n * 100);
                    compare(r.opacity, 1);
                }
            }
            // Level 1 is the lowest row, the highest level the top one.
            verify(row(1).mapToItem(ladder, 0, 0).y > row(15).mapToItem(ladder, 0, 0).y);
            // The current level is gold even on a safe haven.
            const bk = AppTheme.bk;
            verify(colorsEqual(row(5).border.color, bk.gold));
            compare(row(5).border.width, 2);
            verify(colorsEqual(row(5).color, withAlpha(bk.gold, 0.22)));
            verify(colorsEqual(findChild(row(5), "rowText").color, bk.gold));
            compare(findChild(row(5), "rowText").font.pixelSize, 14);
            // Another safe haven is orange; a plain row has no fill.
            verify(colorsEqual(row(10).border.color, bk.orange));
            verify(colorsEqual(row(10).color, withAlpha(bk.orange, 0.16)));
            compare(row(10).border.width, 1);
            verify(colorsEqual(findChild(row(3), "rowText").color, bk.text));
            compare(row(3).color.a, 0);
            compare(findChild(row(3), "rowText").font.pixelSize, 11);
            compare(row(3).height, 36);
        }

        function test_ladderWithoutEntries() {
            const ladder = createTemporaryObject(ladderComponent, root, { labels: [], currentLevel: 1, playableLevels: 15 });
            compare(findChild(ladder, "ladderList").count, 0);
        }

        function test_ladderScrollsToTheCurrentLevel() {
            const ladder = createTemporaryObject(ladderComponent, root, {
                labels: labels(15), currentLevel: 1, playableLevels: 15, s: 1, height: 200 });
            const list = findChild(ladder, "ladderList");
            ladder.currentLevel = 15;
            waitForRendering(ladder);
            const top = findChild(list, "ladderRow15");
            verify(top);
            const y = top.mapToItem(list, 0, 0).y;
            verify(y >= -0.5 && y + top.height <= list.height + 0.5, "the current row is in view");
        }

        function test_timerBadge_data() {
            return [
                { tag: "0 s", seconds: 0, urgent: true },
                { tag: "5 s", seconds: 5, urgent: true },
                { tag: "6 s", seconds: 6, urgent: false },
                { tag: "30 s", seconds: 30, urgent: false }
            ];
        }
        function test_timerBadge(data) {
            const badge = createTemporaryObject(badgeComponent, root, { secondsLeft: data.seconds });
            compare(findChild(badge, "secondsText").text, data.seconds + "s");
            const fill = findChild(badge, "badgeFill").color;
            const bk = AppTheme.bk;
            if (data.urgent) {
                verify(colorsEqual(fill, withAlpha(bk.red, 0.95)), "red below 6 s");
                verify(colorsEqual(badge.contentColor, "white"));
            } else {
                verify(colorsEqual(fill, withAlpha(bk.primary, 0.92)), "primary from 6 s");
                verify(colorsEqual(badge.contentColor, "black"), "black on the dark theme");
            }
        }

        function test_controlButton_data() {
            return [{ tag: "enabled", enabled: true }, { tag: "disabled", enabled: false }];
        }
        function test_controlButton(data) {
            const button = createTemporaryObject(buttonComponent, root, {
                label: "LOCK", iconName: "lock", color: AppTheme.bk.orange, enabled: data.enabled });
            spy.signalName = "activated";
            spy.target = button;
            spy.clear();
            mouseClick(button);
            compare(spy.count, data.enabled ? 1 : 0);
            const fill = findChild(button, "buttonFill").color;
            verify(colorsEqual(fill, data.enabled ? AppTheme.bk.orange : withAlpha(AppTheme.bk.orange, 0.25)));
            verify(colorsEqual(button.contentColor, AppTheme.bk.text), "label colour defaults to text");
            compare(button.focusPolicy, Qt.NoFocus);
        }

        function test_controlButtonLabelIsElided() {
            const button = createTemporaryObject(buttonComponent, root, {
                label: "<b>" + "x".repeat(2000), iconName: "lock", width: 120 });
            const label = findChild(button, "labelText");
            verify(label.truncated);
            verify(label.x + label.width <= button.width);
            compare(label.textFormat, Text.PlainText);
        }

        function test_topBarClasses_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, touch: false, compact: false, short: false, s: 1.0, button: 30 },
                { tag: "800x500", w: 800, h: 500, touch: true, compact: true, short: false, s: 0.85, button: 40 * 0.85 },
                { tag: "1280x419", w: 1280, h: 419, touch: true, compact: true, short: true, s: 0.85, button: 40 * 0.85 },
                { tag: "1920x1080", w: 1920, h: 1080, touch: false, compact: false, short: false, s: 1.0, button: 30 },
                { tag: "1400x690", w: 1400, h: 690, touch: true, compact: false, short: false, s: 690 / 720, button: 44 * 690 / 720 },
                { tag: "1000x690", w: 1000, h: 690, touch: true, compact: false, short: false, s: 0.85, button: 44 * 0.85 }
            ];
        }
        function test_topBarClasses(data) {
            const bar = createTemporaryObject(barComponent, root, { windowWidth: data.w, windowHeight: data.h });
            compare(bar.touch, data.touch);
            compare(bar.compact, data.compact);
            compare(bar.isShort, data.short);
            fuzzyCompare(bar.s, data.s, 1e-5);
            fuzzyCompare(bar.buttonSize, data.button, 1e-3);
            // Layouts round sizes to whole pixels.
            fuzzyCompare(findChild(bar, "button5050").width, data.button, 1);
            compare(findChild(bar, "amountChip").parent.visible, !data.short);
        }

        function test_topBarChips_data() {
            return [
                { tag: "first of 15", index: 0, count: 15, labels: labels(15), q: "Q 1/15", amount: "$100" },
                { tag: "beyond the draw", index: 4, count: 3, labels: labels(15), q: "Q 5/5", amount: "$500" },
                { tag: "beyond the ladder", index: 9, count: 15, labels: labels(4), q: "Q 10/15", amount: "$400" },
                { tag: "empty ladder", index: 0, count: 15, labels: [], q: "Q 1/15", amount: "€0" }
            ];
        }
        function test_topBarChips(data) {
            const bar = createTemporaryObject(barComponent, root, {
                questionIndex: data.index, questionCount: data.count, levelLabels: data.labels, emptyLadderText: "€0" });
            compare(findChild(bar, "questionChip").text, data.q);
            compare(findChild(bar, "amountChip").text, data.amount);
        }

        function test_topBarButtons() {
            const bar = createTemporaryObject(barComponent, root, { lifeline5050Available: false, lifelinePhoneAvailable: true });
            spy.signalName = "use5050";
            spy.target = bar;
            spy.clear();
            const b5050 = findChild(bar, "button5050");
            mouseClick(b5050);
            compare(spy.count, 0, "a used lifeline does nothing");
            verify(colorsEqual(findChild(b5050, "iconText").color, "#9E9E9E"));
            spy.signalName = "usePhone";
            spy.clear();
            mouseClick(findChild(bar, "buttonPhone"));
            compare(spy.count, 1);
            const mute = findChild(bar, "buttonMute");
            compare(mute.tip, "Mute (M)");
            compare(mute.iconName, "volume_up");
            bar.muted = true;
            compare(mute.tip, "Unmute (M)");
            compare(mute.iconName, "volume_off");
        }

        function test_lifelineChips() {
            const chips = createTemporaryObject(chipsComponent, root, {
                lifeline5050Available: false, lifelinePhoneAvailable: true, windowShortSide: 1080 });
            const used = findChild(chips, "chip5050");
            const available = findChild(chips, "chipPhone");
            verify(colorsEqual(findChild(used, "chipLabel").color, AppTheme.bk.textMuted));
            verify(colorsEqual(findChild(available, "chipLabel").color, AppTheme.bk.text));
            compare(findChild(available, "chipLabel").text, "Phone");
            compare(available.height, 36);
            chips.windowShortSide = 480;
            compare(findChild(chips, "chipPhone").height, 44);
        }
    }
}
