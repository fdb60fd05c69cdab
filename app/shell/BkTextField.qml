import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora

// The text input of the theme: filled (black at 30 % in the dark theme, `surface` in the light
// one), corners of 12 without an outline, a 2-pixel `primary` outline while focused, and a
// `label` in `textMuted` that floats to the top once the field is focused or holds text. The
// `hint` (textMuted at 75 %) shows in an empty field whose label has floated.
TextField {
    id: control

    property string label: ""
    property string hint: ""
    readonly property bool labelFloats: activeFocus || text.length > 0 || preeditText.length > 0
    readonly property color fillColor: AppTheme.bk.isLight ? AppTheme.bk.surface : Qt.rgba(0, 0, 0, 0.3)

    implicitWidth: 280
    leftPadding: 14
    rightPadding: 14
    topPadding: label !== "" ? 26 : 14
    bottomPadding: label !== "" ? 10 : 14
    font.pixelSize: 16
    color: AppTheme.bk.text
    selectionColor: AppTheme.bk.primary
    selectedTextColor: AppTheme.bk.onPrimary
    placeholderText: label === "" || labelFloats ? hint : ""
    placeholderTextColor: Qt.rgba(AppTheme.bk.textMuted.r, AppTheme.bk.textMuted.g, AppTheme.bk.textMuted.b,
                                  AppTheme.bk.textMuted.a * 0.75)

    background: Rectangle {
        implicitHeight: control.label !== "" ? 56 : 48
        radius: 12
        color: control.fillColor
        border.width: control.activeFocus ? 2 : 0
        border.color: AppTheme.bk.primary
    }

    Text {
        id: floatingLabel
        visible: control.label !== ""
        x: control.leftPadding
        y: control.labelFloats ? 7 : (control.height - height) / 2
        text: control.label
        textFormat: Text.PlainText
        color: AppTheme.bk.textMuted
        font.family: control.font.family
        font.pixelSize: control.labelFloats ? 12 : 16
        elide: Text.ElideRight
        width: control.width - control.leftPadding - control.rightPadding

        Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        Behavior on font.pixelSize { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
}
