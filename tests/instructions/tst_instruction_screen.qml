import QtQuick
import QtTest
import BibleKelvora.Instructions
import "../support/qml"

// The instruction screen's view on a fake logic: which controls a step shows while speaking and
// after, the summary and its press-to-act buttons, the hand-over to the game screen, and the
// verse background, which takes no input. With bkShotsDir set, the background is saved as a PNG.
Item {
    id: root
    width: 1280
    height: 720

    Component { id: logicComponent; FakeInstructionLogic {} }
    Component { id: screenComponent; InstructionScreen {} }
    Component {
        id: stackComponent
        QtObject {
            property var calls: []
            function replaceTop(name) { calls.push("replaceTop:" + name) }
        }
    }
    Component {
        id: backgroundComponent
        Item {
            anchors.fill: parent
            property int presses: 0
            // The instruction screen's black page, under a control that counts presses.
            Rectangle { anchors.fill: parent; color: "black" }
            MouseArea { anchors.fill: parent; onPressed: parent.presses++ }
            InteractiveBibleBackground { objectName: "background"; anchors.fill: parent }
        }
    }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "InstructionScreen"
        when: windowShown

        function make(props) {
            const logic = createTemporaryObject(logicComponent, root, props || {});
            const stack = createTemporaryObject(stackComponent, root);
            const page = createTemporaryObject(screenComponent, root, {
                "screens": stack, "screenName": "instructions", "logic": logic, "width": 1280, "height": 720 });
            verify(page !== null, "the screen was not created");
            logic.stepAppeared();
            const body = findChild(page, "stepTitle").parent;
            tryVerify(() => body.opacity === 1, 2000, "the step never faded in");
            return { "page": page, "logic": logic, "stack": stack };
        }
        function shown(page, name) {
            const item = findChild(page, name);
            verify(item !== null, name + " not found");
            let v = item.visible;
            for (let p = item.parent; v && p && p !== page; p = p.parent)
                v = p.visible && p.opacity > 0;
            return v;
        }

        function test_aStepShowsOnlyOnceItHasAppeared() {
            const logic = createTemporaryObject(logicComponent, root);
            const page = createTemporaryObject(screenComponent, root, { "logic": logic, "width": 1280, "height": 720 });
            wait(300);
            verify(!shown(page, "stepTitle"), "the step shows before it has appeared");
            logic.stepAppeared();
            tryVerify(() => shown(page, "stepTitle") && findChild(page, "stepTitle").parent.opacity === 1, 2000);
        }

        function test_opensTheLogicAfterTheFirstFrame() {
            const f = make();
            tryVerify(() => f.logic.calls.length > 0, 2000);
            wait(100);
            compare(f.logic.calls, ["open"]);
        }

        function test_stepControls_data() {
            return [
                { tag: "step 1, buttons", position: 0, speaking: false, stepShown: true,
                  visible: ["repeatButton", "skipButton", "nextButton"], hidden: ["previousButton", "speakingIndicator"] },
                { tag: "step 2, buttons", position: 1, speaking: false, stepShown: true,
                  visible: ["repeatButton", "skipButton", "previousButton", "nextButton"], hidden: ["speakingIndicator"] },
                { tag: "speaking", position: 3, speaking: true, stepShown: true,
                  visible: ["speakingIndicator"], hidden: ["stepButtons"] },
                { tag: "step just appeared", position: 3, speaking: false, stepShown: false,
                  visible: [], hidden: ["stepButtons", "speakingIndicator"] },
            ];
        }
        function test_stepControls(data) {
            const f = make({ "position": data.position, "speaking": data.speaking, "stepShown": data.stepShown });
            for (const name of data.visible)
                verify(shown(f.page, name), name + " is hidden");
            for (const name of data.hidden)
                verify(!shown(f.page, name), name + " is shown");
            compare(findChild(f.page, "stepCounter").text, "Step " + (data.position + 1) + " of 12");
            compare(findChild(f.page, "stepTitle").text, "THE QUIZ FORMAT");
            compare(findChild(f.page, "progressText").text, f.logic.progressText);
        }

        function test_stepButtonsCallTheirIntents() {
            const f = make({ "position": 4 });
            for (const name of ["repeatButton", "skipButton", "previousButton", "nextButton"])
                mouseClick(findChild(f.page, name));
            compare(f.logic.calls.filter(c => c !== "open"), ["speak", "skip", "previous", "next"]);
        }

        function test_summaryActsOnPressOnceAndHandsOverToTheGame() {
            const f = make({ "position": 12 });
            tryVerify(() => shown(f.page, "startQuizButton"), 2000, "the summary is not shown");
            verify(!shown(f.page, "nextButton"), "a step button shows on the summary");
            verify(!findChild(f.page, "progressText").parent.visible, "the progress shows on the summary");
            verify(shown(f.page, "lifelineBadges"));
            const start = findChild(f.page, "startQuizButton");
            mousePress(start);
            compare(f.logic.calls.filter(c => c === "startQuiz").length, 1, "no action on press");
            mouseRelease(start);
            compare(f.logic.calls.filter(c => c === "startQuiz").length, 1, "acted again on release");
            mouseClick(findChild(f.page, "exitProgramButton"));
            verify(f.logic.calls.includes("exit"));
            f.logic.quizRequested();
            compare(f.stack.calls, ["replaceTop:game"]);
        }

        function test_confettiIsDrawnBehindTheTextsAndButtons() {
            const f = make();
            const confetti = findChild(f.page, "confetti");
            const content = findChild(f.page, "content");
            verify(confetti && content);
            compare(confetti.parent, content.parent);
            const siblings = content.parent.children;
            let confettiAt = -1, contentAt = -1;
            for (let i = 0; i < siblings.length; ++i) {
                if (siblings[i] === confetti) confettiAt = i;
                if (siblings[i] === content) contentAt = i;
            }
            verify(confetti.z <= content.z);
            verify(confettiAt < contentAt, "the confetti is painted after (over) the content");
        }

        function test_backgroundLetsPressesThroughAndMovesItsVerses() {
            const holder = createTemporaryObject(backgroundComponent, root);
            const background = findChild(holder, "background");
            mouseClick(holder, 300, 300);
            mouseClick(holder, 1000, 600);
            compare(holder.presses, 2, "the background took a press");
            compare(background.references.length, 12);
            const painter = findChild(background, "verseBackdrop");
            const before = JSON.stringify(painter.t);
            wait(200);
            verify(JSON.stringify(painter.t) !== before, "the cycle does not run");
            if (typeof bkShotsDir !== "undefined" && bkShotsDir !== "") {
                wait(1500);
                let saved = false;
                holder.grabToImage(result => { saved = result.saveToFile(bkShotsDir + "/verse_background.png") });
                tryVerify(() => saved, 5000, "the background could not be saved");
            }
        }

        function test_everyControlIsNamedToAScreenReader() {
            const page = make().page;
            const missing = accessibility.unnamedControls(page);
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
