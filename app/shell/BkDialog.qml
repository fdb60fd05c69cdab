import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import BibleKelvora

// The dialog of the theme: `surface` card with corners of 20, title in `text` (18, weight 900),
// `message` in `textMuted` (weight 500). Further content goes below the message; standard
// buttons are raised theme buttons.
Dialog {
    id: dialog

    property string message: ""

    modal: true
    anchors.centerIn: parent
    padding: 24
    topPadding: 12
    width: Math.min(parent ? parent.width - 48 : 480, 480)

    background: Item {
        BkGlow {
            anchors.fill: parent
            radius: 20
            color: "black"
            spread: 12
            strength: AppTheme.bk.isLight ? 0.12 : 0.3
            offsetY: 4
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: AppTheme.bk.surface
            // The translucent dark surface gets a faint edge so the card stays visible on black.
            border.width: AppTheme.bk.isLight ? 0 : 1
            border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.14)
        }
    }

    header: Text {
        visible: dialog.title !== ""
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        bottomPadding: 4
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.bk.text
        font.pixelSize: 18
        font.weight: Font.Black
    }

    contentItem: Column {
        spacing: 12
        Text {
            width: parent.width
            visible: dialog.message !== ""
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.bk.textMuted
            font.pixelSize: 15
            font.weight: Font.Medium
        }
    }

    footer: DialogButtonBox {
        visible: count > 0
        padding: 16
        spacing: 10
        alignment: Qt.AlignRight
        background: Item {}
        delegate: BkButton {
            fill: AppTheme.bk.primary
            labelColor: AppTheme.bk.onPrimary
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.55)
    }
}
