#pragma once
// The checks every request to the remote-control server passes before it reaches the show: the
// access token (compared in constant time), the Host header (this computer's names and addresses
// only, so a web page cannot reach the server through a name it controls), the size limits and
// the rate of intents per client.

#include "core/clock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>

namespace bk {

struct RemoteLimits {
    static constexpr qsizetype kMaxBodyBytes = 16 * 1024;
    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024; // request line and headers together
    static constexpr int kMaxWebSocketClients = 32;
    static constexpr int kMaxIntentsPerSecond = 50;        // per client
    static constexpr int kMaxConnections = 128;            // open TCP connections of every kind
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024; // a client that stopped reading
    static constexpr int kIdleMs = 15'000;                 // to finish a request on a connection
};

// True when both hold the same bytes; the time taken depends on the lengths only.
bool tokensEqual(QByteArrayView given, QByteArrayView expected);
// The token of an "Authorization: Bearer <token>" value, or an empty one.
QByteArray bearerToken(QByteArrayView authorization);

// The host names a request may name in its Host header.
class HostAllowList {
public:
    HostAllowList() = default;
    explicit HostAllowList(const QStringList &hosts); // names or addresses, any case
    // localhost and the loopback addresses; with `lan` also every address of this computer's
    // network interfaces and its host name (with and without ".local").
    static HostAllowList forThisComputer(bool lan);

    // The host of a Host header value without its port ("[::1]:7590" -> "::1"), lower-cased;
    // empty when the value is no host.
    static QString hostOf(QByteArrayView header);
    bool allows(QByteArrayView header) const;
    QStringList hosts() const { return QStringList(_hosts.begin(), _hosts.end()); }

private:
    QSet<QString> _hosts;
};

// At most `perSecond` admissions for each client within any second.
class RateLimiter {
public:
    RateLimiter(Clock &clock, int perSecond);
    bool admit(const QString &client);
    void clear() { _recent.clear(); }

private:
    Clock &_clock;
    int _perSecond;
    QHash<QString, std::deque<int64_t>> _recent; // admission times of the last second
};

} // namespace bk
