pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// Ticks the Bible books that questions may come from. `books` are offered in their order;
// `picked` starts as a copy of `initialSelection` and may hold names that are not offered (they
// are counted and returned, not shown). applied(selection) on APPLY; dismissed() on CANCEL and
// on the close button. A tap outside does not close it.
Popup {
    id: dialog

    property var books: []
    property var initialSelection: []
    property string title: qsTr("Bible Books")
    // The window it is shown in.
    property real windowWidth: parent ? parent.width : 800
    property real windowHeight: parent ? parent.height : 600
    property var picked: []

    readonly property int columns: width < 420 ? 2 : (width < 760 ? 3 : 4)
    readonly property color gold: "#FFFFD24A"

    signal applied(var selection)
    signal dismissed()

    function toggle(name) {
        const i = picked.indexOf(name);
        const next = picked.slice();
        if (i >= 0)
            next.splice(i, 1);
        else
            next.push(name);
        picked = next;
    }

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.max(320, Math.min(820, windowWidth - 24))
    height: Math.max(380, Math.min(720, windowHeight - 24))
    padding: 20
    transformOrigin: Item.Center

    onAboutToShow: picked = Array.from(initialSelection || [])
    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 450; easing.type: Easing.OutBack }
    }

    background: Rectangle {
        radius: 20
        color: AppTheme.bk.isLight ? "white" : "#FF0B1A33"
        border.width: 1
        border.color: Qt.rgba(1, 210 / 255, 74 / 255, 0.35)
    }

    // Named parts inside the content make Qt build it at once rather than deferred, as wanted.
    contentItem: Item { // qmllint disable deferred-property-id
        id: body

        Row {
            id: heading
            width: body.width
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "menu_book"; size: 26; color: dialog.gold }
            Text {
                objectName: "booksTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: heading.width - 26 - 40 - 2 * heading.spacing
                text: dialog.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.bk.text
                font.pixelSize: 20
                font.weight: Font.Black
            }
            ToolButton {
                id: closeButton
                objectName: "booksClose"
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close")
                width: 40
                height: 40
                contentItem: Icon { name: "close"; size: 22; color: AppTheme.bk.text }
                background: Rectangle { radius: 20; color: AppTheme.bk.text; opacity: closeButton.down ? 0.16 : 0.06 }
                onClicked: { dialog.close(); dialog.dismissed(); }
            }
        }
        Text {
            id: countText
            objectName: "booksCount"
            anchors.top: heading.bottom
            anchors.topMargin: 8
            width: body.width
            wrapMode: Text.Wrap
            text: qsTr("Select books to include in your quiz (%1 selected)").arg(dialog.picked.length)
            color: AppTheme.bk.text
            opacity: 0.75
            font.pixelSize: 14
        }

        GridView {
            id: grid
            objectName: "booksGrid"
            anchors.top: countText.bottom
            anchors.topMargin: 12
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            width: body.width + 12
            clip: true
            readonly property real tileWidth: (body.width - 12 * (dialog.columns - 1)) / dialog.columns
            cellWidth: tileWidth + 12
            cellHeight: tileWidth / (dialog.columns === 2 ? 3 : 3.5) + 12
            model: dialog.books
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: Item {
                id: tile
                required property string modelData
                readonly property bool selected: dialog.picked.indexOf(modelData) >= 0
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    width: grid.tileWidth
                    height: grid.cellHeight - 12
                    radius: 12
                    clip: true
                    color: tile.selected ? Qt.rgba(1, 210 / 255, 74 / 255, 0.16)
                                         : Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.05)
                    border.width: tile.selected ? 1.5 : 1
                    border.color: tile.selected ? dialog.gold
                                                : Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.12)
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Behavior on border.color { ColorAnimation { duration: 200 } }
                    Rectangle {
                        width: 4
                        height: parent.height
                        color: dialog.gold
                        opacity: tile.selected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Icon {
                        id: box
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: tile.selected ? "check_box" : "check_box_outline_blank"
                        size: 22
                        color: tile.selected ? dialog.gold : AppTheme.bk.textMuted
                    }
                    Text {
                        x: box.x + box.width + 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - 8
                        text: tile.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.bk.text
                        font.pixelSize: 14
                        font.weight: tile.selected ? Font.Bold : Font.Normal
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: tile.modelData
                        Accessible.checkable: true
                        Accessible.checked: tile.selected
                        Accessible.onPressAction: dialog.toggle(tile.modelData)
                        Accessible.onToggleAction: dialog.toggle(tile.modelData)
                        onClicked: dialog.toggle(tile.modelData)
                    }
                }
            }
        }

        Grid {
            id: buttons
            readonly property bool oneRow: body.width >= 520
            anchors.bottom: parent.bottom
            width: body.width
            columns: oneRow ? 2 : 1
            columnSpacing: 10
            rowSpacing: 10
            // One row: CLEAR ALL at the start, CANCEL and APPLY at the end.
            BkButton {
                objectName: "booksClearAll"
                width: buttons.oneRow ? implicitWidth : body.width
                text: qsTr("CLEAR ALL")
                iconName: "clear_all"
                fill: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.08)
                labelColor: AppTheme.bk.text
                onClicked: dialog.picked = []
            }
            Row {
                spacing: 10
                width: buttons.oneRow ? body.width - buttons.children[0].width - buttons.columnSpacing : body.width
                layoutDirection: Qt.RightToLeft
                BkButton {
                    objectName: "booksApply"
                    width: buttons.oneRow ? implicitWidth : (body.width - 10) / 2
                    text: qsTr("APPLY")
                    iconName: "check"
                    fill: dialog.gold
                    labelColor: "black"
                    onClicked: { const s = dialog.picked.slice(); dialog.close(); dialog.applied(s); }
                }
                BkButton {
                    objectName: "booksCancel"
                    width: buttons.oneRow ? implicitWidth : (body.width - 10) / 2
                    text: qsTr("CANCEL")
                    iconName: "close"
                    fill: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.08)
                    labelColor: AppTheme.bk.text
                    onClicked: { dialog.close(); dialog.dismissed(); }
                }
            }
        }
    }
}
