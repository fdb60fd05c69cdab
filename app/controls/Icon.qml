import QtQuick
import BibleKelvora.Core
// One icon of the "Material Icons" font, drawn as text: `name` is the icon's ligature name
// ("play_arrow") or its code point ("\ue037").
Text {
    id: icon
    property string name
    property real size: 24

    width: size
    height: size
    text: name
    textFormat: Text.PlainText
    color: AppTheme.bk.text
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
