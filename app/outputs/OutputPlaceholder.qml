import QtQuick
import BibleKelvora

// Shown in an output window until its view is in place: which output this window is.
Rectangle {
    property int mode
    color: AppTheme.bk.bg
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: AppTheme.bk.textMuted
        font.pixelSize: 22
        text: "Output window: " + BibleKelvoraApp.outputModeName + " (" + BibleKelvoraApp.ndiSourceName
              + "), session " + BibleKelvoraApp.sessionSeed.toFixed(0)
    }
}
