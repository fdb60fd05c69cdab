/*
 * Decides whether a request may go on: it compares tokens, checks the Host header against a set of
 * names and limits how often each client may act. The token and Host functions keep no state
 * between calls, while `RateLimiter` remembers recent admission times per client. Host names are
 * normalised alike when stored and when checked, which the set lookup relies on.
 */
#include "remote/request_policy.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace bk {

bool tokensEqual(QByteArrayView given, QByteArrayView expected) {
    // Every byte of the longer one is looked at, whatever differs first.
    const qsizetype n = std::max(given.size(), expected.size());
    // Differing lengths count as a difference from the start; otherwise the zero padding below
    // would make "ab" equal to "ab" followed by a zero byte.
    unsigned diff = given.size() == expected.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
        const unsigned b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0u;
        diff |= a ^ b;
    }
    // An empty expected token matches nothing, not even an empty given one.
    return diff == 0 && !expected.isEmpty();
}

QByteArray bearerToken(QByteArrayView authorization) {
    const QByteArray value = authorization.toByteArray().trimmed();
    const qsizetype space = value.indexOf(' ');
    // The scheme may be in any case; another scheme, or a value without a space, gives an empty
    // token.
    if (space < 0 || value.left(space).toLower() != "bearer") return {};
    return value.mid(space + 1).trimmed();
}

HostAllowList::HostAllowList(const QStringList &hosts) {
    for (const QString &h : hosts) {
        // Addresses in their canonical form, so "::1" and "0:0::1" match alike.
        const QHostAddress address(h);
        // Text that does not parse as an address is kept as a lower-case name.
        _hosts.insert(address.isNull() ? h.toLower() : address.toString().toLower());
    }
}

HostAllowList HostAllowList::forThisComputer(bool lan) {
    QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")};
    if (lan) {
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            hosts << a.toString().section(u'%', 0, 0); // without an IPv6 scope ("fe80::1%eth0")
        const QString name = QHostInfo::localHostName().toLower();
        if (!name.isEmpty()) hosts << name << name + QStringLiteral(".local");
    }
    return HostAllowList(hosts);
}

QString HostAllowList::hostOf(QByteArrayView header) {
    QString value = QString::fromLatin1(header.toByteArray()).trimmed().toLower();
    if (value.startsWith(u'[')) { // [v6] or [v6]:port
        const qsizetype close = value.indexOf(u']');
        if (close < 0) return {};
        const QString rest = value.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':')) return {};
        value = value.mid(1, close - 1);
    } else if (value.count(u':') == 1) {
        // A single colon separates a port: "localhost:7590" gives "localhost".
        value = value.section(u':', 0, 0);
    } else if (value.count(u':') > 1) {
        return {}; // an IPv6 address must come in brackets
    }
    if (value.endsWith(u'.')) value.chop(1); // "localhost." names the same host
    return value;
}

bool HostAllowList::allows(QByteArrayView header) const {
    const QString host = hostOf(header);
    if (host.isEmpty()) return false;
    const QHostAddress address(host);
    // Must use the same form as the constructor, or an address written another way would not be
    // found.
    return _hosts.contains(address.isNull() ? host : address.toString().toLower());
}

RateLimiter::RateLimiter(Clock &clock, int perSecond) : _clock(clock), _perSecond(perSecond) {}

// A sliding window: a time exactly 1000 ms old no longer counts. Refused calls are not recorded,
// so a client that keeps trying is admitted again as soon as its oldest admission expires.
bool RateLimiter::admit(const QString &client) {
    const int64_t now = _clock.nowMs();
    auto &times = _recent[client];
    while (!times.empty() && now - times.front() >= 1000)
        times.pop_front();
    if (int(times.size()) >= _perSecond) return false;
    times.push_back(now);
    // Clients gone quiet are forgotten, so the table does not grow with every address seen.
    if (_recent.size() > 256)
        for (auto it = _recent.begin(); it != _recent.end();)
            it = it->empty() || now - it->back() >= 1000 ? _recent.erase(it) : std::next(it);
    return true;
}

} // namespace bk
