// Load on the remote-control server: WebSocket clients listening for events, state requests at a
// steady rate and intents at a lower one, for a fixed time. Prints the request latencies, the
// failed requests and how late the countdown's ticks arrived, and a last line of figures.
//
//   remote_load --port P --token T [--seconds 30] [--clients 20] [--rate 200] [--intents 10]
//   remote_load --serve --port P --token T   a server over a stand-in show that ticks every second
//   --first start-quiz                        an intent before the load (into a game of the program)
#include "core/show_state.h"
#include "remote/remote_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace bk;

namespace {

// A show with a question on screen and a countdown that runs from 60 to 1 and again, ticking
// every second; each intent changes the state.
class StandInShow : public ShowDoor {
public:
    StandInShow() {
        _state.prompt = QStringLiteral("Who led the Israelites across the Jordan into Canaan?");
        _state.options = {"Moses", "Joshua", "Caleb", "Aaron"};
        _state.prizeLevels = {"$100",    "$200",     "$300",     "$500",     "$1,000",
                              "$2,000",  "$4,000",   "$8,000",   "$16,000",  "$32,000",
                              "$64,000", "$125,000", "$250,000", "$500,000", "$1,000,000"};
        _state.timerEnabled = true;
        _state.secondsLeft = 60;
        // Qt's coarse timers may be off by 5 %, which is 50 ms at this interval and would show up
        // in a load run as late ticks.
        _timer.setTimerType(Qt::PreciseTimer);
        connect(&_timer, &QTimer::timeout, this, [this] {
            // At 1 the count wraps straight to 60, so clients see 2, 1, 60, 59 and no 0. The new
            // value is stored before both signals, so a slot that calls state() already reads it.
            _state.secondsLeft = _state.secondsLeft > 1 ? _state.secondsLeft - 1 : 60;
            emit ticked(int(_state.secondsLeft));
            emit stateChanged();
        });
        _timer.start(1000);
    }
    // The encoded game state does not carry these three values from here, so they are added with
    // fixed answers: the game screen, no dialog and one output.
    Json state() const override {
        Json j = _state.encode();
        j["screen"] = "game";
        j["dialog"] = "none";
        j["outputs"] = Json::array({"contestant"});
        return j;
    }
    // Which intent arrives does not matter: bumping animTick makes the next encoded state differ,
    // and the signal announces it. No intent is refused here, so refusals can only come from
    // another show.
    Refusal perform(HostIntent) override {
        ++_state.animTick;
        emit stateChanged();
        return Refusal::None;
    }
    // Steps are accepted without touching the state, and no signal follows.
    Refusal perform(RemoteStep) override { return Refusal::None; }

private:
    ShowState _state;
    QTimer _timer;
};

// One keep-alive connection with at most one request in flight.
class HttpLane : public QObject {
public:
    // Called once for each send(), with the HTTP status, or 0 when the connection failed before a
    // full answer. It must be set before the first send(), because calling an empty std::function
    // throws.
    std::function<void(int status, qint64 elapsedNs)> done;

