import QtCore
import QtQuick
import QtTest
import BibleKelvora.History
import "../support/qml"

// The game history screen over the journal of a known game: its row, an empty history, named
// controls and the way back.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: screenComponent; HistoryScreen {} }
    Component { id: listComponent; GameHistoryList {} }
    Component {
        id: stackComponent
        QtObject {
            property var closed: []
            function close(item) { closed.push(item) }
        }
    }
    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "HistoryScreen"
        when: windowShown

        // The fixtures beside these tests, as a path.
        function fixtures(name) {
            return decodeURIComponent(Qt.resolvedUrl("../game/fixtures/" + name).toString().replace("file://", ""));
        }

        function make(folder) {
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screens": stack, "screenName": "history", "width": root.width, "height": root.height });
            verify(page !== null, "the screen was not created");
            // The history goes with the screen, so it outlives the screen's bindings.
            const list = listComponent.createObject(page, { "journalFolder": folder });
            page.history = list;
            list.reload();
            return { "page": page, "stack": stack, "list": list };
        }

        function test_aKnownGameIsListedWithItsNamedControls() {
            const f = make(fixtures("history"));
            const view = findChild(f.page, "historyList");
            tryCompare(view, "count", 1);
            compare(f.list.games[0].ending, "Lost");
            compare(f.list.games[0].reached, "Question 2 of 3");
            compare(accessibility.unnamedControls(f.page), []);
            mouseClick(findChild(f.page, "backButton"));
            compare(f.stack.closed.length, 1);
        }

        function test_anEmptyHistorySaysSo() {
            const f = make(StandardPaths.writableLocation(StandardPaths.TempLocation).toString().replace("file://", "")
                          + "/bk-history-empty-" + Date.now());
            compare(findChild(f.page, "historyList").count, 0);
            verify(!findChild(f.page, "exportAllButton").enabled);
        }
    }
}
