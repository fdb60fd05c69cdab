/*
 * Runs the remote control's network side: it opens listening sockets, turns each HTTP request into
 * an `ApiRequest` for `RemoteApi` and writes the reply back, and keeps a list of WebSocket clients
 * that get state and tick messages. An upgrade passes `checkUpgrade()` in the guard, then the
 * events route, then `acceptClients()`, which sends the first state. Later door signals go through
 * `stateChanged()` or `broadcast()` to `send()`. `apply()` drives it all by calling `stop()`
 * before `start()`, and a non-null `http` is what counts as listening.
 */
#include "remote/remote_server.h"

#include "content/asset_source.h"
#include "remote/guarded_tcp_server.h"
#include "remote/remote_api.h"
#include "remote/state_render.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkInterface>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

namespace bk {

Q_LOGGING_CATEGORY(logRemote, "bk.remote")

namespace {
constexpr int kStateIntervalMs = 50; // at most one state message per client in this time
constexpr int kPingIntervalMs = 10'000;
constexpr int kPongTimeoutMs = 30'000; // a WebSocket client silent this long is let go
constexpr qint64 kMaxPageBytes = 1024 * 1024;
const QString kEventsPath = QStringLiteral("/api/v1/events");

// The enum's keys are mixed case, so `Get` becomes "GET"; a value that matches no single key gives
// "UNKNOWN" instead of a null string.
QByteArray methodName(QHttpServerRequest::Method method) {
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

// The path of a request target, for the log: the query (with its token) is left out.
QString pathOf(const QByteArray &target) {
    return QUrl(QString::fromLatin1(target)).path();
}

// Runs on each start, so an edited page is served only after the server starts again. A file that
// is absent, unreadable or over the size limit gives none.
std::optional<QByteArray> readRemotePage() {
    QFile file(dataFolder() + QStringLiteral("/remote/remote.html"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > kMaxPageBytes) return std::nullopt;
    return file.readAll();
}

struct EventClient {
    QWebSocket *socket = nullptr;
    qint64 unsent = 0;    // bytes sent to the socket and not yet written to the network
    qint64 lastHeard = 0; // ms of the last pong or message
};
} // namespace

// Member order matters: `api` is built from `door` and `*clock`, so both must stay declared above
// it.
struct RemoteServer::Impl {
    RemoteServer &q;
    ShowDoor &door;
    std::shared_ptr<Clock> clock = realClock();
    RemoteApi api{door, *clock};
    RemoteSettings settings;
    QString status = QStringLiteral("Off");
    quint16 boundPort = 0;
    std::unique_ptr<QHttpServer> http;
    // The list does not delete its entries: `stop()` only closes and clears them, and their
    // lifetime is tied to `http`, which is passed to each one's constructor.
    QList<GuardedTcpServer *> listeners;
    QList<EventClient> clients;
    QTimer stateTimer; // the coalescing window of state messages
    bool stateDirty = false;
    QTimer pingTimer;

    explicit Impl(RemoteServer &server, ShowDoor &d) : q(server), door(d) {
        stateTimer.setSingleShot(true);
        stateTimer.setInterval(kStateIntervalMs);
        // A change held back during the window goes out now and opens the next window. With
        // nothing held back the timer stays stopped, so the next change is sent at once.
        QObject::connect(&stateTimer, &QTimer::timeout, &q, [this] {
            if (stateDirty) sendState();
        });
        pingTimer.setInterval(kPingIntervalMs);
        QObject::connect(&pingTimer, &QTimer::timeout, &q, [this] { pingClients(); });
        // These two connections last as long as the server object, running or not.
        // `stateChanged()` returns early while not listening, and a tick then finds an empty
        // client list.
        QObject::connect(&door, &ShowDoor::stateChanged, &q, [this] { stateChanged(); });
        QObject::connect(&door, &ShowDoor::ticked, &q, [this](int s) { broadcast(tickMessage(s)); });
    }

    // `q` is still a valid `QObject` here, because members are destroyed before the base class, so
    // `stop()` can disconnect from it.
    ~Impl() {
        stop();
        http.reset();
    }

    bool listening() const { return http != nullptr; }

    // One line per request or refusal: method, path (never the query, which may hold the token),
    // status, the reason of a refusal, and the peer.
    void logReply(const ApiReply &reply, const QByteArray &method, const QString &path, const QString &peer) {
        const QString line =
            QStringLiteral("%1 %2 %3%4 from %5")
                .arg(method.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(method),
                     path.isEmpty() ? QStringLiteral("-") : path, QString::number(reply.status),
                     reply.reason.isEmpty() ? QString() : u' ' + reply.reason, peer);
        if (reply.status < 400)
            qCInfo(logRemote).noquote() << line;
        else
            qCWarning(logRemote).noquote() << line;
    }

    // Runs before the upgrade is accepted, while a refusal can still be a plain HTTP status.
    // Access is checked before the path, so a caller without the token gets the same refusal for
    // an existing and an unknown path. None lets the upgrade go on.
    std::optional<ApiReply> checkUpgrade(const RequestHead &head, const QString &peer) const {
        const QUrl url(QString::fromLatin1(head.target));
        ApiRequest request{
            head.method,
            url.path(),
            QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8(),
            head.header("authorization"),
            head.header("host"),
            0,
            peer};
        if (auto refused = api.checkAccess(request)) return refused;
        if (request.path != kEventsPath) return errorReply(404, "not-found");
        // Only clients already accepted count here. With 31 connected, two upgrades in progress
        // can both pass, which is why `acceptClients()` checks the limit again.
        if (clients.size() >= RemoteLimits::kMaxWebSocketClients) return errorReply(503, "too-many-clients");
        return std::nullopt;
    }

    // Serves every request that is not an upgrade: the missing handler sends it all paths without
    // a route, and the events route sends it plain requests. Choosing by path and method is left
    // to `api.handle()`.
    void answer(const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        const QUrl url = request.url();
        ApiRequest r{methodName(request.method()),
                     url.path(),
                     request.query().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).toUtf8(),
                     request.value("authorization"),
                     request.value("host"),
                     request.body().size(),
                     peerName(request.remoteAddress())};
        const ApiReply reply = api.handle(r);
        logReply(reply, r.method, r.path, r.client);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        responder.writeHeader("Content-Type", reply.contentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder.writeHeader("Cache-Control", "no-store");
        if (!reply.allow.isEmpty()) responder.writeHeader("Allow", reply.allow);
        responder.writeBody(reply.body);
    }

    bool start() {
        // The token and this computer's addresses are read once per start. An address the computer
        // gains later is not on the allow list until the next start.
        api.configure(settings.token.toUtf8(), HostAllowList::forThisComputer(settings.allowLan));
        api.setRemotePage(readRemotePage());
        http = std::make_unique<QHttpServer>();
        http->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            answer(request, std::move(responder));
        });
        // The HTTP server hands a WebSocket upgrade to the WebSocket server only when a route
        // takes the request and writes nothing; the guard has already checked it by then.
        http->route(kEventsPath, [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            // Returning with the responder unused is what passes the connection on to the
            // WebSocket side; writing anything here would end the upgrade.
            if (request.value("upgrade").toLower().contains("websocket")) return;
            answer(request, std::move(responder));
        });
        QObject::connect(http.get(), &QAbstractHttpServer::newWebSocketConnection, &q,
                         [this] { acceptClients(); });

        // With port 0 the first `listen()` picks a free port, say 50123, and the loop stores it in
        // `port`, so the IPv6 loopback then asks for 50123 as well instead of getting a different
        // one.
        quint16 port = quint16(settings.port); // 0 (tests): a free port, the same for every address
        QList<QHostAddress> addresses;
        // `Any` is a dual-stack address, so one listener covers IPv4 and IPv6; the two loopback
        // addresses need a listener each.
        if (settings.allowLan)
            addresses << QHostAddress(QHostAddress::Any);
        else
            addresses << QHostAddress(QHostAddress::LocalHost) << QHostAddress(QHostAddress::LocalHostIPv6);
        for (const QHostAddress &address : addresses) {
            auto *tcp = new GuardedTcpServer(
                [this](const RequestHead &head, const QString &peer) { return checkUpgrade(head, peer); },
                [this](const ApiReply &reply, const QByteArray &method, const QByteArray &target,
                       const QString &peer) { logReply(reply, method, pathOf(target), peer); },
                http.get());
            if (tcp->listen(address, port)) {
                port = tcp->serverPort();
                http->bind(tcp);
                listeners << tcp;
                continue;
            }
            // The error has to be read before the listener is deleted, as both the IPv6 exception
            // and the status text below depend on it.
            const bool inUse = tcp->serverError() == QAbstractSocket::AddressInUseError;
            const QString why = tcp->errorString();
            delete tcp;
            // The IPv6 loopback is a convenience; a computer without IPv6 listens on 127.0.0.1 alone.
            if (address == QHostAddress(QHostAddress::LocalHostIPv6) && !listeners.isEmpty() && !inUse)
                continue;
            stop();
            status = inUse ? QStringLiteral("Port %1 is in use by another program").arg(port)
                           : QStringLiteral("Could not listen on port %1: %2").arg(port).arg(why);
            qCWarning(logRemote).noquote() << "Remote control not started:" << status;
            return false;
        }
        boundPort = port;
        pingTimer.start();
        status = settings.allowLan
                     ? QStringLiteral("Listening on port %1 on every network interface").arg(port)
                     : QStringLiteral("Listening on port %1 on this computer only").arg(port);
        qCInfo(logRemote).noquote() << status;
        return true;
    }

