import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The Bible tab: testament, the chosen books (through the books dialog) and the chapter range.
Column {
    id: page

    required property var form
    property bool compact: false
    signal pickBooks()

    spacing: 16

    SettingsCard {
        width: page.width
        icon: "menu_book"
        title: qsTr("BIBLE SCOPE")
        accent: "#FFFFD24A"

        SettingRow {
            label: qsTr("Testament")
            icon: "auto_stories"
            compact: page.compact
            ThemedDropdown {
                objectName: "testamentDropdown"
                width: parent.width
                value: page.form.testament
                entries: [
                    { "key": "both", "label": qsTr("Both Testaments") },
                    { "key": "old", "label": qsTr("Old Testament") },
                    { "key": "new", "label": qsTr("New Testament") }
                ]
                onChosen: key => page.form.changeTestament(key === undefined ? "both" : key)
            }
        }
        SettingRow {
            label: qsTr("Books Selection")
            icon: "library_books"
            compact: page.compact
            BkButton {
                objectName: "booksButton"
                width: Math.min(parent.width, 320)
                text: page.form.booksLabel
                iconName: "tune"
                fill: Qt.rgba(1, 210 / 255, 74 / 255, 0.16)
                labelColor: AppTheme.bk.text
                borderColor: Qt.rgba(1, 210 / 255, 74 / 255, 0.6)
                onClicked: page.pickBooks()
            }
        }
        Row {
            width: parent.width
            spacing: 12
            LabeledInput {
                objectName: "chapterStartInput"
                width: (parent.width - 12) / 2
                label: qsTr("Chapter Start")
                icon: "arrow_upward"
                keyboard: Qt.ImhDigitsOnly
                filter: t => page.form.digitFilter(t)
                value: page.form.chapterStart
                onEdited: text => page.form.chapterStart = text
            }
            LabeledInput {
                objectName: "chapterEndInput"
                width: (parent.width - 12) / 2
                label: qsTr("Chapter End")
                icon: "arrow_downward"
                keyboard: Qt.ImhDigitsOnly
                filter: t => page.form.digitFilter(t)
                value: page.form.chapterEnd
                onEdited: text => page.form.chapterEnd = text
            }
        }
    }
    TipsCard {
        width: page.width
        text: qsTr("Tip: Save settings and restart the game to apply changes fully.")
    }
}
