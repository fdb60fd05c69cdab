#pragma once
// The remote API's answers, without sockets: a request (method, path, token, Host, size, client)
// in, a status and a body out. Checks come first (Host, token, size), then the route: the state
// as JSON or XML, an intent performed on the show, the phone remote page. The server hands each
// HTTP request here and writes back what it answers.

#include "remote/request_policy.h"
#include "remote/show_door.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace bk {

struct ApiRequest {
    QByteArray method;
    QString path;          // without the query
    QByteArray queryToken; // the value of ?token=, or empty
    QByteArray authorization;
    QByteArray host; // the Host header
    qint64 bodySize = 0;
    QString client; // the peer's address
};

struct ApiReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QByteArray allow; // for 405: the methods the path takes
    QString reason;   // one word for the log ("token", "host", "dialog-open", ...)
};

class RemoteApi {
public:
    RemoteApi(ShowDoor &door, Clock &clock);

    void configure(const QByteArray &token, HostAllowList hosts);
    // The phone remote page, or none (then /remote answers 404).
    void setRemotePage(std::optional<QByteArray> html) { _page = std::move(html); }

    // The refusal of a request that fails the Host or token check, or none.
    std::optional<ApiReply> checkAccess(const ApiRequest &request) const;
    ApiReply handle(const ApiRequest &request);

private:
    ApiReply perform(const QString &name, const QString &client);

    ShowDoor &_door;
    QByteArray _token;
    HostAllowList _hosts;
    RateLimiter _intents;
    std::optional<QByteArray> _page;
};

// A reply with a JSON body {"error": <word>} (or {"result":..} for intents).
ApiReply errorReply(int status, const char *reason);

} // namespace bk
