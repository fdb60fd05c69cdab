pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
import BibleKelvora.Outputs
import BibleKelvora.SettingsUi
// The settings screen: a header (back, reset, save) over seven tabs, General, Output, Bible,
// Currency, Ladder, Questions and Remote. Every edit stays in the working state of `form` (and
// `remoteForm`) until SAVE; BACK leaves without saving. `remote` is the host's remote-control
// server, shown on the Remote tab; remoteSaved() tells the window that its settings were saved. A screen opened for a request of the game finishes it when it closes, and
// the game then reloads what was saved.
Item {
    id: screen

    property var screens
    property string screenName
    property var request: null
    property int initialTab: 0
    property var remote: null
    signal remoteSaved()

    readonly property bool compact: Math.min(width, height) < 600
    readonly property var tabTitles: [qsTr("General"), qsTr("Output"), qsTr("Bible"), qsTr("Currency"), qsTr("Ladder"), qsTr("Questions"), qsTr("Remote")]
    readonly property var tabIcons: ["tune", "cast", "menu_book", "monetization_on", "leaderboard", "quiz", "settings_remote"]
    // 0 to 1 over the first second after the first load: the background's turn and, eased, the
    // opacity of the header and the tabs.
    property real intro: 0
    readonly property real introEased: intro < 0.5 ? 4 * intro * intro * intro
                                                   : 1 - Math.pow(-2 * intro + 2, 3) / 2
    property bool hasClosed: false
    // How far the header has collapsed: the current tab's scroll offset, up to its height.
    readonly property real collapse: {
        const page = tabs.currentItem;
        if (!page || form.loading)
            return 0;
        return Math.max(0, Math.min(header.height, page.contentY));
    }

    function back() {
        if (hasClosed)
            return;
        hasClosed = true;
        confirm.close();
        booksDialog.close();
        questionDialogs.closeAll();
        if (screen.request)
            screen.request.finish();
        if (screen.screens)
            screen.screens.close(screen);
    }
    function save() {
        // A port that cannot be used keeps everything unsaved and shows where it is.
        if (remoteForm.portError !== "") {
            tabs.setCurrentIndex(screen.tabTitles.length - 1);
            toast.show(remoteForm.portError, "error_outline", "#FFFF5252", 4000);
            return;
        }
        if (!questionSets.save())
            toast.show(qsTr("The question sets in play could not be saved."), "error_outline", "#FFFF5252", 4000);
        if (!remoteForm.save())
            toast.show(remoteForm.lastError(), "error_outline", "#FFFF5252", 4000);
        form.save();
    }
    function resetDefaults() {
        confirm.open();
    }
    function pickBooks() {
        booksDialog.books = form.offeredBooks;
        booksDialog.initialSelection = form.books;
        booksDialog.title = form.booksDialogTitle;
        booksDialog.open();
    }
    function showSaveConfetti() {
        saveAnimation.open();
    }

    SettingsForm {
        id: form
        onLoaded: if (screen.intro === 0 && !introRun.running) introRun.start()
        onSaveFinished: ok => {
            if (screen.hasClosed)
                return;
            if (ok) {
                screen.showSaveConfetti();
                toast.show(qsTr("Settings saved successfully!"), "check_circle", "#FF69F0AE", 2000);
            } else {
                toast.show(qsTr("Settings could not be saved."), "error_outline", "#FFFF5252", 4000);
            }
        }
        onResetFinished: ok => {
            if (screen.hasClosed)
                return;
            questionSets.load();
            if (ok)
                toast.show(qsTr("Settings reset to defaults!"), "restart_alt", "#FFFFA500", 4000);
            else
                toast.show(qsTr("Settings could not be reset."), "error_outline", "#FFFF5252", 4000);
        }
    }
    RemoteSettingsForm {
        id: remoteForm
        onSaved: screen.remoteSaved()
    }
    QuestionSetsForm {
        id: questionSets
        onImportReady: ok => {
            if (!screen.hasClosed)
                questionDialogs.showReport();
        }
        onImportDone: (ok, message) => {
            if (!screen.hasClosed)
                questionDialogs.notify(message, ok);
        }
    }
    NumberAnimation {
        id: introRun
        target: screen
        property: "intro"
        from: 0
        to: 1
        duration: 1000
    }

    Component.onCompleted: {
        tabs.setCurrentIndex(Math.max(0, Math.min(screen.tabTitles.length - 1, screen.initialTab)));
        form.load();
        remoteForm.load();
        questionSets.load();
        forceActiveFocus();
    }
    // Closed some other way (the stack replaced): the game still waits for the request.
    Component.onDestruction: {
        if (!screen.hasClosed && screen.request)
            screen.request.finish();
    }
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true;
            screen.back();
        }
    }

    AnimatedSettingsBackground {
        anchors.fill: parent
        t: screen.intro
    }

    SettingsHeader {
        id: header
        objectName: "settingsHeader"
        y: -screen.collapse
        width: parent.width
        windowWidth: screen.width
        windowHeight: screen.height
        opacity: screen.introEased
        saving: form.saving
        canReset: !form.busy
        canSave: !form.busy
        onBackRequested: screen.back()
        onResetRequested: screen.resetDefaults()
        onSaveRequested: screen.save()
    }

    TabBar {
        id: tabBar
        objectName: "settingsTabBar"
        y: header.y + header.height
        width: parent.width
        opacity: screen.introEased
        visible: !form.loading
        currentIndex: tabs.currentIndex
        background: Rectangle {
            color: AppTheme.bk.isLight ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.35)
        }
        Repeater {
            model: screen.tabTitles.length
            TabButton {
                id: tabButton
                required property int index
                objectName: "tab" + index
                Accessible.role: Accessible.PageTab
                Accessible.name: screen.tabTitles[index]
                width: implicitWidth
                leftPadding: 18
                rightPadding: 18
                onClicked: tabs.setCurrentIndex(index)
                contentItem: Row {
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: screen.tabIcons[tabButton.index]
                        size: 20
                        color: tabButton.checked ? "#FF00E5FF" : AppTheme.bk.text
                        opacity: tabButton.checked ? 1 : 0.7
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.tabTitles[tabButton.index]
                        color: tabButton.checked ? (AppTheme.bk.isLight ? AppTheme.bk.primary : "#FF00E5FF")
                                                 : AppTheme.bk.text
                        opacity: tabButton.checked ? 1 : 0.7
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                }
                background: Item {
                    implicitHeight: 48
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: "#FF00E5FF"
                        visible: tabButton.checked
                    }
                }
            }
        }
    }

    // The loading ring, in place of the tabs.
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: header.height + (parent.height - header.height - height) / 2
        visible: form.loading
        spacing: 16
        ProgressRing {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            color: "#FFFFD24A"
        }
        Text {
            text: qsTr("Loading Settings...")
            color: AppTheme.bk.text
            font.pixelSize: 16
        }
    }

    SwipeView {
        id: tabs
        objectName: "settingsTabs"
        y: tabBar.y + tabBar.height
        width: parent.width
        height: parent.height - y
        visible: !form.loading
        opacity: screen.introEased
        clip: true

        SettingsTabBody {
            tabKey: "tab-0"
            SettingsGeneralPage { form: form; compact: screen.compact }
        }
        SettingsTabBody {
            tabKey: "tab-1"
            // The form keeps the projection choice while the screen is open; it is never stored.
            OutputSettingsPage {
                projectionMode: form.projectionMode
                onProjectionModeChosen: mode => form.projectionMode = mode
            }
        }
        SettingsTabBody {
            tabKey: "tab-2"
            SettingsBiblePage {
                form: form
                compact: screen.compact
                onPickBooks: screen.pickBooks()
            }
        }
        SettingsTabBody {
            tabKey: "tab-3"
            SettingsCurrencyPage { form: form; compact: screen.compact }
        }
        SettingsTabBody {
            tabKey: "tab-4"
            SettingsLadderPage { form: form }
        }
        SettingsTabBody {
            tabKey: "tab-5"
            SettingsQuestionsPage {
                id: questionsPage
                sets: questionSets
                compact: screen.compact
                onBrowse: questionDialogs.browse()
                onImportRequested: (file, setName) => questionSets.startImport(file, setName)
                onEditSet: name => questionDialogs.edit(name)
            }
        }
        SettingsTabBody {
            tabKey: "tab-6"
            SettingsRemotePage {
                form: remoteForm
                remote: screen.remote
                compact: screen.compact
            }
        }
    }

    ConfirmationDialog {
        id: confirm
        objectName: "resetConfirmation"
        parent: screen
        windowWidth: screen.width
        title: qsTr("Reset to Defaults?")
        message: qsTr("This will restore all settings to their original values. This action cannot be undone.")
        confirmLabel: qsTr("RESET")
        accent: "#FFFFA500"
        onAnswered: confirmed => { if (confirmed) form.resetDefaults(); }
    }
    BooksDialog {
        id: booksDialog
        objectName: "booksDialog"
        parent: screen
        windowWidth: screen.width
        windowHeight: screen.height
        onApplied: selection => form.applyBooks(selection)
    }
    QuestionSetsDialogs {
        id: questionDialogs
        overlay: screen
        sets: questionSets
        onFileChosen: path => questionsPage.fileText = path
        onNotify: (message, ok) => toast.show(message, ok ? "check_circle" : "error_outline",
                                              ok ? "#FF69F0AE" : "#FFFF5252", 4000)
    }
    SaveSuccessAnimation {
        id: saveAnimation
        objectName: "saveAnimation"
        parent: screen
    }
    SettingsToast {
        id: toast
        objectName: "settingsToast"
    }
}
