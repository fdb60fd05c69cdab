#pragma once
// The remote control of the host window: the door to the show, the server over it, and the
// stored settings it runs with. Off until the stored settings turn it on; the settings screen's
// SAVE makes it read them again, so a change applies without a restart. A server that cannot
// start leaves the show running and says why in its status.

#include "remote/remote_server.h"
#include "settings_model/key_value_store.h"
#include "shell/host_show_door.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace bk {

class HostRemote : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host window")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY statusChanged)
    Q_PROPERTY(QStringList remoteAddresses READ remoteAddresses NOTIFY statusChanged)

public:
    HostRemote(std::shared_ptr<KeyValueStore> preferences, OutputController *outputs,
               QObject *parent = nullptr);
    ~HostRemote() override;

    QString status() const { return _server.status(); }
    bool listening() const { return _server.listening(); }
    QStringList remoteAddresses() const { return _server.remoteAddresses(); }
    HostShowDoor &door() { return _door; }
    RemoteServer &server() { return _server; }

    // Reads the stored settings and starts, restarts or stops the server to match; false when
    // it should listen but cannot. Settings that turn it on without a token get one, stored.
    Q_INVOKABLE bool applyStored();
    // The window's stack: the screen now on top, and the game screen's logic (or null).
    Q_INVOKABLE void screenShown(const QString &name, QObject *gameLogic);

signals:
    void statusChanged();
    // See HostShowDoor::stepRequested.
    void stepRequested(bool skipInstructions);

private:
    std::shared_ptr<KeyValueStore> _preferences;
    HostShowDoor _door;
    RemoteServer _server;
};

} // namespace bk
