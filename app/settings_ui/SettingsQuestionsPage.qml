pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The Questions tab: the sources in play (the packaged bank and the host's own sets) and the
// import of a CSV or JSON file into a set. The switches are saved with the other settings;
// an import is written when the host confirms its report.
Column {
    id: page

    required property var sets
    property bool compact: false
    signal browse()
    signal editSet(string name)
    signal importRequested(string file, string setName)

    property alias fileText: fileInput.value
    property alias setNameText: nameInput.value
    readonly property string nameProblem: nameInput.value === "" ? "" : sets.nameProblem(nameInput.value)

    spacing: 16

    SettingsCard {
        width: page.width
        icon: "quiz"
        title: qsTr("QUESTION SETS IN PLAY")
        accent: "#FF00E5FF"

        Repeater {
            model: page.sets.sources
            QuestionSourceRow {
                required property var modelData
                width: parent.width
                source: modelData
                onToggled: on => page.sets.setChosen(modelData.name, on)
                onEdit: page.editSet(modelData.name)
            }
        }
    }
    SettingsCard {
        width: page.width
        icon: "upload_file"
        title: qsTr("IMPORT QUESTIONS")
        accent: "#FF69F0AE"

        Row {
            width: parent.width
            spacing: 12
            LabeledInput {
                id: fileInput
                objectName: "importFileInput"
                width: parent.width - browseButton.width - 12
                label: qsTr("File (CSV or JSON)")
                icon: "description"
                hint: qsTr("sermon.csv")
                onEdited: text => value = text
            }
            BkButton {
                id: browseButton
                objectName: "importBrowse"
                anchors.bottom: parent.bottom
                text: qsTr("BROWSE")
                iconName: "folder_open"
                fill: Qt.rgba(105 / 255, 240 / 255, 174 / 255, 0.16)
                labelColor: AppTheme.bk.text
                onClicked: page.browse()
            }
        }
        LabeledInput {
            id: nameInput
            objectName: "importSetNameInput"
            width: parent.width
            label: qsTr("Set name (a new set, or one to add to)")
            icon: "label"
            hint: qsTr("Sermon")
            onEdited: text => value = text
        }
        Text {
            width: parent.width
            visible: page.nameProblem !== ""
            text: page.nameProblem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#FFFF8A80"
            font.pixelSize: 13
        }
        Row {
            spacing: 12
            BkButton {
                objectName: "importButton"
                text: page.sets.importing ? qsTr("READING...") : qsTr("IMPORT")
                iconName: "file_download"
                enabled: !page.sets.importing && fileInput.value.trim() !== "" && nameInput.value.trim() !== ""
                         && page.nameProblem === ""
                fill: "#FF69F0AE"
                labelColor: "black"
                onClicked: page.importRequested(fileInput.value, nameInput.value)
            }
            ProgressRing {
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                visible: page.sets.importing
                color: "#FF69F0AE"
            }
        }
    }
    TipsCard {
        width: page.width
        text: qsTr("Tip: Switch on the sets to play and save settings. Imports and edits are written to the set at once; a game draws from all sets in play.")
    }
}
