pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// A dropdown of `entries` ({key, label}) showing the entry whose key equals `value` (none when
// no key does); choosing an entry emits chosen(key).
ComboBox {
    id: box
    Accessible.role: Accessible.ComboBox

    property var value
    property var entries: []
    signal chosen(var key)

    function keyIndex(v) {
        for (let i = 0; i < entries.length; ++i)
            if (entries[i].key === v)
                return i;
        return -1;
    }

    model: entries
    textRole: "label"
    valueRole: "key"
    currentIndex: keyIndex(value)
    implicitHeight: 48
    font.pixelSize: 15
    font.weight: Font.DemiBold

    onActivated: index => {
        const key = index >= 0 && index < entries.length ? entries[index].key : undefined;
        box.chosen(key);
        // The shown entry follows `value`, whatever the receiver made of the choice.
        currentIndex = Qt.binding(() => keyIndex(value));
    }

    contentItem: Text {
        leftPadding: 14
        rightPadding: box.indicator.width + 8
        verticalAlignment: Text.AlignVCenter
        text: box.currentIndex >= 0 ? box.displayText : ""
        textFormat: Text.PlainText
        font: box.font
        color: AppTheme.bk.text
        elide: Text.ElideRight
    }
    indicator: Icon {
        x: box.width - width - 10
        y: (box.height - height) / 2
        name: "arrow_drop_down"
        size: 26
        color: AppTheme.bk.text
        opacity: 0.75
    }
    background: Rectangle {
        radius: 12
        color: AppTheme.bk.isLight ? AppTheme.bk.surface : Qt.rgba(0, 0, 0, 0.3)
        border.width: box.activeFocus || box.popup.visible ? 2 : (AppTheme.bk.isLight ? 1 : 0)
        border.color: box.activeFocus || box.popup.visible ? "#FF00E5FF" : Qt.rgba(0, 0, 0, 0.12)
        opacity: box.enabled ? 1 : 0.6
    }
    delegate: ItemDelegate {
        id: option
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : box.width
        highlighted: box.highlightedIndex === index
        Accessible.role: Accessible.ListItem
        Accessible.name: modelData.label
        contentItem: Text {
            text: option.modelData.label
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.pixelSize: 15
            font.weight: option.index === box.currentIndex ? Font.Bold : Font.DemiBold
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: option.highlighted ? Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.18)
                                      : "transparent"
        }
    }
    popup: Popup {
        y: box.height + 4
        width: box.width
        implicitHeight: Math.min(contentItem.implicitHeight + 12, 360)
        padding: 6
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            radius: 12
            // An opaque menu: the dark surface is translucent, so it sits on the dark panel.
            color: AppTheme.bk.isLight ? AppTheme.bk.surface : "#FF0B1A33"
            border.width: 1
            border.color: Qt.rgba(AppTheme.bk.text.r, AppTheme.bk.text.g, AppTheme.bk.text.b, 0.14)
        }
    }
}
