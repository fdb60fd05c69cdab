import QtQuick
import BibleKelvora.Core
// One answer plate: the letter box on the left and the option text, in the colours it is given.
// A removed option (50:50) leaves an empty space of its own and reacts to nothing. While the
// plate carries a flash kind it glows in the flash colour and pulses with `flashValue` (0..1).
Item {
    id: plate
    property int index: 0
    property string letter: ""
    property string text: ""
    property color fillColor: AppTheme.bk.panel
    property color labelColor: AppTheme.bk.text
    property bool selected: false
    property bool disabled: false
    property int flashKind: FlashKind.None
    property real flashValue: 0
    property bool compact: false
    property real s: 1
    property real plateHeight: (compact ? 54 : 72) * s

    signal tapped(int index)

    readonly property real cornerRadius: (compact ? 22 : 28) * s
    readonly property bool flashing: flashKind !== FlashKind.None && !disabled
    readonly property color flashColor: AppTheme.bk.flashColor(flashKind)

    implicitHeight: disabled ? Math.min(48, plateHeight) : plateHeight

    Item {
        id: frame
        objectName: "plateFrame"
        visible: !plate.disabled
        anchors.fill: parent
        scale: plate.flashing ? 1 + 0.035 * plate.flashValue : 1
        transformOrigin: Item.Center

        SoftGlow {
            objectName: "flashGlow"
            visible: plate.flashing
            color: plate.flashColor
            strength: 0.35 + 0.35 * plate.flashValue
            spread: 1 + 1.5 * plate.flashValue
            blur: 18 + 10 * plate.flashValue
            radius: plate.cornerRadius
        }

        GlossyPlate {
            anchors.fill: parent
            radius: plate.cornerRadius
            fillColor: plate.fillColor
            borderColor: plate.selected ? AppTheme.bk.text : AppTheme.bk.accent

            Item {
                id: letterBox
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: 2
                width: (plate.compact ? 44 : 58) * plate.s
                readonly property real r: (plate.compact ? 20 : 26) * plate.s
                readonly property color tint: Qt.rgba(AppTheme.bk.bg.r, AppTheme.bk.bg.g, AppTheme.bk.bg.b,
                                                      AppTheme.bk.isLight ? 0.22 : 0.25)
                // Rounded on the left only: a rounded box whose right corners are cut off.
                Item {
                    anchors.fill: parent
                    clip: true
                    Rectangle {
                        width: parent.width + letterBox.r
                        height: parent.height
                        radius: Math.min(letterBox.r, height / 2)
                        color: letterBox.tint
                    }
                }
                Text {
                    objectName: "letterText"
                    anchors.centerIn: parent
                    text: plate.letter
                    textFormat: Text.PlainText
                    color: plate.labelColor
                    font.pixelSize: Math.max(1, (plate.compact ? 18 : 22) * plate.s)
                    font.weight: Font.Black
                }
            }

            Text {
                objectName: "optionText"
                anchors.left: letterBox.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.leftMargin: 10 * plate.s
                anchors.rightMargin: 10 * plate.s
                text: plate.text
                textFormat: Text.PlainText
                color: plate.labelColor
                font.pixelSize: Math.max(1, (plate.compact ? 13 : 16) * plate.s)
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: !plate.disabled
            Accessible.role: Accessible.Button
            Accessible.name: plate.letter + ": " + plate.text
            Accessible.onPressAction: plate.tapped(plate.index)
            cursorShape: Qt.PointingHandCursor
            onClicked: plate.tapped(plate.index)
        }
    }
}
