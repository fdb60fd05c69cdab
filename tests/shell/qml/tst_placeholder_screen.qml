import QtQuick
import QtTest
import BibleKelvora

// A screen of a later version says so, and BACK finishes its request and closes it.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: screenComponent; PlaceholderScreen {} }
    Component {
        id: stackComponent
        QtObject {
            property var closed: []
            function close(item) { closed.push(item) }
        }
    }
    Component {
        id: requestComponent
        QtObject {
            property int finishes: 0
            function finish() { finishes += 1 }
        }
    }

    TestCase {
        name: "PlaceholderScreen"
        when: windowShown

        function test_saysWhatComesLater_data() {
            return [
                { tag: "settings", screen: "settings", text: "Settings — coming in a later version of Bible Kelvora" },
                { tag: "privacy", screen: "privacy", text: "Privacy Policy — coming in a later version of Bible Kelvora" },
            ];
        }
        function test_saysWhatComesLater(data) {
            const page = createTemporaryObject(screenComponent, root, { "screenName": data.screen });
            compare(findChild(page, "placeholderTitle").text, data.text);
        }

        function test_backFinishesTheRequestAndCloses() {
            const stack = createTemporaryObject(stackComponent, root);
            const request = createTemporaryObject(requestComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screenName": "settings", "screens": stack, "request": request, "width": 1280, "height": 720 });
            mouseClick(findChild(page, "backButton"));
            compare(request.finishes, 1);
            compare(stack.closed.length, 1);
            verify(stack.closed[0] === page);
        }

        function test_backWithoutARequestOnlyCloses() {
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screenName": "privacy", "screens": stack, "width": 1280, "height": 720 });
            mouseClick(findChild(page, "backButton"));
            compare(stack.closed.length, 1);
        }
    }
}