    // Can be called in any state, including after a failed start or when nothing runs. It leaves
    // `status` alone; the caller sets the new text.
    void stop() {
        boundPort = 0;
        pingTimer.stop();
        stateTimer.stop();
        stateDirty = false;
        // The live list is emptied first and the sockets are closed from this copy, so nothing
        // that runs during `abort()` finds a client still listed.
        const auto open = clients;
        clients.clear();
        for (const EventClient &c : open) {
            // Without this, `abort()` would signal `disconnected` into `dropClient()` while the
            // server is being taken down. Deleting the socket is done here instead.
            c.socket->disconnect(&q);
            c.socket->abort();
            c.socket->deleteLater();
        }
        // Closing a listener stops new connections only; connections it already accepted, and
        // still has as children, are aborted one by one.
        for (GuardedTcpServer *tcp : std::as_const(listeners)) {
            tcp->close(); // the port is free again right away
            for (QTcpSocket *s : tcp->findChildren<QTcpSocket *>())
                s->abort();
        }
        listeners.clear();
        // Deleted from the event loop: this may run inside one of its own sockets' signals.
        if (http) {
            // `release()` makes `http` null at once, so `listening()` is false and a new server
            // can be started while the old object still waits for its deletion.
            http->disconnect(&q);
            http.release()->deleteLater();
        }
    }

