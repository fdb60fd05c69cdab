// The server over real sockets on a free port of the loopback: what a phone, a browser or a
// title tool sees, and what the program's log keeps of it.
#include "remote/remote_server.h"
#include "remote/request_policy.h"

#include "scripted_show.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <memory>

using namespace bk;

namespace {
// settings() gives this token to the server, http() and Client send it, and the log test searches
// for it.
const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");

// These are globals because a Qt message handler is a plain function and cannot carry state of its
// own.
QStringList gLog; // messages of bk.remote
QtMessageHandler gPrevious = nullptr;

// Passes every message on to the handler that was there before, so the test output stays complete.
// The category may be null and is checked before it is compared.
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (context.category && QByteArrayView(context.category) == "bk.remote") gLog << message;
    gPrevious(type, context, message);
}

// A status of 0 means that no HTTP response came, for example because nothing listens on the port.
struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Sends each request on a connection of its own, all at once, and reads one response from each
// (or what came until the server closed the connection).
QList<Reply> exchangeAll(quint16 port, const QList<QByteArray> &requests) {
    // The sockets live behind pointers so that their addresses stay valid for the handlers while
    // the vector grows.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // Sized in advance because each handler appends to its own slot by index.
    QList<QByteArray> got(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = socket.get();
        QObject::connect(s, &QTcpSocket::readyRead, [s, &got, i] { got[i] += s->readAll(); });
        s->connectToHost(QHostAddress::LocalHost, port);
        // Written while the socket is still connecting; Qt buffers the bytes and sends them once
        // the connection stands.
        s->write(requests[i]);
        sockets.push_back(std::move(socket));
    }
    // A response is complete when the bytes after the blank line reach its Content-Length. With
    // the blank line at 100 and a length of 17, that is at 121 bytes, as the separator takes 4.
    // Without a length only a 101 counts, since it has no body and its connection stays open.
    const auto complete = [](const QByteArray &bytes) {
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        if (end < 0) return false;
        const QRegularExpression length(QStringLiteral("(?i)content-length: *(\\d+)"));
        const auto m = length.match(QString::fromLatin1(bytes.left(end)));
        return m.hasMatch() ? bytes.size() - end - 4 >= m.captured(1).toLongLong()
                            : bytes.startsWith("HTTP/1.1 101");
    };
    (void)QTest::qWaitFor(
        [&] {
            // A socket the server has closed counts as finished even with a partial response;
            // otherwise the wait would run its full 5 seconds.
            for (qsizetype i = 0; i < requests.size(); ++i)
                if (!complete(got[i]) && sockets[size_t(i)]->state() != QAbstractSocket::UnconnectedState)
                    return false;
            return true;
        },
        5000);
    QList<Reply> replies;
    for (const QByteArray &bytes : std::as_const(got)) {
        Reply r;
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        r.head = bytes.left(end);
        r.body = end < 0 ? QByteArray() : bytes.mid(end + 4);
        // "HTTP/1.1 " is nine characters long, so the three digits of the status start at offset
        // 9.
        r.status = bytes.startsWith("HTTP/1.1 ") ? bytes.mid(9, 3).toInt() : 0;
        replies << r;
    }
    return replies;
}

Reply exchange(quint16 port, const QByteArray &request) {
    return exchangeAll(port, {request}).value(0);
}

// Each extra header must bring its own line end; the last one added here is the blank line that
// closes the head.
QByteArray http(const QByteArray &method, const QByteArray &target, const QByteArray &headers = {}) {
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
           kToken.toLatin1() + "\r\n" + headers + "\r\n";
}

// Sends no Authorization header, because browsers cannot set one on a WebSocket. The token
// therefore has to be part of the target.
QByteArray upgrade(const QByteArray &target, const QByteArray &host = "127.0.0.1") {
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
           "Sec-WebSocket-Version: 13\r\n\r\n";
}

// The message handler captures this, so a Client must not move after open(). Tests that need many
// of them hold them by pointer.
struct Client {
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    QList<Json> messages;

