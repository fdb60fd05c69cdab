#pragma once
// The listening socket under the remote-control server's HTTP server. Each connection gets a
// guard that sees the client's bytes before the HTTP server does and ends the connection with a
// status of its own when the client sends too much (a head or body over the limit), sends
// nothing for too long, stops reading what it is sent, or asks for a WebSocket the server
// refuses. Beyond the connection limit a new connection is closed at once.

#include "remote/remote_api.h"
#include "remote/request_framing.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

class QTimer;

namespace bk {

class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    // Decides on a WebSocket upgrade from its head and the peer's address; a reply refuses it.
    using UpgradeCheck = std::function<std::optional<ApiReply>(const RequestHead &, const QString &peer)>;
    // Told of every connection the guard ends (status, method and path of the request, peer).
    using RefusalLog = std::function<void(const ApiReply &, const QByteArray &method,
                                          const QByteArray &target, const QString &peer)>;

    GuardedTcpServer(UpgradeCheck upgradeCheck, RefusalLog log, QObject *parent = nullptr);
    int openConnections();
    // How long a connection may take to finish a request (RemoteLimits::kIdleMs unless changed).
    void setIdleMs(int ms) { _idleMs = ms; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    void guard(QTcpSocket *socket);

    UpgradeCheck _upgradeCheck;
    RefusalLog _log;
    QList<QPointer<QTcpSocket>> _sockets;
    int _idleMs = RemoteLimits::kIdleMs;
};

// A peer's address as the log and the rate limit name it: IPv4 addresses in their own form.
QString peerName(const QHostAddress &address);

// Writes a whole HTTP response on the socket and closes the connection once it is sent.
void refuseConnection(QTcpSocket *socket, const ApiReply &reply);

} // namespace bk
