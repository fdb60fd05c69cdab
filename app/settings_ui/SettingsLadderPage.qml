pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The Ladder tab: one row per level of the loaded ladder with its amount and safe-haven flag,
// the currency symbol shown inside every amount field as it is typed on the Currency tab.
Column {
    id: page

    required property var form
    readonly property int rows: form.rowCount
    readonly property string symbol: form.currencySymbol.trim()
    readonly property bool symbolFirst: form.symbolPrefix
    readonly property bool oneLine: width >= 820
    readonly property color purple: "#FF9B59B6"
    readonly property color green: "#FF18B84A"

    spacing: 16

    SettingsCard {
        visible: page.rows === 0
        width: page.width
        icon: "leaderboard"
        title: qsTr("PRIZE LADDER")
        accent: page.purple
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Prize ladder data is missing (levels/controllers mismatch).")
            color: AppTheme.bk.text
            font.pixelSize: 15
        }
        Text {
            objectName: "ladderCounts"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Levels: %1, Amount fields: %2, Safe flags: %3").arg(page.form.levelNumbers.length)
                  .arg(page.form.amounts.length).arg(page.form.safeFlags.length)
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
        }
    }

    SettingsCard {
        visible: page.rows > 0
        width: page.width
        icon: "leaderboard"
        title: qsTr("PRIZE LADDER")
        accent: page.purple

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Set the prize amount for each level and mark safe havens.")
            color: AppTheme.bk.text
            opacity: 0.8
            font.pixelSize: 14
        }
        // The summary bar.
        Rectangle {
            width: parent.width
            height: 40
            radius: 12
            color: Qt.rgba(155 / 255, 89 / 255, 182 / 255, 0.12)
            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "info"; size: 18; color: page.purple }
                Text {
                    objectName: "ladderSummary"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Levels: %1  \u2022  Safe Havens: %2").arg(page.rows).arg(page.form.safeCount)
                    color: AppTheme.bk.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
        Repeater {
            model: page.rows
            delegate: Rectangle {
                id: rowItem
                required property int index
                readonly property bool safe: page.form.safeFlags[index] === true
                width: parent.width
                height: page.oneLine ? 64 : 112
                radius: 14
                color: safe ? Qt.rgba(24 / 255, 184 / 255, 74 / 255, AppTheme.bk.isLight ? 0.12 : 0.10)
                            : Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.04)
                border.width: 1
                border.color: safe ? page.green : Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.1)

                // The level pill.
                Rectangle {
                    id: pill
                    x: 10
                    y: page.oneLine ? (rowItem.height - height) / 2 : 10
                    width: pillText.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: Qt.rgba(155 / 255, 89 / 255, 182 / 255, 0.22)
                    border.width: 1
                    border.color: Qt.rgba(155 / 255, 89 / 255, 182 / 255, 0.6)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: qsTr("LEVEL %1").arg(page.form.levelNumbers[rowItem.index])
                        color: AppTheme.bk.text
                        font.pixelSize: 13
                        font.weight: Font.Black
                    }
                }
                SettingsTextField {
                    objectName: "amountField" + rowItem.index
                    x: page.oneLine ? pill.x + pill.width + 12 : 10
                    y: page.oneLine ? (rowItem.height - height) / 2 : pill.y + pill.height + 10
                    width: page.oneLine ? rowItem.width - x - toggle.width - 22 : rowItem.width - 20
                    height: page.oneLine ? 44 : 48
                    value: page.form.amounts[rowItem.index] || ""
                    hint: qsTr("Amount")
                    Accessible.name: qsTr("%1 amount").arg(pillText.text)
                    font.bold: true
                    focusColor: page.purple
                    inputMethodHints: Qt.ImhDigitsOnly
                    filter: t => page.form.amountFilter(t)
                    prefixText: page.symbol !== "" && page.symbolFirst ? page.symbol + " " : ""
                    suffixText: page.symbol !== "" && !page.symbolFirst ? " " + page.symbol : ""
                    onEdited: text => page.form.setAmount(rowItem.index, text)
                }
                SafeToggle {
                    id: toggle
                    objectName: "safeToggle" + rowItem.index
                    x: rowItem.width - width - 10
                    y: page.oneLine ? (rowItem.height - height) / 2 : pill.y + (pill.height - height) / 2
                    checked: rowItem.safe
                    showLabel: page.oneLine
                    Accessible.name: qsTr("%1 safe haven").arg(pillText.text)
                    onToggled: on => page.form.setSafe(rowItem.index, on)
                }
            }
        }
    }
    TipsCard {
        visible: page.rows > 0
        width: page.width
        text: qsTr("Tip: Keep safe havens at major milestones (e.g., Level 5 / 10).")
    }
}
