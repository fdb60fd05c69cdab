import QtQuick
import BibleKelvora.Controls
import BibleKelvora.Core
// The backdrop of the settings screen: a diagonal gradient whose middle stop moves with `t`
// (0 to 1) and two large faint icons that make one turn each, in opposite directions.
Item {
    id: bg
    property real t: 0

    readonly property bool light: AppTheme.bk.isLight
    readonly property color onSurface: AppTheme.bk.text
    readonly property real iconAlpha: light ? 0.06 : 0.05

    clip: true

    // A diagonal gradient: a vertical gradient turned by 45 degrees over a square that covers
    // the whole item (software rendering has no diagonal gradient of its own).
    Rectangle {
        readonly property real side: Math.sqrt(bg.width * bg.width + bg.height * bg.height)
        width: side
        height: side
        x: (bg.width - side) / 2
        y: (bg.height - side) / 2
        rotation: -45
        gradient: Gradient {
            GradientStop {
                position: 0
                color: bg.light ? Qt.rgba(AppTheme.bk.primary.r, AppTheme.bk.primary.g, AppTheme.bk.primary.b, 0.18)
                                : "#FF0A1E3A"
            }
            GradientStop {
                position: 0.5 + 0.2 * bg.t
                color: bg.light ? Qt.rgba(AppTheme.bk.gold.r, AppTheme.bk.gold.g, AppTheme.bk.gold.b, 0.14)
                                : "#FF1A3B6B"
            }
            GradientStop {
                position: 1
                color: bg.light ? AppTheme.bk.surface : "#FF2A5A9B"
            }
        }
    }
    // The light theme's translucent stops lie over the page colour.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: AppTheme.bk.bg
    }

    Icon {
        x: 50
        y: 100
        name: "settings"
        size: 80
        color: Qt.rgba(bg.onSurface.r, bg.onSurface.g, bg.onSurface.b, bg.iconAlpha)
        rotation: bg.t * 6.28 * 180 / Math.PI
    }
    Icon {
        x: bg.width - 100 - width
        y: bg.height - 200 - height
        name: "tune"
        size: 100
        color: Qt.rgba(bg.onSurface.r, bg.onSurface.g, bg.onSurface.b, bg.iconAlpha)
        rotation: -bg.t * 6.28 * 180 / Math.PI
    }
}
