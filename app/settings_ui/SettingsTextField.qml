import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Core
// A filled single-line input of the settings pages. `value` is shown (and followed when it
// changes elsewhere); what the host types or pastes is passed through `filter` (characters it
// drops never appear) and reported with edited(text).
TextField {
    id: field
    // Named by its hint unless the label above it names it.
    Accessible.role: Accessible.EditableText
    Accessible.name: hint

    property string value: ""
    property var filter: null
    property color focusColor: "#FF00E5FF"
    property string hint: ""
    property string prefixText: ""
    property string suffixText: ""
    signal edited(string text)

    readonly property real prefixWidth: prefixText !== "" ? prefixLabel.implicitWidth : 0
    readonly property real suffixWidth: suffixText !== "" ? suffixLabel.implicitWidth : 0

    implicitWidth: 200
    implicitHeight: 48
    leftPadding: 14 + prefixWidth
    rightPadding: 14 + suffixWidth
    font.pixelSize: 16
    color: AppTheme.bk.text
    selectionColor: AppTheme.bk.primary
    selectedTextColor: AppTheme.bk.onPrimary
    placeholderText: hint
    placeholderTextColor: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.35)
    selectByMouse: enabled
    readOnly: !enabled
    activeFocusOnPress: enabled
    activeFocusOnTab: enabled

    Component.onCompleted: text = value
    onValueChanged: if (text !== value) text = value
    onTextEdited: {
        if (filter) {
            const kept = filter(text);
            if (kept !== text) {
                const cursor = Math.max(0, cursorPosition - (text.length - kept.length));
                text = kept;
                cursorPosition = Math.min(cursor, kept.length);
            }
        }
        field.edited(text);
    }

    background: Rectangle {
        radius: 12
        color: AppTheme.bk.isLight ? AppTheme.bk.surface : Qt.rgba(0, 0, 0, 0.3)
        border.width: field.activeFocus ? 2 : (AppTheme.bk.isLight ? 1 : 0)
        border.color: field.activeFocus ? field.focusColor : Qt.rgba(0, 0, 0, 0.12)
    }

    Text {
        id: prefixLabel
        visible: field.prefixText !== ""
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        text: field.prefixText
        textFormat: Text.PlainText
        color: AppTheme.bk.textMuted
        font: field.font
    }
    Text {
        id: suffixLabel
        visible: field.suffixText !== ""
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: field.suffixText
        textFormat: Text.PlainText
        color: AppTheme.bk.textMuted
        font: field.font
    }
}
