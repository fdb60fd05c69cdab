/*
 * Checks the conditions a remote request has to meet: an exact token, a well-formed Authorization
 * value, a Host header naming this computer, and a place in the client's rate window. The token
 * and Host tests run tables of raw header text through the functions, so a new rule is one more
 * row. The rate limiter is the part that depends on time, and it reads a FakeClock that the test
 * moves itself, so the order of admit and advance calls decides each result.
 */
#include "remote/request_policy.h"

#include "fake_clock.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <gtest/gtest.h>

using namespace bk;

// Length and letter case both count: the refused rows change the last digit, drop one or add one.
// The NUL check passes the length 5 because a QByteArray built from the bare literal would stop at
// the NUL, leaving "ab" on both sides.
TEST(RequestPolicy, TokensMatchOnlyWhenEqualAndNeverWhenNoneIsSet) {
    const struct {
        const char *given, *expected;
        bool equal;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef", true},
        {"0123456789abcdef0123456789abcdee", "0123456789abcdef0123456789abcdef", false},
        {"0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef", false},
        {"0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdef", false},
        {"", "0123456789abcdef0123456789abcdef", false},
        {"", "", false}, // a server without a token lets nobody in
        {"x", "", false},
        {"ABC", "abc", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokensEqual(c.given, c.expected), c.equal) << c.given << " vs " << c.expected;
    // A NUL inside does not end the comparison.
    EXPECT_FALSE(tokensEqual(QByteArray("ab\0cd", 5), QByteArray("ab\0ce", 5)));
}

TEST(RequestPolicy, BearerTokenIsTakenFromTheAuthorizationValue) {
    // The scheme name is matched in any letter case and the spaces around the token are dropped,
    // but a space must separate the two. Anything else gives an empty token, which tokensEqual
    // refuses.
    const struct {
        const char *header, *token;
    } cases[] = {
        {"Bearer abc", "abc"}, {"bearer abc", "abc"}, {"  Bearer   abc  ", "abc"},
        {"Basic abc", ""},     {"Bearerabc", ""},     {"", ""},
        {"Bearer", ""},        {"abc", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bearerToken(c.header), QByteArray(c.token)) << c.header;
}

TEST(RequestPolicy, HostHeaderMustNameThisComputer) {
    // The entries are bare hosts. Port, letter case and a trailing dot belong to the header and
    // must not affect the match, and the long form of ::1 has to match too, so IPv6 hosts cannot
    // be compared as plain text.
    const HostAllowList allow({"localhost", "127.0.0.1", "::1", "192.168.1.20", "studio-pc"});
    const struct {
        const char *header;
        bool allowed;
    } cases[] = {
        {"localhost", true},
        {"localhost:7590", true},
        {"LOCALHOST:7590", true},
        {"localhost.", true},
        {"127.0.0.1:7590", true},
        {"[::1]:7590", true},
        {"[0:0:0:0:0:0:0:1]", true},
        {"192.168.1.20:7590", true},
        {"studio-pc:7590", true},
        {"evil.example:7590", false}, // a name a web page controls (DNS rebinding)
        {"localhost.evil.example", false},
        {"127.0.0.1.nip.io", false},
        {"192.168.1.21", false},
        {"::1", false}, // an IPv6 address without brackets is no Host value
        {"[::1", false},
        {"[::1]x", false},
        {"", false},
        {":7590", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(allow.allows(c.header), c.allowed) << c.header;
}

TEST(RequestPolicy, OtherDevicesAddressesAreAllowedOnlyWhenTheNetworkIsOpen) {
    const HostAllowList local = HostAllowList::forThisComputer(false);
    const HostAllowList lan = HostAllowList::forThisComputer(true);
    for (const char *host : {"localhost:7590", "127.0.0.1", "[::1]:1"}) {
        EXPECT_TRUE(local.allows(host)) << host;
        EXPECT_TRUE(lan.allows(host)) << host;
    }
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        // Loopback addresses are on both lists and would fail the first expectation below; an IPv6
        // address would need brackets. On a machine with no other IPv4 address the loop checks
        // nothing.
        if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol) continue;
        const QByteArray host = a.toString().toLatin1() + ":7590";
        EXPECT_FALSE(local.allows(host)) << host.constData();
        EXPECT_TRUE(lan.allows(host)) << host.constData();
    }
    EXPECT_FALSE(lan.allows("evil.example"));
}

TEST(RequestPolicy, RateLimiterAdmitsAtMostSoManyPerClientInAnySecond) {
    FakeClock clock;
    RateLimiter limit(clock, 50);
    // Admissions fall at 0, 10, ... 490 ms, and the clock stands at 500 ms after the loop.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(limit.admit("10.0.0.2")) << i;
        clock.advance(Ms(10)); // 50 admissions spread over 500 ms
    }
    EXPECT_FALSE(limit.admit("10.0.0.2"));
    EXPECT_TRUE(limit.admit("10.0.0.3")) << "each client has its own allowance";
    clock.advance(Ms(499)); // 999 ms after the first: still 50 in the last second
    EXPECT_FALSE(limit.admit("10.0.0.2"));
    clock.advance(Ms(1)); // the first has left the window
    // At 1000 ms only the admission made at 0 has expired, which frees one place; the one from 10
    // ms still counts, so the next call is refused. The refusals at 500 and 999 ms must not have
    // taken places, or this call would fail as well.
    EXPECT_TRUE(limit.admit("10.0.0.2"));
    EXPECT_FALSE(limit.admit("10.0.0.2"));
    clock.advance(Ms(2000));
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(limit.admit("10.0.0.2")) << i;
}
