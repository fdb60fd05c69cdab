import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.Outputs
import "../../support/qml"

// The output views drawn from a fake feed: the waiting text, the end card, each mode's layout,
// and the lower third's geometry at several window sizes.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: feedComponent; FakeFeed {} }
    Component { id: outputComponent; SyncedNdiOutputOnly {} }
    Component { id: lowerThirdComponent; SyncedLowerThirdOutput {} }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "OutputViews"
        when: windowShown

        function labels(n) { return Array.from({ length: n }, (_, i) => "$" + (i + 1) * 100); }
        // Feeds outlive the views made from them (as a window's feed does), so no binding sees one vanish.
        function makeFeed(props) { return feedComponent.createObject(root, props || {}); }
        function output(mode, feed, w, h) {
            const view = createTemporaryObject(outputComponent, root, { feed: feed, mode: mode, width: w || 1280, height: h || 720 });
            waitForRendering(view);
            return view;
        }
        function lowerThird(feed, w, h) {
            const view = createTemporaryObject(lowerThirdComponent, root, { feed: feed, width: w, height: h });
            waitForRendering(view);
            return view;
        }
        function topLeft(item, ref) { return item.mapToItem(ref, 0, 0); }

        function test_waitingTexts() {
            const feed = makeFeed({ waiting: true, waitingText: "Waiting for host (seed 77)..." });
            compare(findChild(output(1, feed), "waitingText").text, "Waiting for host (seed 77)...");
            // The lower third never shows the seed.
            const lt = lowerThird(feed, 1280, 720);
            compare(findChild(lt, "waitingText").text, "Waiting for host...");
            verify(findChild(lt, "waitingText").visible);
            verify(!findChild(lt, "questionBlock"), "no layout while waiting");
        }

        function test_endCard() {
            const feed = makeFeed({ showsEndCard: true, success: true, payout: 1000000, finalMessage: "  You finished the round!  " });
            for (const view of [output(3, feed), lowerThird(feed, 1280, 720)]) {
                const card = findChild(view, "endCard");
                verify(card.visible);
                compare(card.width, 820);
                compare(findChild(card, "endTitle").text, "CONGRATULATIONS");
                compare(findChild(card, "endPayout").text, "1,000,000");
                compare(findChild(card, "endMessage").text, "You finished the round!");
                verify(Qt.colorEqual(findChild(card, "endPayout").color, AppTheme.bk.green));
            }
            feed.success = false;
            feed.finalMessage = "   ";
            const card = findChild(output(1, feed), "endCard");
            compare(findChild(card, "endTitle").text, "GAME OVER");
            verify(!findChild(card, "endMessage").visible, "a blank message is not shown");
            verify(Qt.colorEqual(findChild(card, "endPayout").color, AppTheme.bk.red));
        }

        function test_contestantLadderAndPlates() {
            const feed = makeFeed({ prizeLevels: labels(15), playableLevels: 10, level: 3, guaranteedLevels: [5, 10],
                                    disabledOptions: [0, 3], selectedIndex: 1 });
            const view = output(1, feed);
            const ladder = findChild(view, "prizeLadder");
            for (let n = 1; n <= 15; ++n) {
                const row = findChild(ladder, "ladderRow" + n);
                compare(findChild(row, "rowText").text, n + ". $" + n * 100 + (n > 10 ? "  • LOCKED" : ""));
                compare(row.opacity, n > 10 ? 0.45 : 1);
            }
            // Options A and D removed by 50:50: their places stay empty, B and C do not move.
            const ab = findChild(view, "answerRowAB");
            const cd = findChild(view, "answerRowCD");
            const plate = (row, side) => findChild(findChild(row, side), "plateFrame");
            verify(!plate(ab, "plateLeft").visible);
            verify(plate(ab, "plateRight").visible);
            verify(plate(cd, "plateLeft").visible);
            verify(!plate(cd, "plateRight").visible);
            compare(findChild(ab, "plateRight").x, (ab.width + 10) / 2);
            compare(cd.y - ab.y, 72 + 12);
            verify(Qt.colorEqual(findChild(ab, "plateRight").fillColor, AppTheme.bk.gold), "B is chosen");
            // An empty ladder shows fifteen rows of "0".
            feed.prizeLevels = [];
            compare(findChild(ladder, "ladderList").count, 15);
            compare(findChild(findChild(ladder, "ladderRow1"), "rowText").text, "1. 0");
        }

        function test_shortOptionListsKeepFourPlates() {
            const feed = makeFeed({ options: ["Yes", "No"] });
            const view = output(3, feed);
            const cd = findChild(view, "answerRowCD");
            for (const side of ["plateLeft", "plateRight"]) {
                const p = findChild(cd, side);
                verify(findChild(p, "plateFrame").visible);
                compare(findChild(p, "optionText").text, "");
            }
            const lt = lowerThird(feed, 1280, 720);
            compare(findChild(lt, "tile3").text, "");
            verify(findChild(findChild(lt, "tile3"), "tilePlate").visible);
        }

        function test_timerMode() {
            const feed = makeFeed({ timerEnabled: false, secondsLeft: 12 });
            const view = output(4, feed);
            const badge = findChild(view, "timerBadge");
            verify(!badge.visible, "no timer: an empty page");
            feed.timerEnabled = true;
            verify(badge.visible);
            compare(findChild(badge, "secondsText").text, "12s");
        }

        function test_questionModeShowsThePromptPlate() {
            const feed = makeFeed({ level: 7, prompt: "<b>not bold</b>" });
            const view = output(2, feed);
            const plate = findChild(view, "questionPlate");
            compare(findChild(plate, "questionTitle").text, "QUESTION 7");
            compare(findChild(plate, "promptText").text, "<b>not bold</b>");
            compare(findChild(plate, "promptText").textFormat, Text.PlainText);
            compare(plate.width, 1100);
        }

        function test_lowerThirdBlockHeight_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, s: 1, block: 273.6 },
                { tag: "640x360", w: 640, h: 360, s: 0.6, block: 144 },
                { tag: "1920x1080", w: 1920, h: 1080, s: 1, block: 410.4 },
                { tag: "1280x500", w: 1280, h: 500, s: 0.6944, block: 190 },
            ];
        }
        function test_lowerThirdBlockHeight(data) {
            const view = lowerThird(makeFeed(), data.w, data.h);
            fuzzyCompare(view.s, data.s, 0.0001);
            fuzzyCompare(findChild(view, "questionBlock").height, data.block, 0.001);
            // The block sits at the bottom, right of the 240·s side column.
            const block = findChild(view, "questionBlock");
            const side = findChild(view, "sideColumn");
            fuzzyCompare(side.width, 240 * view.s, 0.001);
            fuzzyCompare(topLeft(block, view).y + block.height, data.h - 10 - 10 * view.s, 0.5);
            verify(topLeft(block, view).x >= topLeft(side, view).x + side.width + 12 * view.s - 0.5);
        }

        function test_referencePanelHeight_data() {
            return [
                { tag: "400 high", h: 400, panel: 110 },
                { tag: "720 high", h: 720, panel: 158.4 },
                { tag: "1000 high", h: 1000, panel: 180 },
            ];
        }
        function test_referencePanelHeight(data) {
            const feed = makeFeed({ showReference: false, isCorrect: false, correctIndex: 0 });
            const view = lowerThird(feed, 1280, data.h);
            verify(!findChild(view, "referencePanel"));
            // The reveal: verdict, letter and panel change together.
            feed.isCorrect = true;
            feed.correctIndex = 2;
            feed.showReference = true;
            waitForRendering(view);
            const panel = findChild(view, "referencePanel");
            verify(panel && panel.visible);
            fuzzyCompare(panel.height, data.panel, 0.001);
            const verdict = findChild(panel, "verdictText");
            compare(verdict.text, "Correct (Answer: C)");
            verify(!verdict.truncated, "the verdict is not cut short");
            // The layout above gives way: 10 margin, layout, 10 gap, panel, 10 margin.
            const wrapper = findChild(view, "animWrapper");
            fuzzyCompare(wrapper.height, data.h - 30 - data.panel, 1); // layouts round to whole pixels
            feed.showReference = false;
            waitForRendering(view);
            fuzzyCompare(wrapper.height, data.h - 20, 1);
        }

        function test_contestantReference() {
            const feed = makeFeed({ showReference: false, isCorrect: true, correctIndex: 1 });
            const view = output(1, feed);
            verify(!findChild(view, "referencePanel"));
            feed.isCorrect = false;
            feed.correctIndex = 3;
            feed.showReference = true;
            waitForRendering(view);
            const verdict = findChild(findChild(view, "referencePanel"), "verdictText");
            compare(verdict.text, "Wrong (Correct: D)");
            verify(!verdict.truncated);
        }

        function test_lowerThirdTilesKeepTheirPlaces() {
            const view = lowerThird(makeFeed({ disabledOptions: [0, 3] }), 1280, 720);
            const grid = findChild(view, "answerGrid");
            const tile = i => findChild(grid, "tile" + i);
            verify(!findChild(tile(0), "tilePlate").visible);
            verify(!findChild(tile(3), "tilePlate").visible);
            verify(findChild(tile(1), "tilePlate").visible);
            verify(findChild(tile(2), "tilePlate").visible);
            compare(tile(0).height, 52);
            fuzzyCompare(tile(1).x, (grid.width - 10) / 2 + 10, 0.001);
            compare(tile(1).y, 0);
            compare(tile(2).x, 0);
            compare(tile(2).y, 52 + 10);
        }

        function test_lowerThirdPrizeList() {
            const feed = makeFeed({ prizeLevels: labels(15), playableLevels: 10, level: 5, guaranteedLevels: [5, 10] });
            const view = lowerThird(feed, 1280, 720);
            const list = findChild(view, "prizeList");
            compare(list.count, 15);
            for (let n = 1; n <= 15; ++n) {
                const row = findChild(list, "prizeRow" + n);
                verify(row, "row " + n);
                compare(findChild(row, "prizeRowText").text, n + ". $" + n * 100 + (n > 10 ? " • LOCKED" : ""));
                compare(row.opacity, n > 10 ? 0.45 : 1);
            }
            // Level 1 at the top; the current level gold even on a safe haven, another safe haven orange.
            verify(topLeft(findChild(list, "prizeRow1"), list).y < topLeft(findChild(list, "prizeRow2"), list).y);
            const frame = n => findChild(findChild(list, "prizeRow" + n), "prizeRowFrame");
            verify(Qt.colorEqual(frame(5).border.color, AppTheme.bk.gold));
            compare(frame(5).border.width, 2);
            verify(Qt.colorEqual(frame(10).border.color, AppTheme.bk.orange));
            compare(frame(10).border.width, 1);
            compare(frame(3).height, 30);
        }

        function test_lowerThirdBadgeAndChips() {
            const feed = makeFeed({ timerEnabled: true, secondsLeft: 5, lifelinePhoneAvailable: false });
            const view = lowerThird(feed, 1280, 720);
            const badge = findChild(view, "blockBadge");
            verify(badge.visible);
            verify(Qt.colorEqual(findChild(badge, "badgeFill").color, Qt.rgba(AppTheme.bk.red.r, AppTheme.bk.red.g, AppTheme.bk.red.b, 0.95)));
            feed.secondsLeft = 6;
            verify(Qt.colorEqual(findChild(badge, "badgeFill").color, Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.92)));
            compare(findChild(view, "chipPhone").opacity, 0.35);
            compare(findChild(view, "chip5050").opacity, 1);
        }

        function test_lowerThirdCueMovesTheLayout() {
            const feed = makeFeed({ animPhase: AnimPhase.Lock, animTick: 3, selectedIndex: 1 });
            const view = lowerThird(feed, 1280, 720);
            const wrapper = findChild(view, "animWrapper");
            verify(!wrapper.playing, "the configuration the view opens with plays nothing");
            feed.animTick = 4;
            feed.animationChanged();
            verify(wrapper.playing);
            // The chosen tile pulses towards gold while the lock flash runs.
            compare(findChild(view, "tile1").flashKind, FlashKind.Lock);
            tryVerify(() => !wrapper.playing, 2000);
            compare(findChild(findChild(view, "animWrapper"), "animatedBody").scale, 1);
        }

        function test_everyControlIsNamedToAScreenReader_data() {
            return [1, 2, 3, 4].map(m => ({ tag: "mode " + m, mode: m }));
        }
        function test_everyControlIsNamedToAScreenReader(data) {
            const feed = makeFeed();
            const missing = accessibility.unnamedControls(output(data.mode, feed))
                .concat(accessibility.unnamedControls(lowerThird(feed, 1280, 720)));
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
