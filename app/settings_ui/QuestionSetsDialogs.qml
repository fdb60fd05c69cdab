import QtQuick
import QtCore
import QtQuick.Dialogs
import BibleKelvora.SettingsUi
// The windows of the Questions tab over the settings screen (`overlay`): the import report, the
// question editor and the file dialogs for import and export. notify(message, ok) asks the
// screen for a transient message.
Item {
    id: dialogs

    required property Item overlay
    required property var sets
    signal notify(string message, bool ok)
    // The file chosen with BROWSE.
    signal fileChosen(string path)

    function closeAll() {
        importReport.close();
        editorDialog.close();
    }
    function browse() {
        importFileDialog.open();
    }
    function showReport() {
        importReport.open();
    }
    function edit(name) {
        if (questionEditor.open(name)) {
            editorDialog.message = "";
            editorDialog.open();
        } else {
            dialogs.notify(questionEditor.lastMessage(), false);
        }
    }

    QuestionEditor {
        id: questionEditor
    }
    ImportReportDialog {
        id: importReport
        objectName: "importReport"
        parent: dialogs.overlay
        report: dialogs.sets.report
        count: dialogs.sets.pendingCount
        onAnswered: confirmed => confirmed ? dialogs.sets.confirmImport() : dialogs.sets.cancelImport()
    }
    QuestionEditorDialog {
        id: editorDialog
        objectName: "questionEditor"
        parent: dialogs.overlay
        editor: questionEditor
        onExportRequested: json => {
            exportFileDialog.nameFilters = json ? [qsTr("JSON files (*.json)")] : [qsTr("CSV files (*.csv)")];
            exportFileDialog.defaultSuffix = json ? "json" : "csv";
            exportFileDialog.open();
        }
        onFinished: dialogs.sets.refresh()
    }
    FileDialog {
        id: importFileDialog
        title: qsTr("Import questions")
        currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
        nameFilters: [qsTr("Questions (*.csv *.json)"), qsTr("All files (*)")]
        onAccepted: dialogs.fileChosen(dialogs.sets.localPath(String(selectedFile)))
    }
    FileDialog {
        id: exportFileDialog
        title: qsTr("Export questions")
        currentFolder: StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
        fileMode: FileDialog.SaveFile
        onAccepted: {
            questionEditor.exportTo(String(selectedFile));
            editorDialog.message = questionEditor.lastMessage();
        }
    }
}