    // The handler is connected before the socket opens so that the state sent on connect is not
    // missed.
    bool open(quint16 port, const QString &token = kToken) {
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived,
                         [this](const QString &m) { messages << Json::parse(m.toStdString()); });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events?token=%2").arg(port).arg(token)));
        return QTest::qWaitFor([this] { return socket->state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    QList<Json> ofType(const char *type) const {
        QList<Json> out;
        for (const Json &m : messages)
            if (m.value("type", "") == type) out << m;
        return out;
    }
};

struct Server : ::testing::Test {
    ScriptedShow show;
    RemoteServer server{show};
    quint16 port = 0;

    // Port 0 lets the system pick a free port, which keeps parallel runs from colliding. The real
    // number is known only after apply(), from server.port().
    static RemoteSettings settings(int port = 0) {
        RemoteSettings s;
        s.enabled = true;
        s.port = port;
        s.token = kToken;
        return s;
    }
    Server() {
        gLog.clear();
        // Installed before apply() so that messages from starting the server are kept too.
        gPrevious = qInstallMessageHandler(keepLog);
        EXPECT_TRUE(server.apply(settings()));
        port = server.port();
    }
    // The body runs before the members are destroyed, so whatever the server logs while shutting
    // down no longer goes to gLog.
    ~Server() override { qInstallMessageHandler(gPrevious); }
};
} // namespace

TEST_F(Server, RequestsGetTheirStatusOverTheWireAndTheLogKeepsNoToken) {
    const QByteArray token = kToken.toLatin1();
    // Some rows announce more than they send: "body over the limit" carries only the header with
    // 20000 and no body, so the server has to refuse on the announced length instead of waiting
    // for the bytes.
    const struct {
        const char *what;
        QByteArray request;
        int status;
    } cases[] = {
        {"state", http("GET", "/api/v1/state"), 200},
        {"state with the token in the query",
         "GET /api/v1/state.xml?token=" + token + " HTTP/1.1\r\nHost: localhost:1\r\n\r\n", 200},
        {"no token", "GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 401},
        {"foreign Host", "GET /api/v1/state?token=" + token + " HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403},
        {"unknown intent", http("POST", "/api/v1/intent/launch"), 404},
        {"wrong method", http("PUT", "/api/v1/state"), 405},
        {"missing page", http("GET", "/remote"), 404},
        {"body over the limit", http("POST", "/api/v1/intent/lock", "Content-Length: 20000\r\n"), 413},
        {"chunked body", http("POST", "/api/v1/intent/lock", "Transfer-Encoding: chunked\r\n"), 411},
        {"huge head", http("GET", "/api/v1/state", "X-Pad: " + QByteArray(20000, 'p') + "\r\n"), 431},
        {"no HTTP", "\x16\x03\x01 hello\r\n\r\n", 400},
        {"events without token", upgrade("/api/v1/events"), 401},
        {"events from a foreign Host", upgrade("/api/v1/events?token=" + token, "evil.example"), 403},
        {"upgrade elsewhere", upgrade("/api/v1/state?token=" + token), 404},
    };
    for (const auto &c : cases) {
        const Reply r = exchange(port, c.request);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.head.constData();
        // Without these headers a browser does not let a page from another origin read the reply.
        EXPECT_FALSE(r.head.toLower().contains("access-control")) << c.what;
    }
    const Reply state = exchange(port, http("GET", "/api/v1/state"));
    EXPECT_EQ(Json::parse(state.body.toStdString()), show.stateJson);
    EXPECT_TRUE(show.performed.isEmpty());

    // Every request and refusal is in the log, and the token nowhere.
    EXPECT_GE(gLog.size(), qsizetype(std::size(cases)));
    for (const QString &line : std::as_const(gLog))
        EXPECT_FALSE(line.contains(kToken)) << line.toStdString();
    // Taken from the foreign Host row: the line holds path, status, reason and client address, and
    // the query with the token is cut off.
    EXPECT_TRUE(gLog.join('\n').contains(QStringLiteral("/api/v1/state 403 host from 127.0.0.1")))
        << gLog.join('\n').toStdString();
}

TEST_F(Server, IntentsAreDoneRefusedOrLimited) {
    EXPECT_EQ(exchange(port, http("POST", "/api/v1/intent/start-quiz")).body, R"({"result":"done"})");
    show.refusal = Refusal::DialogOpen;
    const Reply refused = exchange(port, http("POST", "/api/v1/intent/lock"));
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body, R"({"result":"refused","reason":"dialog-open"})");

    show.refusal = Refusal::None;
    // Drops start-quiz and lock from the record, so that the count below covers the burst alone.
    show.performed.clear();
    const QList<Reply> burst = exchangeAll(port, QList<QByteArray>(60, http("POST", "/api/v1/intent/mute")));
    int limited = 0;
    for (const Reply &r : burst) {
        EXPECT_TRUE(r.status == 200 || r.status == 429) << r.status;
        limited += r.status == 429;
    }
    // The server runs on real time here, so a slow burst may spread over more than one second.
    // Only the sum is exact: what was not limited was performed.
    EXPECT_GE(limited, 1);
    EXPECT_EQ(show.performed.size(), 60 - limited) << "a limited intent is not performed";
    EXPECT_EQ(exchange(port, http("GET", "/api/v1/state")).status, 200) << "reading is not limited";
}

TEST_F(Server, EventsGiveTheStateOnConnectCoalescedChangesAndEveryTick) {
    Client client;
    ASSERT_TRUE(client.open(port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.messages.size() == 1; }, 3000));
    EXPECT_EQ(client.messages[0]["type"], "state");
    EXPECT_EQ(client.messages[0]["prompt"], "Who built the ark?");

    // A burst of changes: the first goes out at once, the rest as one message once the window
    // has passed, with the state as it is then.
    for (int i = 0; i < 100; ++i) {
        // The loop never returns to the event loop. The first change goes out with level 0, and
        // the message at the end of the window reads the state only then, so it carries 99.
        show.stateJson["level"] = i;
        emit show.stateChanged();
    }
    emit show.ticked(29);
    emit show.ticked(28);
    // Lets the events run for longer than the window, so that both the delayed state and the ticks
    // have arrived.
    QTest::qWait(300);
    const QList<Json> states = client.ofType("state");
    // One state on connect, one for the first change and one for the other 99.
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[1]["level"], 0);
    EXPECT_EQ(states[2]["level"], 99);
    const QList<Json> ticks = client.ofType("tick");
    // Ticks are not merged, although both were emitted within the same window.
    ASSERT_EQ(ticks.size(), 2);
    EXPECT_EQ(ticks[0], Json({{"type", "tick"}, {"secondsLeft", 29}}));
    EXPECT_EQ(ticks[1]["secondsLeft"], 28);
}

