/*
 * Drives RemoteApi without sockets: a test builds an ApiRequest, passes it to handle() and checks
 * the ApiReply. ScriptedShow stands behind the API, recording the actions that reach it and
 * refusing them when told to, while FakeClock lets a test move time for the rate limit. The
 * fixture is built anew for each test, so recorded actions and used-up allowances do not carry
 * over.
 */
#include "remote/remote_api.h"

#include "fake_clock.h"
#include "scripted_show.h"

#include <gtest/gtest.h>

using namespace bk;

namespace {
const QByteArray kToken = "0123456789abcdef0123456789abcdef";

// The clock and the show are declared before the API because members are built in that order and
// the API is constructed from both.
struct Api : ::testing::Test {
    FakeClock clock;
    ScriptedShow show;
    RemoteApi api{show, clock};
    // The allowed hosts have no port, yet request() sends "localhost:7590" and is accepted, so the
    // port plays no part in the match.
    Api() { api.configure(kToken, HostAllowList({"localhost", "127.0.0.1"})); }

    // The fields are filled by position: method, path, query token, Authorization, Host, body
    // size, client. The rows below that spell out a request depend on the same order.
    static ApiRequest request(const char *method, const char *path) {
        return ApiRequest{method,     QString::fromLatin1(path), {}, "Bearer " + kToken, "localhost:7590", 0,
                          "127.0.0.1"};
    }
};
} // namespace

TEST_F(Api, RoutesAnswerWithTheirStatusAndNoRefusedRequestReachesTheShow) {
    // Several rows fix which check wins. An unknown path without a token gives 401, not 404, so a
    // caller without the token cannot learn which paths exist. A foreign Host gives 403 even with
    // the right token, and a wrong Bearer value is not rescued by a correct query token.
    const struct {
        const char *what;
        ApiRequest request;
        int status;
        const char *reason;
    } cases[] = {
        {"state", request("GET", "/api/v1/state"), 200, ""},
        {"state as XML", request("GET", "/api/v1/state.xml"), 200, ""},
        {"token in the query", {"GET", "/api/v1/state", kToken, {}, "localhost", 0, "c"}, 200, ""},
        {"no token", {"GET", "/api/v1/state", {}, {}, "localhost", 0, "c"}, 401, "token"},
        {"wrong token", {"GET", "/api/v1/state", "0123", "Bearer 0123", "localhost", 0, "c"}, 401, "token"},
        {"wrong bearer beats a right query token",
         {"GET", "/api/v1/state", kToken, "Bearer nope", "localhost", 0, "c"},
         401,
         "token"},
        {"token as Basic",
         {"GET", "/api/v1/state", {}, "Basic " + kToken, "localhost", 0, "c"},
         401,
         "token"},
        {"foreign Host", {"GET", "/api/v1/state", kToken, {}, "evil.example:7590", 0, "c"}, 403, "host"},
        {"no Host", {"GET", "/api/v1/state", kToken, {}, {}, 0, "c"}, 403, "host"},
        {"unknown path without a token", {"GET", "/etc/passwd", {}, {}, "localhost", 0, "c"}, 401, "token"},
        {"unknown path", request("GET", "/../../etc/passwd"), 404, "not-found"},
        {"unknown intent", request("POST", "/api/v1/intent/launch"), 404, "unknown-intent"},
        {"intent with GET", request("GET", "/api/v1/intent/lock"), 405, "method-not-allowed"},
        {"state with POST", request("POST", "/api/v1/state"), 405, "method-not-allowed"},
        {"state with DELETE", request("DELETE", "/api/v1/state.xml"), 405, "method-not-allowed"},
        {"events without upgrade", request("GET", "/api/v1/events"), 426, "websocket-only"},
        {"no page", request("GET", "/remote"), 404, "no-page"},
        {"body over the limit",
         {"POST", "/api/v1/intent/lock", {}, "Bearer " + kToken, "localhost", 16 * 1024 + 1, "c"},
         413,
         "body-too-large"},
    };
    for (const auto &c : cases) {
        const ApiReply reply = api.handle(c.request);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.reason, QString::fromLatin1(c.reason)) << c.what;
        // HTTP requires a 405 response to name the methods the resource does accept.
        if (c.status == 405) {
            EXPECT_FALSE(reply.allow.isEmpty()) << c.what;
        }
    }
    // Checked once after all rows: the refused POSTs, such as the oversized lock, must not have
    // left a trace in the show.
    EXPECT_TRUE(show.performed.isEmpty()) << show.performed.join(',').toStdString();
}

