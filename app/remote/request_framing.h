#pragma once
// Follows the bytes a client sends on one connection, request by request, before the HTTP server
// reads them, and stops a request the server should not read: a head (request line and headers)
// over the limit, a body over the limit, a body of unannounced length, or a head that is no HTTP.
// It hands over each complete head, so a WebSocket upgrade can be checked while a refusal can
// still be an HTTP status. After an upgrade it lets everything through.

#include "remote/request_policy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace bk {

struct RequestHead {
    QByteArray method;
    QByteArray target;                                // path and query as sent
    QList<std::pair<QByteArray, QByteArray>> headers; // names lower-cased, values trimmed
    qint64 contentLength = 0;

    QByteArray header(QByteArrayView name) const; // the first of that (lower-case) name, or empty
    bool isWebSocketUpgrade() const;
};

class RequestFraming {
public:
    struct Step {
        int refusal = 0;          // an HTTP status that ends the connection, or 0
        QList<RequestHead> heads; // the heads completed by these bytes
        RequestHead refused;      // the head that was refused, as far as it was read
    };

    explicit RequestFraming(qsizetype maxHead = RemoteLimits::kMaxHeaderBytes,
                            qsizetype maxBody = RemoteLimits::kMaxBodyBytes);
    // The next bytes of the connection. Once refused, every later call refuses alike.
    Step feed(QByteArrayView bytes);
    bool upgraded() const { return _state == State::Upgraded; }

private:
    enum class State { Head, Body, Upgraded, Refused };
    // Reads a complete head; a refusal status, or 0.
    int takeHead(QByteArrayView text, RequestHead &head) const;

    qsizetype _maxHead;
    qsizetype _maxBody;
    State _state = State::Head;
    int _refusal = 0;
    QByteArray _head; // the head so far
    qint64 _bodyLeft = 0;
};

} // namespace bk
