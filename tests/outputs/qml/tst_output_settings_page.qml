import QtQuick
import QtTest
import BibleKelvora.Core
import BibleKelvora.Outputs
import "../../support/qml"
import BkTest

// The output settings page on a launcher with a fake process starter: which button is enabled
// for each choice and state, the status texts and indicator, and a status that outlives the page.
Item {
    id: root
    width: 900
    height: 720

    Component { id: pageComponent; OutputSettingsPage { anchors.fill: parent } }

    AccessibilityCheck { id: accessibility }

    TestCase {
        name: "OutputSettingsPage"
        when: windowShown

        property var page: null

        function init() {
            FakeStarter.failure = ""
            OutputController.instance.stop()
            tryCompare(OutputController.instance.status, "running", false)
            page = createTemporaryObject(pageComponent, root)
            verify(page)
        }
        function child(name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }
        function clickStart() { mouseClick(child("startOutput")) }
        function clickStop() { mouseClick(child("stopOutput")) }

        function test_buttons_follow_the_choice_and_the_status_data() {
            return [
                { tag: "off, stopped", mode: ProjectionMode.Off, running: false, start: false, stop: false },
                { tag: "contestant, stopped", mode: ProjectionMode.Contestant, running: false, start: true, stop: false },
                { tag: "lower third, stopped", mode: ProjectionMode.LowerThird, running: false, start: true, stop: false },
                { tag: "off, running", mode: ProjectionMode.Off, running: true, start: false, stop: true },
                { tag: "contestant, running", mode: ProjectionMode.Contestant, running: true, start: true, stop: true },
                { tag: "unknown mode counts as off", mode: 7, running: false, start: false, stop: false }
            ]
        }
        function test_buttons_follow_the_choice_and_the_status(data) {
            if (data.running) {
                OutputController.instance.start(1)
                tryCompare(OutputController.instance.status, "running", true)
            }
            page.projectionMode = data.mode
            compare(child("startOutput").enabled, data.start, "START OUTPUT")
            compare(child("stopOutput").enabled, data.stop, "STOP OUTPUT")
        }

        function test_start_and_stop_show_in_the_status_box() {
            const message = child("statusMessage")
            const indicator = child("statusIndicator")
            compare(message.text, "Output stopped")
            verify(!indicator.filled)
            compare(indicator.color.a, 0, "an empty ring while stopped")

            page.projectionMode = ProjectionMode.LowerThird
            clickStart()
            tryCompare(message, "text", "Output running: BibleKelvora-LOWERTHIRD (seed 77)")
            compare(FakeStarter.lastArguments, ["--bk-output=lowerthird", "--bk-seed=77"])
            verify(indicator.filled)
            verify(Qt.colorEqual(indicator.color, AppTheme.bk.green))
            verify(child("stopOutput").enabled)

            // Choosing off leaves the running output alone; only STOP ends it.
            page.projectionMode = ProjectionMode.Off
            verify(!child("startOutput").enabled)
            compare(message.text, "Output running: BibleKelvora-LOWERTHIRD (seed 77)")
            clickStop()
            tryCompare(message, "text", "Output stopped")
            verify(!indicator.filled)
            verify(!child("stopOutput").enabled)
        }

        function test_a_failed_start_shows_its_reason() {
            FakeStarter.failure = "the program is missing"
            page.projectionMode = ProjectionMode.Contestant
            clickStart()
            tryCompare(child("statusMessage"), "text", "Failed to start output: the program is missing")
            verify(!child("statusIndicator").filled)
            verify(!child("stopOutput").enabled)
        }

        function test_dropdown_reports_the_choice() {
            const chosen = []
            page.projectionModeChosen.connect(mode => chosen.push(mode))
            const dropdown = child("projectionDropdown")
            compare(dropdown.displayText, "OFF (No Output)")
            compare(dropdown.count, 3)
            dropdown.activated(2)
            compare(page.projectionMode, ProjectionMode.LowerThird)
            compare(dropdown.displayText, "Lower Third (Broadcast Layout)")
            dropdown.activated(1)
            compare(dropdown.displayText, "Contestant View (Question + Answers + Timer)")
            dropdown.activated(-1)
            compare(chosen, [ProjectionMode.LowerThird, ProjectionMode.Contestant, ProjectionMode.Off])
            verify(!child("startOutput").enabled)
        }

        function test_a_new_page_shows_the_output_still_running() {
            page.projectionMode = ProjectionMode.Contestant
            clickStart()
            tryCompare(child("statusMessage"), "text", "Output running: BibleKelvora-CONTESTANT (seed 77)")
            page.destroy()
            wait(0)
            page = createTemporaryObject(pageComponent, root)
            compare(child("statusMessage").text, "Output running: BibleKelvora-CONTESTANT (seed 77)")
            verify(child("statusIndicator").filled)
            verify(child("stopOutput").enabled)
            verify(!child("startOutput").enabled, "a new page starts on off")
        }

        function test_everyControlIsNamedToAScreenReader() {
            const missing = accessibility.unnamedControls(createTemporaryObject(pageComponent, root));
            verify(missing.length === 0, "without an accessible name and role:\n" + missing.join("\n"));
        }
    }
}
