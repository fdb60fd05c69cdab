import QtQuick
import QtQuick.Controls.Basic
// A tab's page in a vertical scroll area that can always be dragged, 12 pixels above the page
// and 48 below it. Each tab keeps its own scroll position while the screen is open.
Flickable {
    id: body

    property string tabKey: ""
    default property alias page: holder.data

    contentWidth: width
    contentHeight: holder.childrenRect.height + 12 + 48
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}

    Item {
        id: holder
        x: Math.max(16, (body.width - 1100) / 2)
        y: 12
        width: body.width - 2 * x
        height: childrenRect.height
        // The page takes the width of the holder.
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].width = Qt.binding(() => holder.width);
        }
    }
}
