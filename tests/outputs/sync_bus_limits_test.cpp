// Reading the sync files: what is too large or too deep to be a snapshot
// is refused before it costs memory or stack.

#include "core/sync_bus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;

namespace {

// Checks the size and nesting limits that SyncBus applies to its two kinds of file, the snapshot
// of a seed and the index naming the latest seed. The fixture plants raw bytes under a temporary
// folder, and the tables pair inputs at and just past each limit with the expected result. A
// refused snapshot reads as an empty optional, a refused index as -1. The last test calls the
// nesting check directly, without files.
class SyncBusLimitsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    SyncBus bus{tmp.filePath(QStringLiteral("Documents"))};

    void put(const QString &path, const QByteArray &bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A valid envelope whose whole text is exactly `size` bytes (a prompt fills it up).
    static QByteArray envelopeOfSize(qint64 size) {
        // Head and tail take 38 and 3 bytes, so `size` must be at least 41; each 'x' needs no
        // escaping and adds exactly one byte.
        const QByteArray head = "{\"ts\":1,\"seed\":5,\"payload\":{\"prompt\":\"";
        const QByteArray tail = "\"}}";
        return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    }
    // `depth` nested lists inside the payload, closed properly.
    static QByteArray nestedEnvelope(int depth) {
        return "{\"payload\":{\"options\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}}";
    }
};

} // namespace

TEST_F(SyncBusLimitsTest, ReadsWhatTheHostWrites) {
    const Json payload = Json::parse(R"({"level":3,"options":["a","b","c","d"],"selectedIndex":null})");
    EXPECT_FALSE(bus.read(5)) << "nothing written yet";
    EXPECT_EQ(bus.findLatestSeed(), -1);
    bus.write(5, payload, 1'700'000'000'000);
    EXPECT_EQ(bus.read(5), payload);
    EXPECT_EQ(bus.findLatestSeed(), 5);
    EXPECT_FALSE(bus.read(0));
    EXPECT_FALSE(bus.read(-5));
}

TEST_F(SyncBusLimitsTest, SnapshotsOverTheCapOrNestedTooDeepReadAsNone) {
    // The wrapper of a nested envelope is 24 bytes, so cap / 2 - 20 lists make cap - 16 bytes for
    // an even cap: small enough to pass the size check, which leaves the nesting limit to refuse
    // it.
    const qint64 cap = SyncBus::kMaxSnapshotBytes;
    const int deep = SyncBus::kMaxNesting;
    // Envelope and payload take two levels of nesting.
    const struct {
        const char *what;
        QByteArray bytes;
        bool reads;
    } cases[] = {
        {"exactly at the cap", envelopeOfSize(cap), true},
        {"one byte over the cap", envelopeOfSize(cap + 1), false},
        {"ten megabytes of valid JSON", envelopeOfSize(10 * 1024 * 1024), false},
        {"ten megabytes of nested lists", QByteArray(10 * 1024 * 1024, '['), false},
        {"nested to the limit", nestedEnvelope(deep - 2), true},
        {"nested one level deeper", nestedEnvelope(deep - 1), false},
        {"a megabyte of nesting within the cap", nestedEnvelope(int(cap / 2) - 20), false},
        {"brackets inside a text do not count",
         "{\"payload\":{\"prompt\":\"" + QByteArray(500, '[') + "\\\"" + QByteArray(500, '{') + "\"}}", true},
        {"empty", "", false},
        {"cut mid-write", nestedEnvelope(3).left(20), false},
        {"garbage", "\x01\xff{{\"payload\"", false},
        {"an array", "[{\"payload\":{}}]", false},
        {"payload of the wrong type", "{\"payload\":[1,2,3]}", false},
    };
    for (const auto &c : cases) {
        put(bus.seedFile(5), c.bytes);
        EXPECT_EQ(bus.read(5).has_value(), c.reads) << c.what;
    }
}

// Padding of cap - 2 blanks plus "77" fills the cap exactly. With one blank more, a reader that
// merely cut the text at the cap would return 7, so -1 shows that the whole file is refused.
TEST_F(SyncBusLimitsTest, TheIndexFileIsReadUpToItsCap) {
    const struct {
        const char *what;
        QByteArray bytes;
        int64_t seed;
    } cases[] = {
        {"digits", "77", 77},
        {"digits padded to the cap", QByteArray(SyncBus::kMaxIndexBytes - 2, ' ') + "77", 77},
        {"one byte over the cap", QByteArray(SyncBus::kMaxIndexBytes - 1, ' ') + "77", -1},
        {"ten megabytes", QByteArray(10 * 1024 * 1024, '7'), -1},
        {"letters", "abc", -1},
        {"empty", "", -1},
    };
    for (const auto &c : cases) {
        put(bus.seedIndexFile(), c.bytes);
        EXPECT_EQ(bus.findLatestSeed(), c.seed) << c.what;
    }
}

TEST(SyncBusNesting, CountsOnlyBracketsOutsideTexts) {
    // One brace and two brackets make three levels, so a limit of 3 passes and 2 fails.
    EXPECT_TRUE(SyncBus::nestingWithin("{\"a\":[[1]]}", 3));
    EXPECT_FALSE(SyncBus::nestingWithin("{\"a\":[[1]]}", 2));
    // Only the outer bracket counts. If the escaped quote ended the text, the two brackets after
    // it would raise the depth to 3.
    EXPECT_TRUE(SyncBus::nestingWithin("[\"[[[[\\\"[[\"]", 1)) << "escaped quotes stay inside the text";
    EXPECT_TRUE(SyncBus::nestingWithin("[][][][]", 1)) << "siblings are not nested";
}
