#pragma once
// The remote-control server of the host process: HTTP API v1, the WebSocket event stream and the
// phone remote page, over a ShowDoor. Off until apply() is given settings that turn it on.

#include "remote/show_door.h"
#include "settings_model/remote_settings.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace bk {

class RemoteServer : public QObject {
    Q_OBJECT
    // One line for the host: off, listening where, or why it could not start.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY statusChanged)
    // The phone remote's addresses with the token ("http://192.168.1.20:7590/remote?token=…"),
    // loopback first; empty while off.
    Q_PROPERTY(QStringList remoteAddresses READ remoteAddresses NOTIFY statusChanged)

public:
    explicit RemoteServer(ShowDoor &door, QObject *parent = nullptr);
    ~RemoteServer() override;

    // Starts, restarts or stops the server to match the settings. False when it should listen but
    // cannot (the port is in use, the address is unavailable); status() says why and the program
    // runs on without it. The same settings again leave a running server and its clients alone;
    // any change (port, network, token) closes every connection and starts anew. Settings without
    // a token get a new one here each time, so the caller stores withToken() before applying.
    // Port 0 listens on a free port (tests); port() tells which.
    bool apply(const RemoteSettings &settings);

    QString status() const;
    bool listening() const;
    QStringList remoteAddresses() const;
    quint16 port() const; // the port listened on, 0 when not listening

signals:
    void statusChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> _d;
};

} // namespace bk
