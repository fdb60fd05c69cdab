/*
 * Keeps the remote control settings while they are edited and writes them on save(). The port
 * lives apart as typed text, so that an unfinished number can stand in the field; build() checks
 * it and merges it into the settings.
 */
#include "settings_ui/remote_settings_form.h"

#include "settings_ui/settings_form.h"

#include <QClipboard>
#include <QGuiApplication>

namespace bk {

RemoteSettingsForm::RemoteSettingsForm(QObject *parent)
    : RemoteSettingsForm(defaultKeyValueStore(), parent) {}

// The port text is read from _settings, which works because _settings is declared before _portText
// and so is initialized first.
RemoteSettingsForm::RemoteSettingsForm(std::shared_ptr<KeyValueStore> backend, QObject *parent)
    : QObject(parent), _store(std::move(backend)), _portText(QString::number(_settings.port)) {}

namespace {
// The port in the field, or none when it is no port.
std::optional<int> portOf(const QString &text) {
    // Text that does not parse becomes 0, which the range test below refuses.
    const qint64 port = SettingsForm::parseInt(text, 0);
    if (port < 1 || port > 65535) return std::nullopt;
    return int(port);
}
} // namespace

QString RemoteSettingsForm::portError() const {
    return portOf(_portText) ? QString() : QStringLiteral("The port must be a number from 1 to 65535.");
}

void RemoteSettingsForm::setServerEnabled(bool on) {
    _settings.enabled = on;
    emit stateChanged();
}

// Always notifies, so that a field whose typed text was filtered shows the kept text again.
void RemoteSettingsForm::setPortText(const QString &text) {
    // Five digits are enough for 65535. A larger number such as 99999 can still be typed; portOf()
    // rejects it.
    _portText = SettingsForm::digitFilter(text).left(5);
    emit stateChanged();
}

void RemoteSettingsForm::setAllowLan(bool on) {
    _settings.allowLan = on;
    emit stateChanged();
}

void RemoteSettingsForm::load() {
    _settings = _store.loadRemoteSettingsNow().withToken();
    _portText = QString::number(_settings.port);
    _error.clear();
    emit stateChanged();
}

std::optional<RemoteSettings> RemoteSettingsForm::build() const {
    const std::optional<int> port = portOf(_portText);
    if (!port) return std::nullopt;
    // Works on a copy, so asking for the settings does not alter the form.
    RemoteSettings settings = _settings;
    settings.port = *port;
    return settings.withToken();
}

bool RemoteSettingsForm::save() {
    const std::optional<RemoteSettings> settings = build();
    if (!settings) {
        _error = portError();
        return false;
    }
    try {
        _store.saveRemoteSettingsNow(*settings);
    } catch (const StoreWriteError &) {
        _error = QStringLiteral("The remote control settings could not be saved.");
        return false;
    }
    _error.clear();
    // The form takes over exactly what was written, including the port and token set by build(). A
    // failed save returns earlier and keeps the working values.
    _settings = *settings;
    emit stateChanged();
    emit saved();
    return true;
}

void RemoteSettingsForm::regenerateToken() {
    _settings.token = newRemoteToken();
    emit stateChanged();
}

void RemoteSettingsForm::copyToClipboard(const QString &text) {
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

} // namespace bk