    void acceptClients() {
        // Takes every waiting connection, since more than one may be pending when the signal is
        // handled.
        while (http && http->hasPendingWebSocketConnections()) {
            QWebSocket *socket = http->nextPendingWebSocketConnection().release();
            // After `release()` the socket belongs to `q`, which deletes it at the latest with the
            // server; normally `dropClient()` or `stop()` does so earlier.
            socket->setParent(&q);
            socket->setMaxAllowedIncomingFrameSize(RemoteLimits::kMaxBodyBytes);
            socket->setMaxAllowedIncomingMessageSize(RemoteLimits::kMaxBodyBytes);
            const QString peer = peerName(socket->peerAddress());
            if (clients.size() >= RemoteLimits::kMaxWebSocketClients) { // raced past the check
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                              QStringLiteral("too many clients"));
                socket->deleteLater();
                continue;
            }
            // `lastHeard` starts at the present time, so a new client has the full timeout before
            // its first pong is due.
            clients.append({socket, 0, clock->nowMs()});
            qCInfo(logRemote).noquote() << "GET" << kEventsPath << 101 << "websocket from" << peer;
            QObject::connect(socket, &QWebSocket::disconnected, &q, [this, socket] { dropClient(socket); });
            // The entry is looked up by socket each time, because entries move when the list
            // changes. The count stops at zero, so a report larger than what was counted cannot go
            // negative and give the client extra allowance.
            QObject::connect(socket, &QWebSocket::bytesWritten, &q, [this, socket](qint64 n) {
                if (EventClient *c = find(socket)) c->unsent = std::max<qint64>(0, c->unsent - n);
            });
            QObject::connect(socket, &QWebSocket::pong, &q, [this, socket] { heard(socket); });
            QObject::connect(socket, &QWebSocket::textMessageReceived, &q, [this, socket] { heard(socket); });
            // Sent outside the coalescing window, so a new client has the state at once and need
            // not wait for the next change.
            send(clients.back(), stateMessage(door.state()));
        }
    }

    // The pointer is good only until `clients` changes next, so callers look it up again after
    // anything that may drop a client. Null means the client has gone.
    EventClient *find(QWebSocket *socket) {
        for (EventClient &c : clients)
            if (c.socket == socket) return &c;
        return nullptr;
    }

    // Any text message counts as a sign of life; its content is not read.
    void heard(QWebSocket *socket) {
        if (EventClient *c = find(socket)) c->lastHeard = clock->nowMs();
    }

