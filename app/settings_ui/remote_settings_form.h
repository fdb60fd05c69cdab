#pragma once
// The working state of the settings screen's Remote tab: the remote-control server on or off,
// its port, whether other devices on the network may connect, and the access token. Loaded from
// the settings store, kept here until SAVE; the first load of a program without a token makes
// one, which is stored with the first save.

#include "settings_model/settings_store.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace bk {

class RemoteSettingsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool serverEnabled READ serverEnabled WRITE setServerEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString portText READ portText WRITE setPortText NOTIFY stateChanged)
    Q_PROPERTY(bool allowLan READ allowLan WRITE setAllowLan NOTIFY stateChanged)
    Q_PROPERTY(QString token READ token NOTIFY stateChanged)
    // Why the typed port cannot be saved; "" when it can.
    Q_PROPERTY(QString portError READ portError NOTIFY stateChanged)

public:
    explicit RemoteSettingsForm(QObject *parent = nullptr);
    explicit RemoteSettingsForm(std::shared_ptr<KeyValueStore> backend, QObject *parent = nullptr);

    bool serverEnabled() const { return _settings.enabled; }
    QString portText() const { return _portText; }
    bool allowLan() const { return _settings.allowLan; }
    QString token() const { return _settings.token; }
    QString portError() const;

    void setServerEnabled(bool on);
    void setPortText(const QString &text); // keeps the digits only
    void setAllowLan(bool on);

    Q_INVOKABLE void load();
    // Writes the settings; false with `error` set when the port is invalid or the store failed,
    // and then what was stored stays as it was.
    Q_INVOKABLE bool save();
    Q_INVOKABLE QString lastError() const { return _error; }
    // A new token in place of the shown one (stored with the next save; the old one works
    // until then).
    Q_INVOKABLE void regenerateToken();
    // Puts the text on the system clipboard.
    Q_INVOKABLE static void copyToClipboard(const QString &text);

    // The settings a save would write now, or none while the port is invalid.
    std::optional<RemoteSettings> build() const;

signals:
    void stateChanged();
    // The settings were written; the server should apply them.
    void saved();

private:
    SettingsStore _store;
    RemoteSettings _settings;
    QString _portText;
    QString _error;
};

} // namespace bk