TEST_F(Server, AtMost32EventClientsAndTurningOffClosesThemAll) {
    // The vector keeps the clients alive, since destroying one closes its connection and frees its
    // place.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < RemoteLimits::kMaxWebSocketClients; ++i) {
        clients.push_back(std::make_unique<Client>());
        ASSERT_TRUE(clients.back()->open(port)) << i;
    }
    EXPECT_EQ(exchange(port, upgrade("/api/v1/events?token=" + kToken.toLatin1())).status, 503);
    EXPECT_EQ(exchange(port, http("GET", "/api/v1/state")).status, 200) << "requests still answered";

    clients.pop_back(); // one leaves: another may come
    // Tried repeatedly because the server learns of the closed socket only when it handles the
    // disconnect; until then the answer may still be 503.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return exchange(port, upgrade("/api/v1/events?token=" + kToken.toLatin1())).status == 101; },
        3000));

    RemoteSettings off = settings();
    off.enabled = false;
    EXPECT_TRUE(server.apply(off));
    EXPECT_FALSE(server.listening());
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.status(), "Off");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &c : clients)
                if (c->socket->state() != QAbstractSocket::UnconnectedState) return false;
            return true;
        },
        3000));
    // The fixture's port still holds the old number, where nothing answers any more, hence status
    // 0.
    EXPECT_EQ(exchange(port, http("GET", "/api/v1/state")).status, 0);
}

TEST_F(Server, APortInUseIsReportedAndTheServerStartsOnceItIsFree) {
    // Holds a port chosen by the system, so it is certain to be taken when the server asks for it.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    const int busy = other.serverPort();
    QSignalSpy changed(&server, &RemoteServer::statusChanged);
    EXPECT_FALSE(server.apply(settings(busy)));
    // The server was running on another port before; a failed change leaves it stopped rather than
    // on the old one.
    EXPECT_FALSE(server.listening());
    EXPECT_EQ(server.status(), QStringLiteral("Port %1 is in use by another program").arg(busy));
    EXPECT_TRUE(server.remoteAddresses().isEmpty());
    // The spy was created after the fixture had started the server, so this counts the failed
    // apply() alone.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(gLog.join('\n').contains(QStringLiteral("Port %1 is in use by another program").arg(busy)));

    other.close();
    EXPECT_TRUE(server.apply(settings(busy)));
    EXPECT_EQ(server.port(), busy);
    EXPECT_EQ(server.remoteAddresses().value(0),
              QStringLiteral("http://127.0.0.1:%1/remote?token=%2").arg(busy).arg(kToken));
    EXPECT_EQ(exchange(busy, http("GET", "/api/v1/state")).status, 200);
    // A new token takes effect at once; the old one is refused.
    RemoteSettings changedToken = settings(busy);
    // The port stays the same and only the token changes. http() still sends kToken, which is now
    // the old one.
    changedToken.token = QStringLiteral("ffeeddccbbaa99887766554433221100");
    EXPECT_TRUE(server.apply(changedToken));
    EXPECT_EQ(exchange(busy, http("GET", "/api/v1/state")).status, 401);
}

TEST_F(Server, ThePhonePageIsReadOnceWhenTheServerStarts) {
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("remote"));
    QFile page(data.filePath("remote/remote.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!doctype html><title>Remote</title>");
    page.close();
    const QByteArray before = qgetenv("BK_DATA_DIR");
    qputenv("BK_DATA_DIR", data.path().toLocal8Bit());
    RemoteSettings off = settings();
    off.enabled = false;
    // The fixture's server started before the page existed, so it is turned off and on again to
    // make it read the directory set above. The variable has to be set before that second start.
    server.apply(off);
    ASSERT_TRUE(server.apply(settings()));
    qputenv("BK_DATA_DIR", before);
    // The restart asked for port 0 again and may have received a different number.
    port = server.port();

    const Reply r = exchange(port, http("GET", "/remote"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<!doctype html><title>Remote</title>");
    EXPECT_TRUE(r.head.contains("Content-Type: text/html; charset=utf-8"));
    // Changed or gone on disk: the server keeps what it read.
    ASSERT_TRUE(QFile::remove(page.fileName()));
    EXPECT_EQ(exchange(port, http("GET", "/remote")).body, "<!doctype html><title>Remote</title>");
    EXPECT_EQ(exchange(port, http("GET", "/remote/remote.html")).status, 404);
}
