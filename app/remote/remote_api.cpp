/*
 * Answers the remote API's requests: handle checks access and body size, then picks the route by
 * path and checks the method. An intent goes on to perform, which applies the rate limit and asks
 * the show's door to act. Each outcome, refusals included, is returned as an ApiReply value;
 * nothing is sent from here.
 */
#include "remote/remote_api.h"

#include "remote/intent_names.h"
#include "remote/state_render.h"

namespace bk {

namespace {
const QString kIntentPrefix = QStringLiteral("/api/v1/intent/");

// The reason travels beside the body, so a caller can use it without parsing the JSON.
ApiReply jsonReply(int status, const Json &body, const QString &reason = {}) {
    return ApiReply{status, "application/json", jsonText(body), {}, reason};
}

ApiReply notAllowed(const char *allow) {
    ApiReply r = errorReply(405, "method-not-allowed");
    // HTTP requires a 405 answer to name the methods the path does accept.
    r.allow = allow;
    return r;
}
} // namespace

ApiReply errorReply(int status, const char *reason) {
    Json body = Json::object();
    body["error"] = reason;
    return jsonReply(status, body, QString::fromLatin1(reason));
}

RemoteApi::RemoteApi(ShowDoor &door, Clock &clock)
    : _door(door), _intents(clock, RemoteLimits::kMaxIntentsPerSecond) {}

void RemoteApi::configure(const QByteArray &token, HostAllowList hosts) {
    _token = token;
    _hosts = std::move(hosts);
    _intents.clear();
}

std::optional<ApiReply> RemoteApi::checkAccess(const ApiRequest &request) const {
    // The host is checked first: a wrong host gets 403 even with the right token.
    if (!_hosts.allows(request.host)) return errorReply(403, "host");
    const QByteArray bearer = bearerToken(request.authorization);
    // A bearer token takes precedence. If it is wrong, the request gets 401 even when the query
    // carries the right one.
    const QByteArray &given = bearer.isEmpty() ? request.queryToken : bearer;
    if (!tokensEqual(given, _token)) return errorReply(401, "token");
    return std::nullopt;
}

ApiReply RemoteApi::handle(const ApiRequest &request) {
    // Comes before the routing, so a request without the token gets 401 for unknown paths too, not
    // 404.
    if (auto refused = checkAccess(request)) return *refused;
    // A body of exactly kMaxBodyBytes still passes.
    if (request.bodySize > RemoteLimits::kMaxBodyBytes) return errorReply(413, "body-too-large");

    const QString &path = request.path;
    const bool get = request.method == "GET";
    if (path == QLatin1String("/api/v1/state")) {
        if (!get) return notAllowed("GET");
        return ApiReply{200, "application/json", jsonText(_door.state()), {}, {}};
    }
    if (path == QLatin1String("/api/v1/state.xml")) {
        if (!get) return notAllowed("GET");
        return ApiReply{200, "application/xml; charset=utf-8", stateXml(_door.state()), {}, {}};
    }
    if (path == QLatin1String("/remote")) {
        if (!get) return notAllowed("GET");
        if (!_page) {
            return ApiReply{404,
                            "text/plain; charset=utf-8",
                            "The phone remote page is missing from the program's data folder "
                            "(remote/remote.html).\n",
                            {},
                            QStringLiteral("no-page")};
        }
        return ApiReply{200, "text/html; charset=utf-8", *_page, {}, {}};
    }
    if (path == QLatin1String("/api/v1/events")) return errorReply(426, "websocket-only");
    if (path.startsWith(kIntentPrefix)) {
        const QString name = path.mid(kIntentPrefix.size());
        // The name is checked before the method: GET on an unknown intent gives 404, on a known
        // one 405. This check also lets perform dereference its own lookup.
        if (!actionFromName(name)) return errorReply(404, "unknown-intent");
        if (request.method != "POST") return notAllowed("POST");
        return perform(name, request.client);
    }
    return errorReply(404, "not-found");
}

ApiReply RemoteApi::perform(const QString &name, const QString &client) {
    // Counted before the door is asked, so an intent the door refuses uses up the client's
    // allowance too, while the 404 and 405 answers above do not.
    if (!_intents.admit(client)) return errorReply(429, "too-many-intents");
    const RemoteAction action = *actionFromName(name);
    // The generic lambda calls the door's perform with the type the variant holds, HostIntent or
    // RemoteStep.
    const Refusal refusal = std::visit([this](auto a) { return _door.perform(a); }, action);
    Json body = Json::object();
    if (refusal == Refusal::None) {
        body["result"] = "done";
        return jsonReply(200, body, QStringLiteral("done"));
    }
    // 409 marks a well-formed request that the door turned down, apart from the errors about the
    // request itself.
    body["result"] = "refused";
    body["reason"] = refusalName(refusal).toStdString();
    return jsonReply(409, body, refusalName(refusal));
}

} // namespace bk