TEST_F(Api, StateIsTheDoorsJsonAndIntentsAnswerDoneOrTheTypedRefusal) {
    const ApiReply state = api.handle(request("GET", "/api/v1/state"));
    EXPECT_EQ(state.contentType, "application/json");
    // Parsed before comparing, so key order and spacing in the body do not matter.
    EXPECT_EQ(Json::parse(state.body.toStdString()), show.stateJson);

    ApiReply done = api.handle(request("POST", "/api/v1/intent/fifty-fifty"));
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(done.body, R"({"result":"done"})");
    done = api.handle(request("POST", "/api/v1/intent/start-quiz"));
    EXPECT_EQ(done.status, 200);

    // From here the show itself turns actions down. The API passes "lock" on and translates the
    // answer to 409, which is why "lock" still appears in the performed list below.
    show.refusal = Refusal::DialogOpen;
    const ApiReply refused = api.handle(request("POST", "/api/v1/intent/lock"));
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body, R"({"result":"refused","reason":"dialog-open"})");
    EXPECT_EQ(show.performed, QStringList({"fifty-fifty", "start-quiz", "lock"}));
}

TEST_F(Api, IntentsPerClientAreLimitedPerSecond) {
    int done = 0;
    int limited = 0;
    // The fake clock is not advanced in this loop, so all 60 calls fall into the same second. With
    // a limit of 20, for example, 20 would give 200 and 40 would give 429.
    for (int i = 0; i < 60; ++i) {
        const int status = api.handle(request("POST", "/api/v1/intent/mute")).status;
        (status == 200 ? done : limited) += 1;
        ASSERT_TRUE(status == 200 || status == 429) << status;
    }
    EXPECT_EQ(done, RemoteLimits::kMaxIntentsPerSecond);
    EXPECT_EQ(limited, 60 - RemoteLimits::kMaxIntentsPerSecond);
    EXPECT_EQ(show.performed.size(), RemoteLimits::kMaxIntentsPerSecond)
        << "a limited intent is not performed";
    // Reading the state is not limited, and another client has its own allowance.
    EXPECT_EQ(api.handle(request("GET", "/api/v1/state")).status, 200);
    // Same intent at the same instant; only the client address differs, so a 200 shows that the
    // allowance is counted by address.
    ApiRequest other = request("POST", "/api/v1/intent/mute");
    other.client = "192.168.1.30";
    EXPECT_EQ(api.handle(other).status, 200);
    // A full second later the first client, which had used up its allowance, may act again.
    clock.advance(Ms(1000));
    EXPECT_EQ(api.handle(request("POST", "/api/v1/intent/mute")).status, 200);
}

TEST_F(Api, ThePhonePageIsServedFromMemoryWithTheToken) {
    api.setRemotePage(QByteArray("<!doctype html><title>Remote</title>"));
    const ApiReply page = api.handle(request("GET", "/remote"));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html><title>Remote</title>");
    // The page needs the token like the other routes, and the two requests after this one show
    // that only the exact path "/remote" matches.
    EXPECT_EQ(api.handle({"GET", "/remote", {}, {}, "localhost", 0, "c"}).status, 401);
    EXPECT_EQ(api.handle(request("GET", "/remote/remote.html")).status, 404);
    EXPECT_EQ(api.handle(request("GET", "/remote/../remote")).status, 404);
}
