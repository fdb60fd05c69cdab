#include "remote/guarded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace bk {

namespace {
const char *reasonPhrase(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

const char *framingReason(int status) {
    switch (status) {
    case 411:
        return "length-required";
    case 413:
        return "body-too-large";
    case 431:
        return "head-too-large";
    default:
        return "bad-request";
    }
}
} // namespace

QString peerName(const QHostAddress &address) {
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4); // "::ffff:192.168.1.5" is 192.168.1.5
    return v4 ? QHostAddress(ip).toString() : address.toString();
}

void refuseConnection(QTcpSocket *socket, const ApiReply &reply) {
    // Nothing more of this connection reaches the HTTP server.
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) +
                     "\r\nContent-Type: " + reply.contentType +
                     "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                     "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

GuardedTcpServer::GuardedTcpServer(UpgradeCheck upgradeCheck, RefusalLog log, QObject *parent)
    : QTcpServer(parent), _upgradeCheck(std::move(upgradeCheck)), _log(std::move(log)) {}

int GuardedTcpServer::openConnections() {
    // The HTTP server disconnects every signal of a socket it hands to the WebSocket server, so
    // the sockets are counted by looking at them, not by their signals.
    _sockets.removeIf([](const QPointer<QTcpSocket> &s) {
        return s.isNull() || s->state() == QAbstractSocket::UnconnectedState;
    });
    return int(_sockets.size());
}

void GuardedTcpServer::incomingConnection(qintptr handle) {
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    if (openConnections() >= RemoteLimits::kMaxConnections) {
        _log(errorReply(503, "too-many-connections"), {}, {}, peerName(socket->peerAddress()));
        socket->abort();
        socket->deleteLater();
        return;
    }
    _sockets << socket;
    guard(socket);
    addPendingConnection(socket);
}

void GuardedTcpServer::guard(QTcpSocket *socket) {
    auto framing = std::make_shared<RequestFraming>();
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(_idleMs);
    const QString peer = peerName(socket->peerAddress());
    // A connection must finish a request within the idle time of the last one (or of its start):
    // a half-open connection, a client that trickles its head byte by byte and one that sends
    // nothing are let go, and so is one that does not read its answers.
    connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QTcpSocket::bytesWritten, socket, [framing, idle] {
        if (!framing->upgraded()) idle->start();
    });
    idle->start();
    // Connected before the HTTP server's own reader, so it runs first on the same bytes.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, framing, idle, peer] {
        if (socket->bytesToWrite() > RemoteLimits::kMaxUnsentBytes) {
            socket->abort();
            return;
        }
        const RequestFraming::Step step = framing->feed(socket->peek(socket->bytesAvailable()));
        if (!step.heads.isEmpty()) idle->start();
        const RequestHead *last = step.heads.isEmpty() ? nullptr : &step.heads.back();
        if (step.refusal) {
            const ApiReply reply = errorReply(step.refusal, framingReason(step.refusal));
            _log(reply, step.refused.method, step.refused.target, peer);
            refuseConnection(socket, reply);
            return;
        }
        if (last && last->isWebSocketUpgrade()) {
            if (auto refused = _upgradeCheck(*last, peer)) {
                _log(*refused, last->method, last->target, peer);
                refuseConnection(socket, *refused);
                return;
            }
            idle->stop(); // the WebSocket server looks after the connection from now on
        }
    });
}

} // namespace bk
