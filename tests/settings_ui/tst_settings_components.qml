import QtQuick
import QtTest
import BibleKelvora.SettingsUi
// The settings kit: the header's two forms, the confirmation dialog's width and answers, the
// books dialog's columns, counts and results, and the save animation closing itself.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: headerComponent; SettingsHeader {} }
    Component { id: confirmComponent; ConfirmationDialog {} }
    Component { id: booksComponent; BooksDialog {} }
    Component { id: saveComponent; SaveSuccessAnimation {} }
    Component { id: windowComponent; Item {} }

    TestCase {
        name: "SettingsComponents"
        when: windowShown

        function test_headerForms_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, compact: false, reset: "RESET DEFAULTS", save: "SAVE SETTINGS" },
                { tag: "800x560", w: 800, h: 560, compact: true, reset: "RESET", save: "SAVE" },
                { tag: "560x900", w: 560, h: 900, compact: true, reset: "RESET", save: "SAVE" },
            ];
        }
        function test_headerForms(data) {
            let saved = 0;
            const header = createTemporaryObject(headerComponent, root, {
                "width": data.w, "windowWidth": data.w, "windowHeight": data.h,
                "canReset": true, "canSave": true });
            header.saveRequested.connect(() => { saved += 1; });
            const reset = findChild(header, "resetButton");
            const save = findChild(header, "saveButton");
            verify(reset && save);
            compare(reset.text, data.reset);
            compare(save.text, data.save);
            const title = findChild(header, "headerTitle");
            const titleBottom = title.mapToItem(header, 0, title.height).y;
            const saveTop = save.mapToItem(header, 0, 0).y;
            compare(saveTop >= titleBottom, data.compact, "compact puts the buttons below the title");
            if (data.compact) {
                fuzzyCompare(reset.width, save.width, 1);
                verify(reset.width + save.width > data.w * 0.8, "the two buttons share the row");
            }
            const saveRight = save.mapToItem(header, save.width, 0).x;
            verify(saveRight <= data.w, "the save button is inside the header");
            mouseClick(save);
            compare(saved, 1);
            header.saving = true;
            compare(save.text, "SAVING...");
            header.canSave = false;
            verify(!save.enabled, "nothing to save with: disabled");
        }

        function test_confirmationWidthAndAnswers_data() {
            return [
                { tag: "280 wide", w: 280, expected: 300 },
                { tag: "500 wide", w: 500, expected: 476 },
                { tag: "1920 wide", w: 1920, expected: 560 },
            ];
        }
        function test_confirmationWidthAndAnswers(data) {
            const win = createTemporaryObject(windowComponent, root, { "width": data.w, "height": 700 });
            const dialog = createTemporaryObject(confirmComponent, win, {
                "title": "Reset to Defaults?", "message": "m", "confirmLabel": "RESET" });
            const answers = [];
            dialog.answered.connect(v => answers.push(v));
            dialog.open();
            tryCompare(dialog, "opened", true);
            waitForRendering(dialog.contentItem);
            compare(dialog.width, data.expected);
            mouseClick(findChild(dialog.contentItem, "confirmAccept"));
            tryCompare(dialog, "visible", false);
            dialog.open();
            tryCompare(dialog, "opened", true);
            waitForRendering(dialog.contentItem);
            mouseClick(findChild(dialog.contentItem, "confirmCancel"));
            tryCompare(dialog, "visible", false);
            dialog.open();
            tryCompare(dialog, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(dialog, "visible", false);
            compare(answers, [true, false], "Escape gives no answer");
        }

        function openBooks(w, books, initial) {
            const win = createTemporaryObject(windowComponent, root, { "width": w, "height": 700 });
            const dialog = createTemporaryObject(booksComponent, win, {
                "books": books, "initialSelection": initial, "title": "New Testament Books" });
            const results = { "applied": [], "dismissed": 0 };
            dialog.applied.connect(s => results.applied.push(s));
            dialog.dismissed.connect(() => results.dismissed += 1);
            dialog.open();
            tryCompare(dialog, "opened", true);
            waitForRendering(dialog.contentItem);
            return { "dialog": dialog, "results": results };
        }

        function test_booksColumns_data() {
            return [
                { tag: "400", w: 400, columns: 2 },
                { tag: "600", w: 600, columns: 3 },
                { tag: "1000", w: 1000, columns: 4 },
            ];
        }
        function test_booksColumns(data) {
            const d = openBooks(data.w, ["Matthew", "Mark", "Luke", "John", "Acts"], []).dialog;
            compare(d.columns, data.columns);
            const grid = findChild(d.contentItem, "booksGrid");
            const tilesPerRow = Math.floor(grid.width / grid.cellWidth);
            compare(tilesPerRow, data.columns);
            verify(d.width >= 320 && d.width <= 820);
            const clear = findChild(d.contentItem, "booksClearAll");
            const apply = findChild(d.contentItem, "booksApply");
            const oneRow = Math.abs(clear.mapToItem(d.contentItem, 0, 0).y - apply.mapToItem(d.contentItem, 0, 0).y) < 1;
            compare(oneRow, d.availableWidth >= 520);
        }

        function test_booksSelection() {
            const nt = ["Matthew", "Mark", "Luke", "John", "Acts"];
            let d = openBooks(1000, nt, ["Genesis", "Mark"]);
            const count = findChild(d.dialog.contentItem, "booksCount");
            compare(count.text, "Select books to include in your quiz (2 selected)",
                    "a name that is not offered is counted");
            const grid = findChild(d.dialog.contentItem, "booksGrid");
            mouseClick(grid, grid.cellWidth / 2, grid.cellHeight / 2); // Matthew
            compare(count.text, "Select books to include in your quiz (3 selected)");
            mouseClick(grid, grid.cellWidth * 1.5, grid.cellHeight / 2); // Mark off
            mouseClick(findChild(d.dialog.contentItem, "booksApply"));
            tryCompare(d.dialog, "visible", false);
            compare(d.results.applied.length, 1);
            compare(d.results.applied[0].slice().sort(), ["Genesis", "Matthew"]);

            d = openBooks(400, nt, ["Luke"]);
            mouseClick(findChild(d.dialog.contentItem, "booksClearAll"));
            compare(findChild(d.dialog.contentItem, "booksCount").text,
                    "Select books to include in your quiz (0 selected)");
            verify(d.dialog.visible, "CLEAR ALL keeps the dialog open");
            mouseClick(findChild(d.dialog.contentItem, "booksCancel"));
            tryCompare(d.dialog, "visible", false);
            compare(d.results.applied.length, 0);
            compare(d.results.dismissed, 1);

            d = openBooks(600, nt, []);
            mouseClick(root, 5, 5);
            verify(d.dialog.visible, "a tap outside does not close it");
            mouseClick(findChild(d.dialog.contentItem, "booksClose"));
            tryCompare(d.dialog, "visible", false);
            compare(d.results.dismissed, 1);
        }

        function test_saveAnimationClosesItself() {
            const anim = createTemporaryObject(saveComponent, root);
            const started = Date.now();
            anim.open();
            tryCompare(anim, "opened", true);
            mouseClick(root, 5, 5);
            verify(anim.visible, "a tap does not dismiss it");
            tryCompare(anim, "visible", false, 4000);
            const elapsed = Date.now() - started;
            verify(elapsed >= 1450 && elapsed < 2600, "closed after " + elapsed + " ms");
        }
    }
}
