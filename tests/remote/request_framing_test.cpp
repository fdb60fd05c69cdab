/*
 * Feeds raw bytes to RequestFraming and checks which request heads it hands out and with which
 * status it refuses. The framing keeps its place between calls, so a request may arrive in any
 * number of pieces. Bodies are skipped to find the next head, a refusal lasts, and after a
 * WebSocket upgrade the bytes are no longer read as HTTP.
 */
#include "remote/request_framing.h"

#include <gtest/gtest.h>

using namespace bk;

namespace {
QByteArray get(const char *target = "/api/v1/state") {
    return QByteArray("GET ") + target + " HTTP/1.1\r\nHost: localhost:7590\r\n\r\n";
}

// The body really has the announced length, so a request that follows in the stream starts where
// the framing expects it. Lines in extra must end with their own line break.
QByteArray post(qint64 length, const QByteArray &extra = {}) {
    return "POST /api/v1/intent/lock HTTP/1.1\r\nHost: localhost\r\nContent-Length: " +
           QByteArray::number(length) + "\r\n" + extra + "\r\n" + QByteArray(length, 'x');
}

// The refusal and the number of heads seen, after feeding the bytes in pieces of `piece`.
std::pair<int, int> run(const QByteArray &stream, qsizetype piece) {
    RequestFraming framing;
    int heads = 0;
    int refusal = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        const auto step =
            framing.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        // Each feed returns only the heads it completed, so they are added up. The refusal is
        // taken from the last step, which works because a refused framing repeats its status.
        heads += int(step.heads.size());
        refusal = step.refusal;
    }
    return {refusal, heads};
}
} // namespace

TEST(RequestFraming, RequestsPassOrAreRefusedWithTheirStatusHoweverTheBytesArrive) {
    const qsizetype limit = RemoteLimits::kMaxBodyBytes;
    // The heads column counts what passed before the refusal, and a refused request adds none. The
    // length 1099511627776 is 2 to the power of 40 and does not fit in 32 bits, so a narrower
    // number would misread it. The endless head has no line end at all and must be refused by size
    // alone.
    const struct {
        const char *what;
        QByteArray stream;
        int refusal;
        int heads;
    } cases[] = {
        {"one request", get(), 0, 1},
        {"pipelined requests", get() + get("/api/v1/state.xml") + get(), 0, 3},
        {"bodies between heads", post(5) + get() + post(limit) + get(), 0, 4},
        {"bare line ends", "GET / HTTP/1.1\nHost: localhost\n\n", 0, 1},
        {"blank lines before a request", "\r\n\r\n" + get(), 0, 1},
        {"a body of exactly the limit", post(limit), 0, 1},
        {"a body over the limit", post(limit + 1), 413, 0},
        {"a body far over the limit", post(1) + "POST / HTTP/1.1\r\nContent-Length: 1099511627776\r\n\r\n",
         413, 1},
        {"chunked", post(0, "Transfer-Encoding: chunked\r\n"), 411, 0},
        {"two different lengths", post(3, "Content-Length: 4\r\n"), 400, 0},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400, 0},
        {"a head over the limit",
         "GET / HTTP/1.1\r\nX: " + QByteArray(RemoteLimits::kMaxHeaderBytes, 'a') + "\r\n\r\n", 431, 0},
        {"an endless head", "GET /" + QByteArray(100'000, 'a'), 431, 0},
        {"no HTTP", "hello there\r\n\r\n", 400, 0},
        {"HTTP/2 preface", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", 400, 0},
        {"a header without a name", "GET / HTTP/1.1\r\n: x\r\n\r\n", 400, 0},
        {"a header line without a colon", "GET / HTTP/1.1\r\nHost localhost\r\n\r\n", 400, 0},
        {"a bad request after a good one", get() + "garbage\r\n\r\n", 400, 1},
        // After the upgrade the bytes are WebSocket frames, whatever they look like.
        {"an upgrade",
         "GET /api/v1/events HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n" +
             QByteArray("\x81\x85garbage\r\n\r\n", 14),
         0, 1},
    };
    // Pieces of one byte split every line end and number, pieces of 7 put the cuts at shifting
    // places, and the last size sends the whole stream at once. The outcome must be the same each
    // time.
    for (const auto &c : cases)
        for (qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), c.stream.size()})
            EXPECT_EQ(run(c.stream, piece), std::make_pair(c.refusal, c.heads))
                << c.what << ", pieces of " << piece;
}

TEST(RequestFraming, HeadsCarryTheirHeadersAndStayRefusedOnceRefused) {
    RequestFraming framing;
    const auto step = framing.feed("GET /api/v1/events?token=abc HTTP/1.1\r\nHOST: localhost:7590\r\n"
                                   "Authorization:  Bearer xyz \r\nUpgrade: WebSocket\r\n\r\n");
    ASSERT_EQ(step.heads.size(), 1);
    const RequestHead &head = step.heads[0];
    EXPECT_EQ(head.method, "GET");
    EXPECT_EQ(head.target, "/api/v1/events?token=abc");
    // Names are looked up in lower case although the request wrote HOST, and the spaces around a
    // value are removed.
    EXPECT_EQ(head.header("host"), "localhost:7590");
    EXPECT_EQ(head.header("authorization"), "Bearer xyz");
    EXPECT_TRUE(head.isWebSocketUpgrade());
    EXPECT_TRUE(framing.upgraded());

    RequestFraming refused;
    EXPECT_EQ(refused.feed("nonsense\r\n\r\n").refusal, 400);
    // A valid request does not revive a refused framing: after bad bytes there is no telling where
    // the next request starts.
    EXPECT_EQ(refused.feed(get()).refusal, 400);
}
