import QtQuick
import BibleKelvora

Item { implicitHeight: 200; Text { anchors.centerIn: parent; text: "Output settings"; color: AppTheme.bk.text } }