    // A socket no longer in the list is left alone, so it is logged and scheduled for deletion
    // only once. `deleteLater()` also keeps it valid for a caller still in the middle of
    // `abort()`.
    void dropClient(QWebSocket *socket) {
        if (!clients.removeIf([socket](const EventClient &c) { return c.socket == socket; })) return;
        qCInfo(logRemote).noquote() << "WebSocket client" << peerName(socket->peerAddress()) << "left";
        socket->deleteLater();
    }

    // A client that has not read what it was sent loses its connection instead of growing the
    // program's memory.
    void send(EventClient &c, const QByteArray &message) {
        // The limit is tested before the new message is added: a client with 900 KiB waiting still
        // gets one of 200 KiB, and the message after that finds 1100 KiB and closes it.
        if (c.unsent > RemoteLimits::kMaxUnsentBytes) {
            qCWarning(logRemote).noquote()
                << "WebSocket client" << peerName(c.socket->peerAddress()) << "does not read; closed";
            // This may run `dropClient()` before it returns, which removes the entry behind `c`,
            // so `c` must not be used afterwards.
            c.socket->abort();
            return;
        }
        c.unsent += c.socket->sendTextMessage(QString::fromUtf8(message));
    }

    void broadcast(const QByteArray &message) {
        // abort() may drop a client from the list on the way.
        const auto sockets = clients;
        for (const EventClient &c : sockets)
            if (EventClient *live = find(c.socket)) send(*live, message);
    }

    // Sends and opens a new window. With changes at 0, 10 and 30 ms, the first goes out at 0 and
    // the other two become one message at 50 ms, holding the state as it is then.
    void sendState() {
        stateDirty = false;
        if (!clients.isEmpty()) broadcast(stateMessage(door.state()));
        stateTimer.start();
    }

    void stateChanged() {
        if (!listening()) return;
        if (stateTimer.isActive())
            stateDirty = true;
        else
            sendState();
    }

    // A client last heard at 1 s is pinged in the rounds at 10, 20 and 30 s (29 s of silence is
    // still allowed) and closed in the round at 40 s.
    void pingClients() {
        const qint64 now = clock->nowMs();
        // Works on a copy because `abort()` can change `clients`. The socket pointers in it stay
        // valid, as dropped sockets are deleted later from the event loop.
        const auto sockets = clients;
        for (const EventClient &c : sockets) {
            if (now - c.lastHeard > kPongTimeoutMs) {
                qCWarning(logRemote).noquote()
                    << "WebSocket client" << peerName(c.socket->peerAddress()) << "silent; closed";
                c.socket->abort();
            } else {
                c.socket->ping();
            }
        }
    }
};

RemoteServer::RemoteServer(ShowDoor &door, QObject *parent)
    : QObject(parent), _d(std::make_unique<Impl>(*this, door)) {}

// Defined here because `Impl` is complete only in this file, and `unique_ptr` needs the full type
// to delete it.
RemoteServer::~RemoteServer() = default;

bool RemoteServer::apply(const RemoteSettings &settings) {
    const RemoteSettings wanted = settings.enabled ? settings.withToken() : settings;
    // Saving the same settings again leaves a running server and its clients alone; a server that
    // could not start tries again.
    if (wanted == _d->settings && _d->listening() == wanted.enabled) return true;
    _d->stop();
    // Stored even if the start then fails. The check above also compares `listening()` with
    // `enabled`, so the same settings still lead to another attempt.
    _d->settings = wanted;
    bool ok = true;
    if (wanted.enabled) {
        ok = _d->start();
    } else {
        _d->status = QStringLiteral("Off");
        qCInfo(logRemote) << "Remote control off";
    }
    // Emitted after a failed start too, since the status text then holds the cause.
    emit statusChanged();
    return ok;
}

QString RemoteServer::status() const {
    return _d->status;
}

bool RemoteServer::listening() const {
    return _d->listening();
}

quint16 RemoteServer::port() const {
    return _d->boundPort;
}

// Network interfaces are read at each call, so the list follows address changes while the server
// runs. Only IPv4 addresses are added for the network.
QStringList RemoteServer::remoteAddresses() const {
    if (!_d->listening()) return {};
    const QString tail = QStringLiteral(":%1/remote?token=%2").arg(_d->boundPort).arg(_d->settings.token);
    QStringList out{QStringLiteral("http://127.0.0.1") + tail};
    if (_d->settings.allowLan)
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                out << QStringLiteral("http://") + a.toString() + tail;
    return out;
}

} // namespace bk
