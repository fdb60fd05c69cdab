import QtQuick
import QtTest
import BibleKelvora.Controls
import BibleKelvora.Core
// The themed button's colours and the message bar in both themes, and the icon font drawing each
// icon the views use as one glyph.
Item {
    id: root
    width: 800
    height: 600

    BkButton { id: button; text: "OK" }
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

        function test_colours_data() {
            return [ { tag: "dark", dark: true }, { tag: "light", dark: false } ];
        }
        function test_colours(data) {
            setDark(data.dark);
            verify(Qt.colorEqual(button.fill, AppTheme.bk.primary));
            verify(Qt.colorEqual(button.labelColor, AppTheme.bk.onPrimary));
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
