pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import BibleKelvora.Controls
import BibleKelvora.Core
// The Remote tab: the remote-control server on or off, its port, whether other devices on the
// network may connect, and the access token, as working values of `form` until SAVE; then what
// the running server says: its status, the phone remote's addresses and a QR code of the one a
// phone can open. `remote` is the host's server (status, listening, remoteAddresses), or null
// where there is none.
Column {
    id: page

    required property var form
    property var remote: null
    property bool compact: false

    readonly property string status: page.remote ? page.remote.status : qsTr("The remote control runs in the host window only.")
    readonly property var addresses: page.remote ? page.remote.remoteAddresses : []
    // The address a phone can open: the first one that is not this computer's own, else the first.
    readonly property string phoneAddress: {
        for (let i = 0; i < page.addresses.length; ++i) {
            const a = page.addresses[i];
            if (a.indexOf("//127.") < 0 && a.indexOf("//[::1]") < 0 && a.indexOf("//localhost") < 0)
                return a;
        }
        return page.addresses.length > 0 ? page.addresses[0] : "";
    }
    readonly property color accent: "#FFB388FF"

    spacing: 16

    SettingsCard {
        width: page.width
        icon: "settings_remote"
        title: qsTr("REMOTE CONTROL")
        accent: page.accent

        SettingRow {
            label: qsTr("Remote control server")
            icon: "power_settings_new"
            compact: page.compact
            SettingsSwitch {
                objectName: "remoteSwitch"
                checkedColor: page.accent
                checked: page.form.serverEnabled
                onToggled: page.form.serverEnabled = checked
            }
        }
        SettingRow {
            label: qsTr("Port")
            icon: "lan"
            compact: page.compact
            SettingsTextField {
                objectName: "remotePortField"
                width: Math.min(parent.width, 200)
                focusColor: page.accent
                hint: "7590"
                value: page.form.portText
                inputMethodHints: Qt.ImhDigitsOnly
                onEdited: text => page.form.portText = text
            }
        }
        Text {
            objectName: "remotePortError"
            visible: page.form.portError !== ""
            width: parent.width
            text: page.form.portError
            textFormat: Text.PlainText
            color: "#FFFF5252"
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }
        SettingRow {
            label: qsTr("Allow other devices on this network")
            icon: "wifi"
            compact: true // the label is longer than the label column
            SettingsSwitch {
                objectName: "remoteLanSwitch"
                checkedColor: page.accent
                checked: page.form.allowLan
                onToggled: page.form.allowLan = checked
            }
        }
        Text {
            objectName: "remoteLanNote"
            width: parent.width
            text: page.form.allowLan
                  ? qsTr("Every device on this network that has the token can run the show. Use it on networks you trust.")
                  : qsTr("Only programs on this computer can connect (127.0.0.1).")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
            font.italic: true
            wrapMode: Text.WordWrap
        }
    }

    SettingsCard {
        width: page.width
        icon: "key"
        title: qsTr("ACCESS TOKEN")
        accent: page.accent

        Text {
            objectName: "remoteToken"
            width: parent.width
            text: page.form.token
            textFormat: Text.PlainText
            color: AppTheme.bk.text
            font.family: "monospace"
            font.pixelSize: page.compact ? 15 : 18
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Access token")
        }
        Flow {
            width: parent.width
            spacing: 12
            BkButton {
                objectName: "remoteRegenerate"
                text: qsTr("REGENERATE")
                iconName: "autorenew"
                fill: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.18)
                labelColor: AppTheme.bk.text
                onClicked: page.form.regenerateToken()
            }
            BkButton {
                objectName: "remoteCopy"
                text: qsTr("COPY")
                iconName: "content_copy"
                fill: page.accent
                labelColor: "black"
                onClicked: page.form.copyToClipboard(page.form.token)
            }
        }
        Text {
            width: parent.width
            text: qsTr("Every request must carry this token. A new token takes effect when saved; devices holding the old one must be given the new one.")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
            font.italic: true
            wrapMode: Text.WordWrap
        }
    }

    SettingsCard {
        width: page.width
        icon: "qr_code_2"
        title: qsTr("CONNECT")
        accent: page.accent

        Row {
            width: parent.width
            spacing: 10
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                radius: 6
                color: page.remote && page.remote.listening ? "#FF69F0AE" : (page.form.serverEnabled ? "#FFFF5252" : "#FF9E9E9E")
            }
            Text {
                objectName: "remoteStatus"
                width: parent.width - 22
                text: page.status
                textFormat: Text.PlainText
                color: AppTheme.bk.text
                font.pixelSize: 15
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
        }
        Text {
            width: parent.width
            text: qsTr("Changes apply when saved.")
            color: AppTheme.bk.text
            opacity: 0.7
            font.pixelSize: 13
            font.italic: true
        }
        Flow {
            width: parent.width
            spacing: 20
            QrCode {
                id: qr
                objectName: "remoteQr"
                visible: page.phoneAddress !== ""
                width: page.compact ? 180 : 220
                height: width
                text: page.phoneAddress
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("QR code of the phone remote's address")
            }
            Column {
                width: page.compact || !qr.visible ? parent.width : parent.width - qr.width - 20
                spacing: 10
                Repeater {
                    model: page.addresses
                    Row {
                        id: addressRow
                        required property string modelData
                        width: parent.width
                        spacing: 8
                        BkButton {
                            anchors.verticalCenter: parent.verticalCenter
                            flat: true
                            text: qsTr("COPY")
                            iconName: "content_copy"
                            fill: "transparent"
                            labelColor: page.accent
                            Accessible.name: qsTr("Copy %1").arg(addressRow.modelData)
                            onClicked: page.form.copyToClipboard(addressRow.modelData)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 110
                            text: addressRow.modelData
                            textFormat: Text.PlainText
                            color: AppTheme.bk.text
                            font.family: "monospace"
                            font.pixelSize: 14
                            wrapMode: Text.WrapAnywhere
                        }
                    }
                }
                Text {
                    width: parent.width
                    visible: page.addresses.length > 0
                    text: page.phoneAddress.indexOf("//127.") >= 0
                          ? qsTr("Turn on \"Allow other devices on this network\" to open the remote on a phone.")
                          : qsTr("Scan the code with the phone's camera to open the remote.")
                    color: AppTheme.bk.text
                    opacity: 0.7
                    font.pixelSize: 13
                    font.italic: true
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
    TipsCard {
        width: page.width
        text: qsTr("Tip: After a show on a shared network, regenerate the token and save.")
    }
}
