import QtQuick
import QtTest
import QtQuick.Controls.Basic
import BibleKelvora

// The themed controls' colours in both themes, and the icon font drawing each icon the views use
// as one glyph.
Item {
    id: root
    width: 800
    height: 600

    Column {
        BkSwitch { id: switchOn; checked: true; text: "on" }
        BkSwitch { id: switchOff; checked: false; text: "off" }
        BkCheckBox { id: boxOn; checked: true; text: "on" }
        BkCheckBox { id: boxOff; checked: false; text: "off" }
        BkTextField { id: field; label: "Name"; hint: "Type a name" }
        BkButton { id: button; text: "OK" }
    }

    BkDialog {
        id: dialog
        title: "Audience poll"
        message: "Ask the audience?"
        standardButtons: Dialog.Ok | Dialog.Cancel
    }
    BkMessageBar { id: messageBar }

    Component { id: iconComponent; Icon { size: 48 } }
    Component { id: plainComponent; Text { font.pixelSize: 48 } }

    TestCase {
        name: "ThemedControls"
        when: windowShown

        function setDark(dark) {
            if (AppTheme.isDark !== dark)
                AppTheme.toggle();
            tryVerify(() => AppTheme.bk.isLight === !dark && Qt.colorEqual(AppTheme.bk.bg,
                          dark ? AppTheme.darkPalette.bg : AppTheme.lightPalette.bg), 2000);
        }
        function cleanup() { setDark(true) }

        function colours(dark) {
            const p = dark ? AppTheme.darkPalette : AppTheme.lightPalette;
            return {
                "thumbOn": p.primary, "trackOn": Qt.rgba(p.primary.r, p.primary.g, p.primary.b, 0.35),
                "thumbOff": dark ? "#FF757575" : "#FFBDBDBD", "trackOff": dark ? "#3DFFFFFF" : "#42000000",
                "boxOn": p.green, "boxOff": dark ? "#3DFFFFFF" : "#42000000",
            };
        }

        function test_colours_data() {
            return [ { tag: "dark", dark: true }, { tag: "light", dark: false } ];
        }
        function test_colours(data) {
            setDark(data.dark);
            const c = colours(data.dark);
            verify(Qt.colorEqual(switchOn.thumbColor, c.thumbOn), "thumb on " + switchOn.thumbColor);
            verify(Qt.colorEqual(switchOn.trackColor, c.trackOn), "track on " + switchOn.trackColor);
            verify(Qt.colorEqual(switchOff.thumbColor, c.thumbOff), "thumb off " + switchOff.thumbColor);
            verify(Qt.colorEqual(switchOff.trackColor, c.trackOff), "track off " + switchOff.trackColor);
            verify(Qt.colorEqual(boxOn.boxColor, c.boxOn), "box on " + boxOn.boxColor);
            verify(Qt.colorEqual(boxOff.boxColor, c.boxOff), "box off " + boxOff.boxColor);
            verify(Qt.colorEqual(field.fillColor, data.dark ? Qt.rgba(0, 0, 0, 0.3) : "white"), "field " + field.fillColor);
            verify(Qt.colorEqual(button.fill, AppTheme.bk.primary));
            verify(Qt.colorEqual(button.labelColor, AppTheme.bk.onPrimary));
        }

        function test_switchAndCheckBoxFollowTheirState() {
            switchOff.toggle();
            verify(Qt.colorEqual(switchOff.thumbColor, AppTheme.bk.primary));
            switchOff.toggle();
            boxOff.toggle();
            verify(Qt.colorEqual(boxOff.boxColor, AppTheme.bk.green));
            boxOff.toggle();
        }

        function test_dialogOpensAndAnswers() {
            let accepted = 0;
            const onAccepted = () => { accepted += 1 };
            dialog.accepted.connect(onAccepted);
            dialog.open();
            tryCompare(dialog, "opened", true);
            verify(Qt.colorEqual(dialog.background.children[1].color, AppTheme.bk.surface));
            compare(dialog.background.children[1].radius, 20);
            compare(dialog.header.text, "Audience poll");
            compare(dialog.header.font.weight, Font.Black);
            const ok = dialog.standardButton(Dialog.Ok);
            verify(Qt.colorEqual(ok.fill, AppTheme.bk.primary), "the dialog's buttons are not theme buttons");
            mouseClick(ok);
            tryCompare(dialog, "visible", false);
            dialog.accepted.disconnect(onAccepted);
            compare(accepted, 1);
        }

        function test_messageBarGoesAwayByItself_data() {
            return [ { tag: "dark", dark: true }, { tag: "light", dark: false } ];
        }
        function test_messageBarGoesAwayByItself(data) {
            setDark(data.dark);
            messageBar.show("Saved.", 300);
            tryCompare(messageBar, "opened", true);
            compare(messageBar.contentItem.text, "Saved.");
            verify(Qt.colorEqual(messageBar.background.children[1].color,
                                 data.dark ? Qt.rgba(0, 0, 0, 0.85) : AppTheme.bk.surface));
            verify(messageBar.y + messageBar.height < root.height, "the bar is not above the bottom edge");
            tryCompare(messageBar, "visible", false, 2000);
        }

        function test_iconIsOneGlyph_data() {
            return ["play_arrow", "settings", "privacy_tip", "replay", "exit_to_app", "emoji_events",
                    "refresh", "close", "check", "arrow_back", "construction"].map(n => ({ tag: n, name: n }));
        }
        function test_iconIsOneGlyph(data) {
            const icon = createTemporaryObject(iconComponent, root, { "name": data.name });
            const plain = createTemporaryObject(plainComponent, root, { "text": data.name });
            verify(icon.contentWidth > 0 && icon.contentWidth <= 48 * 1.25,
                   data.name + " drawn " + icon.contentWidth + " wide: not a glyph of the icon font");
            verify(plain.contentWidth > 2 * icon.contentWidth);
        }
    }
}
