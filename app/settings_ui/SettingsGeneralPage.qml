import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// The General tab: questions per game, question mode, the draw by level and the countdown. It
// shows the working values of `form` and reports every change to it.
Column {
    id: page

    required property var form
    property bool compact: false
    // The entries of a dropdown: each key with its label.
    function choices(keys, label) { return keys.map(key => ({ "key": key, "label": label(key) })); }

    spacing: 16

    SettingsCard {
        width: page.width
        icon: "sports_esports"
        title: qsTr("GAME SETTINGS")
        accent: "#FF00E5FF"

        SettingRow {
            label: qsTr("Questions per game")
            icon: "format_list_numbered"
            compact: page.compact
            ThemedDropdown {
                objectName: "questionsDropdown"
                width: parent.width
                value: Number(page.form.questionsPerGame)
                entries: page.choices([5, 10, 15], n => qsTr("%1 questions").arg(n))
                onChosen: key => page.form.questionsPerGame = key === undefined ? 15 : key
            }
        }
        SettingRow {
            label: qsTr("Question mode")
            icon: "tune"
            compact: page.compact
            ThemedDropdown {
                objectName: "modeDropdown"
                width: parent.width
                value: page.form.questionMode
                entries: page.choices([QuestionMode.Auto, QuestionMode.Manual, QuestionMode.Hybrid], m => page.form.modeLabel(m))
                onChosen: key => page.form.questionMode = key === undefined ? page.form.questionMode : key
            }
        }
        SettingRow {
            label: qsTr("Harder as the ladder climbs")
            icon: "trending_up"
            compact: page.compact
            SettingsSwitch {
                objectName: "gradedDrawSwitch"
                checkedColor: "#FF00E5FF"
                checked: page.form.gradedDraw
                onToggled: page.form.gradedDraw = checked
            }
        }
        Text {
            objectName: "gradedDrawNote"
            width: parent.width
            text: page.form.gradedDraw ? qsTr("Easy questions first, the hardest at the top of the ladder.")
                                       : qsTr("Questions come in any order of difficulty.")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
            font.italic: true
            wrapMode: Text.WordWrap
        }
        SettingRow {
            label: qsTr("Timer enabled")
            icon: "timer"
            compact: page.compact
            SettingsSwitch {
                objectName: "timerSwitch"
                checkedColor: "#FF00E5FF"
                checked: page.form.timerEnabled
                onToggled: page.form.timerEnabled = checked
            }
        }
        SettingRow {
            objectName: "secondsRow"
            label: qsTr("Seconds per question")
            icon: "av_timer"
            compact: page.compact
            enabled: page.form.timerEnabled
            opacity: enabled ? 1 : 0.35
            Behavior on opacity { NumberAnimation { duration: 200 } }
            ThemedDropdown {
                objectName: "secondsDropdown"
                width: parent.width
                value: Number(page.form.secondsPerQuestion)
                entries: page.choices([10, 15, 20, 30, 45, 60, 90], n => qsTr("%1 seconds").arg(n))
                onChosen: key => page.form.secondsPerQuestion = key === undefined ? 60 : key
            }
        }
        Text {
            objectName: "timerNote"
            width: parent.width
            text: page.form.timerEnabled ? qsTr("Timer will count down for each question.") : qsTr("Timer is off.")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
            font.italic: true
        }
    }
    TipsCard {
        width: page.width
        text: qsTr("Tip: Save settings and restart to apply changes everywhere.")
    }
}
