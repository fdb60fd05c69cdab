import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.GameScreen
import "../support/qml"

// The host view over a fake logic: option colours in every state and both themes, the window
// classes, the control rules, presses that ask for the focus, removed plates, the pulse, the
// first-load failure and layouts of extreme window sizes and texts.
Item {
    id: root
    width: 3840
    height: 2160

    Component { id: logicComponent; FakeGameLogic {} }
    Component { id: viewComponent; HostView {} }

    SignalSpy { id: focusSpy; target: test.logic; signalName: "focusRequested" }

    AccessibilityCheck { id: accessibility }

    TestCase {
        id: test
        name: "HostView"
        when: windowShown

        property var logic: null
        property var view: null

        function makeView(w, h, changes) {
            logic = createTemporaryObject(logicComponent, root, changes || {});
            view = createTemporaryObject(viewComponent, root, { logic: logic, width: w, height: h });
            verify(view);
            waitForRendering(view);
            return view;
        }
        function child(name) {
            const item = findChild(view, name);
            verify(item, "no item named " + name);
            return item;
        }
        function plate(i) {
            return findChild(child(i < 2 ? "answerRowAB" : "answerRowCD"), i % 2 === 0 ? "plateLeft" : "plateRight");
        }
        function visibleChild(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i];
                if (c.objectName === name && c.visible) return c;
                const found = visibleChild(c, name);
                if (found) return found;
            }
            return null;
        }
        function overlaps(a, b) {
            return a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5;
        }
        function colorsEqual(a, b) { return Qt.colorEqual(a, b); }
        function setTheme(dark) {
            if (AppTheme.isDark !== dark) AppTheme.toggle();
            const target = dark ? AppTheme.darkPalette : AppTheme.lightPalette;
            tryVerify(() => colorsEqual(AppTheme.bk.bg, target.bg) && colorsEqual(AppTheme.bk.panel, target.panel), 2000);
        }
        function rectIn(item) {
            const p = item.mapToItem(view, 0, 0);
            return { x: p.x, y: p.y, w: item.width, h: item.height };
        }

        function cleanup() { setTheme(true); }

        // ---- option colours ----

        // The plates draw the looks the logic hands them, in both themes; the colour rule itself
        // is the logic's (AnswerLook).
        function test_platesDrawTheLooksTheyAreGiven_data() {
            return [{ tag: "dark", dark: true }, { tag: "light", dark: false }];
        }
        function test_platesDrawTheLooksTheyAreGiven(data) {
            setTheme(data.dark);
            makeView(1280, 720, { selectedIndex: 2 });
            const fills = ["#102030", "#405060", "#708090", "#a0b0c0"];
            const labels = ["#ff0000", "#00ff00", "#0000ff", "#ffff00"];
            logic.answers = [0, 1, 2, 3].map(i => ({
                index: i, letter: "ABCD"[i], text: "option " + i, fill: fills[i], labelColor: labels[i],
                selected: i === 2, removed: false, flashKind: FlashKind.None
            }));
            waitForRendering(view);
            for (let i = 0; i < 4; ++i) {
                verify(colorsEqual(findChild(plate(i), "plateFill").color, fills[i]), "plate " + i + " fill");
                verify(colorsEqual(findChild(plate(i), "optionText").color, labels[i]), "plate " + i + " label");
                verify(colorsEqual(findChild(plate(i), "letterText").color, labels[i]), "plate " + i + " letter");
                compare(findChild(plate(i), "optionText").text, "option " + i);
                // Border: `text` for the selected plate, `accent` for the others.
                compare(plate(i).selected, i === 2);
            }
        }

        // ---- window classes ----

        function test_windowClasses_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, s: 1.0, compact: false },
                { tag: "3840x2160", w: 3840, h: 2160, s: 1.0, compact: false },
                { tag: "768x432", w: 768, h: 432, s: 0.6, compact: true },
                { tag: "899x720", w: 899, h: 720, s: 899 / 1280, compact: true },
                { tag: "1280x519", w: 1280, h: 519, s: 519 / 720, compact: true },
                { tag: "900x520", w: 900, h: 520, s: 900 / 1280, compact: false }
            ];
        }
        function test_windowClasses(data) {
            makeView(data.w, data.h);
            fuzzyCompare(view.s, data.s, 1e-9);
            compare(view.compact, data.compact);
            const s = data.s;
            const expectLabels = data.compact
                ? ["LOCK", "FINAL", "NEXT", "RESTART"]
                : ["LOCK (L/Enter)", "Check Answer (F/Space)", "NEXT (N)", "RESTART (R)"];
            const names = ["lockButton", "finalButton", "nextButton", "restartButton"];
            for (let i = 0; i < 4; ++i) {
                const b = child(names[i]);
                compare(b.label, expectLabels[i]);
                fuzzyCompare(b.fontSize, (data.compact ? 11 : 13) * s, 1e-6);
                fuzzyCompare(b.iconSize, (data.compact ? 16 : 18) * s, 1e-6);
                fuzzyCompare(b.verticalPadding, (data.compact ? 6 : 10) * s, 1e-6);
            }
            fuzzyCompare(child("controlRow").height, (data.compact ? 46 : 54) * s, 0.01);
            fuzzyCompare(child("prizeLadder").width, (data.compact ? 145 : 190) * s, 0.01);
            fuzzyCompare(plate(0).plateHeight, (data.compact ? 54 : 72) * s, 0.01);
            // The control row and the answers are at most 980·s wide.
            verify(child("controlRow").width <= 980 * s + 0.01);
            verify(child("answerRowAB").width <= 980 * s + 0.01, "answers " + child("answerRowAB").width);
        }

        // ---- controls ----

        function test_controlRules_data() {
            return [
                { tag: "nothing chosen", state: {}, enabled: [false, false, false, true], third: "NEXT (N)" },
                { tag: "chosen", state: { selectedIndex: 0 }, enabled: [true, false, false, true], third: "NEXT (N)" },
                { tag: "locked", state: { selectedIndex: 0, revealState: RevealState.Locked }, enabled: [false, true, false, true], third: "NEXT (N)" },
                { tag: "revealed right", state: { selectedIndex: 1, revealState: RevealState.Revealed, isCorrect: true }, enabled: [false, false, true, true], third: "NEXT (N)" },
                { tag: "revealed wrong", state: { selectedIndex: 0, revealState: RevealState.Revealed, wrongRevealed: true }, enabled: [false, false, true, true], third: "END (E/Esc)" },
                { tag: "wrong, not yet revealed", state: { selectedIndex: 0, revealState: RevealState.Locked, wrongRevealed: true }, enabled: [false, false, false, true], third: "END (E/Esc)" }
            ];
        }
        function test_controlRules(data) {
            makeView(1280, 720, data.state);
            const names = ["lockButton", "finalButton", "nextButton", "restartButton"];
            const intents = ["lock", "final", data.third.startsWith("END") ? "end" : "next", "restart"];
            compare(child("nextButton").label, data.third);
            for (let i = 0; i < 4; ++i) {
                const b = child(names[i]);
                compare(b.enabled, data.enabled[i], names[i]);
                logic.calls = [];
                mouseClick(b);
                compare(logic.calls, data.enabled[i] ? [intents[i]] : [], names[i] + " click");
            }
        }

        function test_endButtonLooks() {
            makeView(1280, 720, { selectedIndex: 0, revealState: RevealState.Revealed, wrongRevealed: true });
            const end = child("nextButton");
            compare(end.iconName, "stop_circle");
            verify(colorsEqual(end.color, AppTheme.bk.red));
            verify(colorsEqual(end.contentColor, "white"));
            logic.wrongRevealed = false;
            compare(end.iconName, "arrow_forward");
            verify(colorsEqual(end.color, AppTheme.bk.primary));
            verify(colorsEqual(end.contentColor, "white"), "white on the dark theme");
            setTheme(false);
            verify(colorsEqual(end.contentColor, "black"), "black on the light theme");
        }

        // ---- pointer presses ----

        function test_everyPressAsksForFocusAndReachesItsTarget() {
            makeView(1280, 720);
            const spy = focusSpy;
            spy.clear();
            mouseClick(view, 5, 5);                   // bare background
            compare(spy.count, 1);
            mouseClick(plate(2));                     // a plate: focus and the selection
            compare(spy.count, 2);
            compare(logic.calls, ["select 2"]);
            mouseClick(child("lockButton"));          // disabled in this state: focus only
            compare(spy.count, 3);
            compare(logic.calls, ["select 2"]);
            mouseClick(child("settingsButton"));
            compare(spy.count, 4);
            compare(logic.calls, ["select 2", "settings"]);
            mouseClick(findChild(child("topBar"), "buttonPhone"));
            compare(logic.calls, ["select 2", "settings", "phone"]);
            mouseClick(findChild(child("topBar"), "buttonMute"));
            compare(logic.calls, ["select 2", "settings", "phone", "mute"]);
        }

        function test_themeButton() {
            makeView(1280, 720);
            const button = child("themeButton");
            compare(button.iconName, "light_mode");
            mouseClick(button);
            verify(!AppTheme.isDark);
            compare(logic.calls, ["theme"]);
            compare(button.iconName, "dark_mode");
            tryVerify(() => colorsEqual(view.color, AppTheme.lightPalette.bg), 2000);
        }

        // ---- plates ----

        function test_removedPlatesKeepTheirPlaces() {
            makeView(1280, 720);
            const before = [0, 1, 2, 3].map(i => rectIn(plate(i)));
            logic.disabledOptions = [0, 1];
            waitForRendering(view);
            verify(!findChild(plate(0), "plateFrame").visible);
            verify(!findChild(plate(1), "plateFrame").visible);
            compare(rectIn(plate(2)), before[2]);
            compare(rectIn(plate(3)), before[3]);
            compare(findChild(plate(2), "letterText").text, "C");
            // A tap where a removed plate was does nothing but ask for the focus.
            mouseClick(view, before[1].x + before[1].w / 2, before[1].y + 10);
            compare(logic.calls, []);
            logic.disabledOptions = [2];
            waitForRendering(view);
            compare(rectIn(plate(0)), before[0]);
            compare(rectIn(plate(3)), before[3]);
        }

        function test_flashPulse() {
            makeView(1280, 720, { selectedIndex: 1, revealState: RevealState.Revealed, isCorrect: true,
                                  flashKinds: [FlashKind.None, FlashKind.Correct, FlashKind.None, FlashKind.None] });
            const glow = findChild(plate(1), "flashGlow");
            verify(glow.visible);
            verify(!findChild(plate(0), "flashGlow").visible);
            verify(colorsEqual(glow.color, AppTheme.bk.green));
            compare(view.flashValue, 0);
            logic.flashPulseRunning = true;
            tryVerify(() => view.flashValue > 0.5, 1000);
            const frame = findChild(plate(1), "plateFrame");
            fuzzyCompare(frame.scale, 1 + 0.035 * view.flashValue, 1e-6);
            tryVerify(() => view.flashValue < 0.3, 1000); // and back
            logic.flashPulseRunning = false;
            compare(view.flashValue, 0);
            logic.flashKinds = [FlashKind.Lock, FlashKind.None, FlashKind.Wrong, FlashKind.None];
            verify(colorsEqual(findChild(plate(0), "flashGlow").color, AppTheme.bk.gold));
            verify(colorsEqual(findChild(plate(2), "flashGlow").color, AppTheme.bk.red));
        }

        // ---- reference panel ----

        function test_referencePanelOnlyAfterAReveal() {
            makeView(1280, 720, { selectedIndex: 2, revealState: RevealState.Locked });
            verify(!child("referencePanel").visible);
            logic.revealState = RevealState.Revealed;
            logic.wrongRevealed = true;
            const panel = child("referencePanel");
            verify(panel.visible);
            compare(findChild(panel, "verdictText").text, "Wrong (Correct: B)");
            compare(findChild(panel, "referenceText").text, "KJV • Genesis 6:14");
            compare(findChild(panel, "verdictIcon").text, "cancel");
            compare(findChild(panel, "explanationText").text, "Explanation: God told Noah to build the ark.");
            logic.isCorrect = true;
            compare(findChild(panel, "verdictText").text, "Correct (Answer: B)");
            compare(findChild(panel, "verdictIcon").text, "check_circle");
        }

        // ---- top row ----

        function test_timerBadgeFollowsTheSetting() {
            makeView(1280, 720, { secondsLeft: 5 });
            const badge = child("timerBadge");
            verify(badge.visible);
            compare(findChild(badge, "secondsText").text, "5s");
            verify(badge.urgent);
            logic.timerEnabled = false;
            verify(!badge.visible);
        }

        function test_questionTitleAndChip() {
            makeView(1280, 720, { level: 7, playableLevels: 5 });
            compare(findChild(child("questionBlock"), "questionTitle").text, "QUESTION 7");
            compare(findChild(child("topBar"), "questionChip").text, "Q 7/7");
            logic.playableLevels = 15;
            compare(findChild(child("topBar"), "questionChip").text, "Q 7/15");
            compare(findChild(child("topBar"), "amountChip").text, "$10,000");
        }

        function test_emptyLadder() {
            makeView(1280, 720, { prizeLevelLabels: [] });
            compare(child("prizeLadder").rowCount, 0);
            // The money text of 0 in the stored currency (the defaults here: dollars, in front).
            compare(findChild(child("topBar"), "amountChip").text, "$0");
        }

        // ---- first load failed ----

        function test_bootFailureShowsTheReasonAndTheWaysOut() {
            const reason = "Need at least 15 questions. Found 3.";
            makeView(1280, 720, { hasGame: false, bootError: reason, level: 0, options: [], prizeLevelLabels: [] });
            verify(!child("mainColumn").visible);
            verify(!child("prizeLadder").visible);
            const failure = child("bootFailure");
            verify(failure.visible);
            compare(findChild(failure, "bootErrorText").text, reason);
            mouseClick(findChild(failure, "restartButton"));
            mouseClick(findChild(failure, "settingsButton"));
            compare(logic.calls, ["restart", "settings"]);
            logic.hasGame = true;
            logic.bootError = "";
            verify(!failure.visible);
            verify(child("mainColumn").visible);
        }

        // ---- extreme sizes and texts ----

        function longText(seed) {
            let t = seed + " <b>bold</b> &amp; שלום עולם בראשית ";
            while (t.length < 2000) t += "word" + t.length + " ";
            return t.substring(0, 2000);
        }

        function test_layoutWithoutOverlap_data() {
            return [
                { tag: "320x240", w: 320, h: 240 },
                { tag: "800x500", w: 800, h: 500 },
                { tag: "1280x720", w: 1280, h: 720 },
                { tag: "3840x2160", w: 3840, h: 2160 }
            ];
        }
        function test_layoutWithoutOverlap(data) {
            const longQ = longText("Q");
            makeView(data.w, data.h, {
                prompt: longQ, options: [longText("A"), longText("B"), "אברהם", longText("D")],
                selectedIndex: 2, revealState: RevealState.Revealed, wrongRevealed: true,
                bibleRef: longText("Ref"), kjvVerseText: longQ, explanation: longQ,
                prizeLevelLabels: Array.from({ length: 15 }, (_, i) => longText("L" + i).substring(0, 200))
            });
            const ladder = rectIn(child("prizeLadder"));
            const parts = ["topBar", "questionBlock", "answerArea", "referencePanel", "controlRow"].map(n => rectIn(child(n)));
            const eps = 0.5;
            // The ladder sits left of the main column; the main column's parts stack downwards.
            for (const p of parts) verify(ladder.x + ladder.w <= p.x + eps, "ladder left of the main column");
            for (let i = 1; i < parts.length; ++i)
                verify(parts[i - 1].y + parts[i - 1].h <= parts[i].y + eps, "part " + i + " below part " + (i - 1));
            // Everything inside the window.
            for (const p of parts.concat([ladder])) {
                verify(p.x >= -eps && p.y >= -eps, "inside, top left");
                verify(p.x + p.w <= data.w + eps && p.y + p.h <= data.h + eps, "inside, bottom right: " + JSON.stringify(p));
            }
            // The bar's buttons all fit inside the bar, and the countdown stays in the window.
            const bar = parts[0];
            for (const name of ["button5050", "buttonPhone", "buttonAudience", "buttonSwitch", "buttonMute"]) {
                const b = rectIn(findChild(child("topBar"), name));
                verify(b.x >= bar.x - eps && b.x + b.w <= bar.x + bar.w + eps, name + " inside the bar");
                verify(b.w >= 10, name + " still usable");
            }
            for (const name of ["timerBadge", "settingsButton", "themeButton"]) {
                const item = visibleChild(view, name);
                verify(item, name + " shown");
                const r = rectIn(item);
                verify(r.x >= -eps && r.x + r.w <= data.w + eps, name + " inside the window");
                verify(!overlaps(r, bar), name + " apart from the bar");
                verify(r.y + r.h <= parts[1].y + eps, name + " above the question");
            }
            // The answer plates stay within the answer area and apart.
            const area = parts[2];
            for (let i = 0; i < 4; ++i) {
                const r = rectIn(plate(i));
                verify(r.y >= area.y - eps && r.y + r.h <= area.y + area.h + eps, "plate " + i + " inside the answer area");
            }
            verify(rectIn(plate(0)).x + rectIn(plate(0)).w <= rectIn(plate(1)).x + eps);
            verify(rectIn(plate(0)).y + rectIn(plate(0)).h <= rectIn(plate(2)).y + eps);
            // Long texts are plain and cut, never grown.
            const prompt = findChild(child("questionBlock"), "promptText");
            compare(prompt.textFormat, Text.PlainText);
            verify(prompt.truncated);
            verify(prompt.lineCount <= 8);
            verify(findChild(plate(0), "optionText").truncated);
            verify(findChild(plate(0), "optionText").lineCount <= 2);
            const verse = findChild(child("referencePanel"), "verseText");
            verify(verse.truncated);
            verify(rectIn(verse).y + rectIn(verse).h <= parts[3].y + parts[3].h + eps);
        }

        function test_noAmountChipBelow420_data() {
            return [
                { tag: "419 high", h: 419, shown: false },
                { tag: "420 high", h: 420, shown: true }
            ];
        }
        function test_noAmountChipBelow420(data) {
            makeView(1280, data.h);
            const chip = findChild(child("topBar"), "amountChip");
            compare(chip.parent.visible, data.shown);
            verify(findChild(child("topBar"), "questionChip").visible);
            verify(findChild(child("topBar"), "buttonMute").visible);
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(makeView(1280, 720));
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
