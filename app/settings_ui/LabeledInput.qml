import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// A label line (icon and text) above a filled input on `value`; edited(text) reports what the
// host typed, after the optional input `filter`. Not enabled: read-only, no focus, no selection.
Column {
    id: input

    property string value: ""
    property string label: ""
    property string icon: ""
    property string hint: ""
    property int keyboard: Qt.ImhNone
    property var filter: null
    property alias field: textField
    signal edited(string text)

    spacing: 6

    Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: input.icon
            size: 16
            color: AppTheme.bk.text
            opacity: 0.75
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: input.label
            color: AppTheme.bk.text
            opacity: 0.75
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    SettingsTextField {
        id: textField
        Accessible.name: input.label
        width: input.width
        value: input.value
        hint: input.hint
        filter: input.filter
        enabled: input.enabled
        inputMethodHints: input.keyboard
        onEdited: text => input.edited(text)
    }
}
