pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import BibleKelvora.Controls
import BibleKelvora.Privacy
// The privacy policy: a title bar with a back button, a header card, seven sections, the contact
// card with two copy buttons, and the date it is viewed. Fixed colours, whatever the theme.
Rectangle {
    id: page
    property var screens
    property string screenName

    readonly property color gold: "#FFD24A"
    readonly property color cyan: "#00E5FF"
    readonly property bool compact: Math.min(width, height) < 600
    readonly property real margin: compact ? 14 : 22
    // Recomputed whenever the screen is shown again.
    property string today: PrivacyPolicy.todayString()
    property bool shown: true

    readonly property var sections: [
        { "title": qsTr("Overview"),
          "text": qsTr("Bible Kelvora (\"the app\") is a quiz game designed to test Bible knowledge. We respect your privacy and keep data collection minimal.") },
        { "title": qsTr("Information We Collect"),
          "text": qsTr("We do not require account registration. The app may store game settings locally on your device (for example: timer settings, question mode, currency, and Bible scope). This data stays on your device.") },
        { "title": qsTr("Audio, Files, and Local Storage"),
          "text": qsTr("The app uses local storage (device storage) to save your preferences. This helps the app remember your settings between sessions.") },
        { "title": qsTr("Internet / Network Use"),
          "text": qsTr("The app may use network access for optional features and platform services such as updates, crash reporting, or store services depending on your build configuration. We do not sell personal data.") },
        { "title": qsTr("Crash Reports (If Enabled)"),
          "text": qsTr("If crash reporting is enabled in your build, the app may send non-personal diagnostic information (such as device model, OS version, and crash logs) to help improve stability. This information is used only for debugging and performance improvements.") },
        { "title": qsTr("Children\u2019s Privacy"),
          "text": qsTr("This app is designed for general audiences. We do not knowingly collect personal information from children.") },
        { "title": qsTr("Changes to This Policy"),
          "text": qsTr("We may update this Privacy Policy from time to time. If we make changes, we will update the policy on our website.") }
    ]

    // Puts the value on the clipboard, then, while the screen is still shown, says so for 2 s.
    function copyText(value, message) {
        PrivacyPolicy.copyToClipboard(value);
        if (page.shown)
            messageBar.show(message, 2000);
    }

    color: "black"
    Component.onDestruction: {
        page.shown = false;
        messageBar.close();
    }
    StackView.onActivating: page.today = PrivacyPolicy.todayString()
    onVisibleChanged: if (visible) page.today = PrivacyPolicy.todayString()

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: page.width; y2: page.height
                GradientStop { position: 0.0; color: "#050B18" }
                GradientStop { position: 0.5; color: "#020614" }
                GradientStop { position: 1.0; color: "#0A2E6B" }
            }
            PathLine { x: page.width; y: 0 }
            PathLine { x: page.width; y: page.height }
            PathLine { x: 0; y: page.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // The title bar.
    Rectangle {
        id: titleBar
        objectName: "titleBar"
        width: parent.width
        height: 56
        color: "black"
        z: 1
        ToolButton {
            id: backButton
            objectName: "backButton"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            contentItem: Icon { name: "arrow_back"; size: 24; color: "white" }
            background: Rectangle {
                radius: 24
                color: "white"
                opacity: backButton.down ? 0.2 : backButton.hovered ? 0.1 : 0
            }
            onClicked: if (page.screens) page.screens.close(page)
        }
        Text {
            anchors.left: backButton.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Privacy Policy")
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Medium
        }
    }

    Flickable {
        id: scroller
        objectName: "policyScroller"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * page.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            objectName: "policyColumn"
            width: Math.min(980, scroller.width - 2 * page.margin)
            x: (scroller.width - width) / 2
            y: page.margin
            spacing: 14

            PolicyPanel {
                objectName: "headerCard"
                width: parent.width
                borderColor: Qt.rgba(0, 229 / 255, 1, 0.6)
                Column {
                    width: parent.width
                    spacing: 6
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Bible Kelvora")
                        color: page.gold
                        font.pixelSize: page.compact ? 26 : 30
                        font.weight: Font.Black
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Privacy Policy")
                        color: Qt.rgba(1, 1, 1, 0.8)
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                }
            }

            Repeater {
                model: page.sections
                PolicyPanel {
                    id: section
                    objectName: "section" + index
                    required property var modelData
                    required property int index
                    width: column.width
                    Column {
                        width: parent.width
                        spacing: 8
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: section.modelData.title
                            textFormat: Text.PlainText
                            color: page.cyan
                            font.pixelSize: 18
                            font.weight: Font.ExtraBold
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: section.modelData.text
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.78)
                            font.pixelSize: 15
                            lineHeight: 1.35
                        }
                    }
                }
            }

            PolicyPanel {
                id: contactCard
                objectName: "contactCard"
                width: parent.width
                borderColor: Qt.rgba(1, 210 / 255, 74 / 255, 0.45)
                Column {
                    width: parent.width
                    spacing: 10
                    Text {
                        text: qsTr("Contact")
                        color: page.gold
                        font.pixelSize: 18
                        font.weight: Font.Black
                    }
                    PolicyRowLine { objectName: "emailRow"; width: parent.width; label: qsTr("Support Email"); value: PrivacyPolicy.supportEmail }
                    PolicyRowLine { objectName: "websiteRow"; width: parent.width; label: qsTr("Website"); value: PrivacyPolicy.websiteDomain }
                    PolicyRowLine { objectName: "urlRow"; width: parent.width; label: qsTr("Hosted Policy URL"); value: PrivacyPolicy.policyUrl }

                    Item { width: 1; height: 4 }

                    // Side by side when they fit, else one above the other.
                    Grid {
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: copyEmail.implicitWidth + copyLink.implicitWidth + columnSpacing <= parent.width ? 2 : 1
                        columnSpacing: 12
                        rowSpacing: 10
                        horizontalItemAlignment: Grid.AlignHCenter
                        BkButton {
                            id: copyEmail
                            objectName: "copyEmailButton"
                            text: qsTr("Copy Email")
                            iconName: "content_copy"
                            fill: page.cyan
                            labelColor: "black"
                            onClicked: page.copyText(PrivacyPolicy.supportEmail, qsTr("Email copied"))
                        }
                        BkButton {
                            id: copyLink
                            objectName: "copyLinkButton"
                            text: qsTr("Copy Policy Link")
                            iconName: "link"
                            fill: "transparent"
                            labelColor: page.gold
                            borderColor: page.gold
                            borderWidth: 1.5
                            onClicked: page.copyText(PrivacyPolicy.policyUrl, qsTr("Policy URL copied"))
                        }
                    }
                }
            }

            Text {
                objectName: "lastUpdated"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Last updated: %1").arg(page.today)
                color: Qt.rgba(1, 1, 1, 0.55)
                font.pixelSize: 12
            }
        }
    }

    BkMessageBar {
        id: messageBar
        objectName: "messageBar"
    }
}
