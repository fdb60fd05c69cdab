import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
import BibleKelvora.SettingsUi
// The Currency tab: a built-in currency or a typed code and symbol, and whether the symbol goes
// before the amount. The dropdown follows the typed code; the preview follows both fields.
Column {
    id: page

    required property var form
    property bool compact: false
    // The selected dropdown entry: a listed code or the custom key.
    property string selectedKey: CurrencyCatalog.customKey
    readonly property string code: form.currencyCode
    readonly property color green: "#FF18B84A"

    function syncSelectedFromControllers() {
        const key = CurrencyCatalog.keyForCode(page.form.currencyCode);
        if (key !== page.selectedKey)
            page.selectedKey = key;
    }
    function applyCurrency(item) {
        page.form.currencyCode = item.code;
        page.form.currencySymbol = item.symbol;
        codeInput.field.cursorPosition = codeInput.field.text.length;
        symbolInput.field.cursorPosition = symbolInput.field.text.length;
        page.selectedKey = item.code;
    }

    onCodeChanged: syncSelectedFromControllers()
    Component.onCompleted: syncSelectedFromControllers()

    spacing: 16

    Text {
        width: page.width
        wrapMode: Text.Wrap
        text: qsTr("Choose a currency (or customize). This affects prize ladder formatting and UI values everywhere.")
        color: AppTheme.bk.text
        opacity: 0.8
        font.pixelSize: 14
    }

    SettingsCard {
        width: page.width
        icon: "monetization_on"
        title: qsTr("CURRENCY")
        accent: page.green

        SettingRow {
            label: qsTr("Select Currency")
            icon: "public"
            compact: page.compact
            ThemedDropdown {
                objectName: "currencyDropdown"
                width: parent.width
                value: page.selectedKey
                entries: CurrencyCatalog.entries
                onChosen: key => {
                    if (key === undefined)
                        return;
                    if (key === CurrencyCatalog.customKey) {
                        page.selectedKey = key;
                        return;
                    }
                    const item = CurrencyCatalog.itemForKey(key);
                    if (item.code !== undefined)
                        page.applyCurrency(item);
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            LabeledInput {
                id: codeInput
                objectName: "codeInput"
                width: parent.width - 120 - parent.spacing
                label: qsTr("Currency Code")
                icon: "code"
                hint: qsTr("USD")
                value: page.form.currencyCode
                onEdited: text => page.form.currencyCode = text
            }
            LabeledInput {
                id: symbolInput
                objectName: "symbolInput"
                width: 120
                label: qsTr("Symbol")
                icon: "currency_exchange"
                hint: qsTr("$")
                value: page.form.currencySymbol
                onEdited: text => page.form.currencySymbol = text
            }
        }
        SettingRow {
            label: qsTr("Symbol Position")
            icon: "format_textdirection_l_to_r"
            compact: page.compact
            SettingsSwitch {
                objectName: "symbolSwitch"
                checkedColor: page.green
                checked: page.form.symbolPrefix
                onToggled: page.form.symbolPrefix = checked
            }
        }
    }

    Text {
        objectName: "currencyPreview"
        width: page.width
        text: CurrencyCatalog.previewText(page.form.currencySymbol, page.form.symbolPrefix)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.bk.text
        opacity: 0.8
        font.pixelSize: 13
        font.italic: true
    }

    Rectangle {
        width: page.width
        height: infoText.implicitHeight + 24
        radius: 12
        color: Qt.rgba(24 / 255, 184 / 255, 74 / 255, 0.08)
        border.width: 1
        border.color: Qt.rgba(24 / 255, 184 / 255, 74 / 255, 0.3)
        Icon { id: infoIcon; x: 12; y: 12; name: "info"; size: 20; color: page.green }
        Text {
            id: infoText
            x: 42
            y: 12
            width: parent.width - 54
            wrapMode: Text.Wrap
            text: qsTr("If you type a custom code/symbol, the dropdown switches to \u201cCustom (Manual)\u201d.")
            color: AppTheme.bk.text
            opacity: 0.8
            font.pixelSize: 14
        }
    }

    TipsCard {
        width: page.width
        text: qsTr("Tip: Use \u201c\u20A6\u201d for Nigeria, \u201c$\u201d for Dollar, \u201c\u00A3\u201d for Pounds.")
    }
}