    HttpLane(quint16 port, QByteArray token) : _port(port), _token(std::move(token)) {
        connect(&_socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(&_socket, &QTcpSocket::disconnected, this, [this] { fail(); });
        connect(&_socket, &QTcpSocket::errorOccurred, this, [this] { fail(); });
    }
    bool busy() const { return _busy; }
    // Call only while busy() is false: the receive buffer and start time are overwritten, so a
    // second request would lose the first one's answer. The connection is opened on demand, also
    // again after a drop, and QTcpSocket buffers the bytes written before it is up. That makes
    // connection time part of the latency of such a request.
    void send(const QByteArray &method, const QByteArray &path, qint64 startNs) {
        if (_socket.state() == QAbstractSocket::UnconnectedState) _socket.connectToHost("127.0.0.1", _port);
        _busy = true;
        _start = startNs;
        _got.clear();
        _socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                      _token + "\r\nContent-Length: 0\r\n\r\n");
    }
    // One clock for all lanes and tick arrivals, so that their times can be compared. main starts
    // it before the first lane sends.
    static QElapsedTimer clock;

private:
    void read() {
        // An answer may arrive in several pieces, so the bytes are collected until the header's
        // blank line and then the whole body are there.
        _got += _socket.readAll();
        const qsizetype end = _got.indexOf("\r\n\r\n");
        if (!_busy || end < 0) return;
        // Header names are case-insensitive. Lowering a copy keeps the byte positions, so the
        // index is valid in the original buffer too.
        const qsizetype at = _got.toLower().indexOf("content-length:");
        if (at < 0 || at > end) return;
        // The name with its colon is 15 bytes long; from "Content-Length: 42" the slice up to the
        // carriage return is " 42", trimmed and read as 42.
        const qint64 length = _got.mid(at + 15, _got.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // The body begins 4 bytes after `end`. With the blank line at 100, 140 bytes received and
        // a length of 42, only 36 body bytes are there, so the lane waits for the next readyRead.
        if (_got.size() - end - 4 < length) return;
        // Freed before the callback, so that the callback may already send the next request on
        // this lane.
        _busy = false;
        // In "HTTP/1.1 200 OK" the status code is the three characters from offset 9.
        done(_got.mid(9, 3).toInt(), clock.nsecsElapsed() - _start);
    }
    void fail() {
        // One broken connection can raise both errorOccurred and disconnected; the flag lets only
        // the first report the failure. An idle lane that is closed reports nothing.
        if (!_busy) return;
        _busy = false;
        done(0, clock.nsecsElapsed() - _start);
    }

    QTcpSocket _socket;
    quint16 _port;
    QByteArray _token;
    QByteArray _got;
    bool _busy = false;
    qint64 _start = 0;
};
QElapsedTimer HttpLane::clock;

// Takes a copy to sort, so the caller's order stays. The input is in nanoseconds, the result in
// milliseconds. With 4 samples p = 0.5 picks index 2, the third smallest; p = 1.0 gives index 4,
// which is clamped to 3, the maximum.
double percentile(std::vector<qint64> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size())))]) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addOptions({{"serve", "Run a server over a stand-in show instead."},
                     {"port", "Server port.", "port", "7590"},
                     {"token", "Access token.", "token"},
                     {"seconds", "Measured time.", "s", "30"},
                     {"clients", "WebSocket clients.", "n", "20"},
                     {"rate", "State requests per second.", "n", "200"},
                     {"intents", "Intents per second.", "n", "10"},
                     {"first", "An intent performed before the load (start-quiz: into a game).", "name"}});
    args.process(app);
    const quint16 port = quint16(args.value("port").toUInt());
    const QByteArray token = args.value("token").toLatin1();

    if (args.isSet("serve")) {
        static StandInShow show;
        static RemoteServer server(show);
        RemoteSettings settings;
        settings.enabled = true;
        settings.port = port;
        settings.token = QString::fromLatin1(token);
        if (!server.apply(settings)) {
            std::fprintf(stderr, "%s\n", qPrintable(server.status()));
            return 1;
        }
        return app.exec();
    }

    HttpLane::clock.start();
    if (args.isSet("first")) {
        HttpLane lane(port, token);
        // -1 means no answer yet. The lane's callback sets the HTTP status, or 0 on a failed
        // connection, and the timer sets 0 after 5 seconds; each of them ends the loop below.
        int status = -1;
        lane.done = [&status](int s, qint64) { status = s; };
        lane.send("POST", "/api/v1/intent/" + args.value("first").toLatin1(), 0);
        // A timer of this scope: an answer before it fires leaves no timer writing to `status` later.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&status] { status = status < 0 ? 0 : status; });
        giveUp.start(5000);
        while (status < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("%s: %d\n", qPrintable(args.value("first")), status);
    }
    const int seconds = args.value("seconds").toInt();
    const int clients = args.value("clients").toInt();
    const int rate = args.value("rate").toInt();
    const int intents = args.value("intents").toInt();

    // Event clients: connected count, state messages, and each one's tick arrival times.
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    // Sized once up front, one list per client; each handler below finds its own by the index it
    // captured by value.
    std::vector<std::vector<qint64>> ticks(static_cast<size_t>(clients));
    int connected = 0;
    qint64 stateMessages = 0;
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::connected, [&connected] { ++connected; });
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&, i](const QString &m) {
            // Only text with exactly this beginning is a tick; every other message is counted as a
            // state message.
            if (m.startsWith(QLatin1String(R"({"type":"tick")")))
                ticks[size_t(i)].push_back(HttpLane::clock.nsecsElapsed());
            else
                ++stateMessages;
        });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events?token=%2")
                              .arg(port)
                              .arg(QString::fromLatin1(token))));
        sockets.push_back(std::move(socket));
    }

    std::vector<qint64> latencies;
    int failed = 0, sent = 0, skipped = 0, refused = 0;
    std::vector<std::unique_ptr<HttpLane>> lanes;
    for (int i = 0; i < 8; ++i) {
        lanes.push_back(std::make_unique<HttpLane>(port, token));
        // Runs for each finished request, whatever its outcome, so refused and failed ones are in
        // the latencies too. A 409 is the show declining an intent and is kept apart from real
        // failures, which include status 0.
        lanes.back()->done = [&](int status, qint64 ns) {
            latencies.push_back(ns);
            if (status == 409)
                ++refused;
            else if (status != 200)
                ++failed;
        };
    }
    // Sends on the first idle lane. With none idle the request is counted and dropped, not queued,
    // so waiting inside this program cannot distort the latencies.
    const auto issue = [&](const QByteArray &method, const QByteArray &path) {
        for (auto &lane : lanes)
            if (!lane->busy()) {
                lane->send(method, path, HttpLane::clock.nsecsElapsed());
                ++sent;
                return;
            }
        ++skipped; // every lane still waiting: the server is not keeping up
    };

    QTimer requests;
    requests.setTimerType(Qt::PreciseTimer);
    const qint64 begin = HttpLane::clock.nsecsElapsed();
    qint64 issued = 0, intentsIssued = 0;
    QObject::connect(&requests, &QTimer::timeout, [&] {
        // Catch up to the schedule, so a late timer does not lower the rate.
        const double elapsed = double(HttpLane::clock.nsecsElapsed() - begin) / 1e9;
        // At 200 requests a second a pause of 50 ms makes 10 due at once: 8 idle lanes take 8 and
        // the other 2 are counted as skipped. `issued` rises for those too, so they are not tried
        // again.
        while (issued < qint64(elapsed * rate)) {
            issue("GET", "/api/v1/state");
            ++issued;
        }
        while (intentsIssued < qint64(elapsed * intents)) {
            issue("POST", "/api/v1/intent/mute");
            ++intentsIssued;
        }
    });
    requests.start(2);
    // Sending stops first while the event loop runs on for half a second, so that requests under
    // way can still report.
    QTimer::singleShot(seconds * 1000, &app, [&] {
        requests.stop();
        QTimer::singleShot(500, &app, &QCoreApplication::quit); // the last answers
    });
    app.exec();

    double tickLateMs = 0;
    qint64 tickCount = 0;
    for (const auto &t : ticks) {
        tickCount += qint64(t.size());
        // Lateness is the gap between two neighbouring ticks of one client beyond a second: 1012
        // ms apart is 12 ms late. Starting from 0, early ticks do not count, and a client with
        // fewer than two ticks adds nothing. The largest gap of all clients is kept.
        for (size_t k = 1; k < t.size(); ++k)
            tickLateMs = std::max(tickLateMs, double(t[k] - t[k - 1]) / 1e6 - 1000.0);
    }
    std::printf("%d of %d WebSocket clients connected, %lld state messages, %lld ticks\n", connected, clients,
                stateMessages, tickCount);
    std::printf(
        "%d requests in %d s (%d intents refused by the show), %d failed, %d not sent (all lanes busy)\n",
        sent, seconds, refused, failed, skipped);
    std::printf("latency ms: p50 %.2f  p95 %.2f  p99 %.2f  max %.2f\n", percentile(latencies, 0.5),
                percentile(latencies, 0.95), percentile(latencies, 0.99), percentile(latencies, 1.0));
    // Here clients that did not connect count as failures: 3 failed requests and 18 of 20 clients
    // connected give failed=5.
    std::printf("figures: requests=%d failed=%d skipped=%d p95_ms=%.2f clients=%d max_tick_late_ms=%.1f\n",
                sent, failed + (clients - connected), skipped, percentile(latencies, 0.95), connected,
                tickLateMs);
    return 0;
}
