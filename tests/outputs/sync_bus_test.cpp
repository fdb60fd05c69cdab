// The file bus between host and output windows, on real files in a temporary documents folder.

#include "core/sync_bus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace bk;

namespace {

// Exercises the bus from both ends. A write stores an envelope of time, seed and payload in the
// seed's own file and names that seed in the index; a read hands back the payload alone, or
// nothing if the file is unusable. Some tests go through `write`, others plant raw bytes to
// imitate damaged or half-written files. Failures must stay quiet: no exceptions, an empty
// optional or -1, and an index that still names the last good seed. The fixed time keeps the
// expected envelopes exact to the byte.
constexpr int64_t kNow = 1'700'000'000'123;

class SyncBusTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Missing on purpose: the bus creates it, parents included.
    QString documents = tmp.filePath(QStringLiteral("home/Documents"));
    // Members are built in order of declaration, so `tmp` and `documents` must stay above the bus
    // that takes its path from them.
    SyncBus bus{documents};

    QString syncFolder() const { return documents + QStringLiteral("/bk_sync"); }
    QByteArray contents(const QString &path) const {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString &path, const QByteArray &bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

// A payload shaped like a snapshot, with texts outside ASCII.
Json samplePayload() {
    // Holds null, false, escaped quotes and characters of two to four UTF-8 bytes, so a round trip
    // that loses any of these fails the comparison.
    return Json::parse(R"({"uiScreen":"game","level":3,"prompt":"Who wrote \"Ésaïe\"? — 創世記 🙂",)"
                       R"("options":["Moïse","Élie","Daniel","Ruth"],"selectedIndex":null,"isCorrect":false,)"
                       R"("disabledOptions":[1,3],"prizeLevels":["₦100","€200"]})");
}

} // namespace

TEST_F(SyncBusTest, WriteThenReadRoundTripsTheExactEnvelope) {
    const Json payload = samplePayload();
    ASSERT_FALSE(QFileInfo::exists(documents));
    bus.write(42, payload, kNow);

    EXPECT_TRUE(QFileInfo(syncFolder()).isDir()) << "created with its parents";
    const QByteArray text = contents(syncFolder() + QStringLiteral("/seed_42.json"));
    // Key order ts, seed, payload; compact; raw UTF-8 (no \u escapes of the texts).
    const QByteArray expected = QByteArray("{\"ts\":1700000000123,\"seed\":42,\"payload\":") +
                                QByteArray::fromStdString(payload.dump()) + "}";
    // Compared as bytes, not as parsed JSON, because parsing would hide a change of key order or
    // spacing.
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains("創世記 🙂"));
    EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("Moïse")));
    EXPECT_EQ(contents(syncFolder() + QStringLiteral("/latest_seed.txt")), "42")
        << "the digits, nothing else";

    const std::optional<Json> back = bus.read(42);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, payload);
    EXPECT_EQ(QString::fromStdString((*back)["prompt"].get<std::string>()),
              QStringLiteral("Who wrote \"Ésaïe\"? — 創世記 🙂"));
    EXPECT_EQ(bus.findLatestSeed(), 42);

    // Another session takes the index over; the first session's file stays.
    bus.write(7, Json::object({{"level", 1}}), kNow + 1);
    // The index shrinks from "42" to "7" here; a rewrite without truncation would leave "72".
    EXPECT_EQ(contents(syncFolder() + QStringLiteral("/latest_seed.txt")), "7");
    EXPECT_EQ(bus.findLatestSeed(), 7);
    EXPECT_EQ(bus.read(42), payload);
    EXPECT_EQ(bus.read(7), Json::object({{"level", 1}}));
    EXPECT_FALSE(bus.read(8)) << "no file for that seed";
}

TEST_F(SyncBusTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // Never a failure towards the caller: the bad bytes become U+FFFD and the file stays valid.
    bus.write(3, Json::object({{"prompt", std::string("ok \xff\xfe end")}}), kNow);
    const std::optional<Json> back = bus.read(3);
    ASSERT_TRUE(back);
    // EF BF BD is U+FFFD in UTF-8. Each of the two bad bytes gets its own replacement, and the
    // text around them survives.
    EXPECT_EQ((*back)["prompt"], "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_EQ(bus.findLatestSeed(), 3);
}

TEST_F(SyncBusTest, SeedsOfZeroAndBelowAreNeitherWrittenNorRead) {
    // Runs before any valid write, so the sync folder can only appear if a refused seed creates
    // it.
    for (int64_t seed : {0, -5}) {
        bus.write(seed, samplePayload(), kNow);
        EXPECT_FALSE(QFileInfo::exists(syncFolder())) << "seed " << seed << " touched the folder";
    }
    // Gives the index a known value, so a refused seed that overwrites it shows up.
    bus.write(9, samplePayload(), kNow);
    for (int64_t seed : {0, -5}) {
        // A valid file under such a name is still ignored.
        put(bus.seedFile(seed),
            QByteArray::fromStdString(SyncBus::encodeEnvelope(seed, samplePayload(), kNow)));
        EXPECT_FALSE(bus.read(seed)) << seed;
        bus.write(seed, samplePayload(), kNow);
        EXPECT_EQ(bus.findLatestSeed(), 9) << "seed " << seed << " replaced the index";
    }
}

TEST_F(SyncBusTest, FindLatestSeedParsesTheTrimmedDecimalText) {
    EXPECT_EQ(bus.findLatestSeed(), -1) << "no folder";
    QDir().mkpath(syncFolder());
    EXPECT_EQ(bus.findLatestSeed(), -1) << "no index file";
    // The whole trimmed text must be a decimal number: "42abc" does not count as 42. The largest
    // int64 value is accepted, and one more gives -1 instead of wrapping or being clamped.
    const std::pair<QByteArray, int64_t> cases[] = {
        {"abc", -1},
        {"", -1},
        {" \n\t", -1},
        {" 42 \n", 42},
        {"42\r\n", 42},
        {"42abc", -1},
        {"4 2", -1},
        {"0x2A", -1},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", -1},
        {"123456789012345678901234567890", -1},
        {QByteArray(100, '7'), -1},
        {QByteArray(50, ' ') + "42", 42},
        {"\xff\xfe", -1},
    };
    for (const auto &[text, seed] : cases) {
        put(bus.seedIndexFile(), text);
        EXPECT_EQ(bus.findLatestSeed(), seed) << "index file holding \"" << text.toStdString() << "\"";
    }
    // The file has to go first, since a folder cannot be created under a name that is taken.
    QFile::remove(bus.seedIndexFile());
    QDir().mkpath(bus.seedIndexFile());
    EXPECT_EQ(bus.findLatestSeed(), -1) << "index is a folder";
}

TEST_F(SyncBusTest, MalformedSnapshotFilesReadAsNone) {
    // The payload must be an object, and nothing but white space may follow the envelope. The
    // cases with trailing garbage and two envelopes start with a valid one, so a parser that
    // stopped after the first value would wrongly accept them.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", ""},
        {"blanks only", " \n\t\r\n  "},
        {"not JSON", "snapshot"},
        {"JSON array", "[{\"payload\":{}}]"},
        {"JSON text", "\"payload\""},
        {"object without payload", "{\"ts\":1,\"seed\":5}"},
        {"payload is an array", "{\"ts\":1,\"seed\":5,\"payload\":[1,2]}"},
        {"payload is a text", "{\"ts\":1,\"seed\":5,\"payload\":\"{}\"}"},
        {"payload is null", "{\"ts\":1,\"seed\":5,\"payload\":null}"},
        {"trailing garbage", "{\"payload\":{}}}"},
        {"two envelopes", "{\"payload\":{}}{\"payload\":{}}"},
        {"invalid UTF-8 in a text", "{\"payload\":{\"prompt\":\"\xff\xfe\xc3\"}}"},
        {"invalid UTF-8 bytes", "\xff\xfe\x00\x01\xc3\x28"},
        {"NUL bytes", QByteArray(64, '\0')},
        {"deep nesting cut off", QByteArray(100000, '[')},
    };
    for (const auto &[what, bytes] : cases) {
        put(bus.seedFile(5), bytes);
        EXPECT_FALSE(bus.read(5)) << what;
    }
    // A good file under the same name does read, so the refusals above come from the contents and
    // not from the path.
    put(bus.seedFile(5), " \n{\"payload\":{\"a\":1}}\n ");
    EXPECT_EQ(bus.read(5), Json::object({{"a", 1}})) << "white space around the envelope is fine";
}

TEST_F(SyncBusTest, TenMegabytesOfGarbageReadAsNone) {
    // A fixed seed yields the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // Left uninitialized because the loop below fills every byte.
    QByteArray garbage(10 * 1024 * 1024, Qt::Uninitialized);
    for (char &c : garbage)
        c = char(rng());
    put(bus.seedFile(6), garbage);
    EXPECT_FALSE(bus.read(6));
    // Almost valid: a huge text that never closes.
    put(bus.seedFile(6), "{\"payload\":{\"prompt\":\"" + QByteArray(10 * 1024 * 1024, 'x'));
    EXPECT_FALSE(bus.read(6));
}

TEST_F(SyncBusTest, AFileCutAnywhereMidWriteReadsAsNone) {
    // What a reader in another process can see while the host rewrites the file in place.
    const std::string full = SyncBus::encodeEnvelope(11, samplePayload(), kNow);
    // Runs from the empty file up to the text lacking only its last brace. ASSERT stops at the
    // first cut that reads, instead of reporting hundreds.
    for (size_t length = 0; length < full.size(); ++length) {
        put(bus.seedFile(11), QByteArray::fromStdString(full.substr(0, length)));
        ASSERT_FALSE(bus.read(11)) << "cut at " << length << ": " << full.substr(0, length);
    }
    // The uncut text must read, or the loop would also pass with a reader that refuses everything.
    put(bus.seedFile(11), QByteArray::fromStdString(full));
    EXPECT_EQ(bus.read(11), samplePayload());
}

TEST_F(SyncBusTest, AnUnwritableDocumentsFolderLeavesWriteSilentAndReadEmpty) {
    // A regular file used as a parent folder blocks creation even for a privileged user, whom
    // permission bits might not stop.
    const QString file = tmp.filePath(QStringLiteral("file.txt"));
    put(file, "a regular file");
    SyncBus blocked(file + QStringLiteral("/sub"));
    EXPECT_NO_THROW(blocked.write(5, samplePayload(), kNow));
    // An empty path is how a folder that could not be created is reported.
    EXPECT_TRUE(blocked.ensureFolder().isEmpty());
    EXPECT_FALSE(blocked.read(5));
    EXPECT_EQ(blocked.findLatestSeed(), -1);
    EXPECT_EQ(contents(file), "a regular file");
}

TEST_F(SyncBusTest, AFailedSnapshotWriteLeavesTheIndexAlone) {
    bus.write(3, samplePayload(), kNow);
    QDir().mkpath(bus.seedFile(5)); // the snapshot's name is taken by a folder
    // The snapshot cannot be opened for writing, so the index must keep naming 3. Naming 5 would
    // send readers to a seed without a snapshot.
    EXPECT_NO_THROW(bus.write(5, samplePayload(), kNow));
    EXPECT_EQ(bus.findLatestSeed(), 3);
    EXPECT_FALSE(bus.read(5));
    EXPECT_EQ(bus.read(3), samplePayload());
}

TEST_F(SyncBusTest, FileNamesUseThePlatformSeparator) {
    const QString sep = QDir::separator();
    // Qt builds paths with forward slashes, so the expected folder is converted to match the
    // native form the bus returns.
    const QString folder = QDir::toNativeSeparators(documents) + sep + QStringLiteral("bk_sync");
    EXPECT_EQ(bus.folderPath(), folder);
    EXPECT_EQ(bus.seedFile(7), folder + sep + QStringLiteral("seed_7.json"));
    // This seed does not fit in 32 bits, so a narrowing conversion would change the file name.
    EXPECT_EQ(bus.seedFile(1234567890123), folder + sep + QStringLiteral("seed_1234567890123.json"));
    EXPECT_EQ(bus.seedIndexFile(), folder + sep + QStringLiteral("latest_seed.txt"));
    EXPECT_EQ(SyncBus(documents + QStringLiteral("/")).seedFile(7), bus.seedFile(7)) << "trailing separator";
    EXPECT_FALSE(QFileInfo::exists(folder)) << "naming a file creates nothing";
    EXPECT_EQ(bus.ensureFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SyncBusTest, RewritesHappenInPlace) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "inode numbers are checked on Linux only";
#else
    // Readers poll the same file: it must be truncated and rewritten, never replaced by another.
    auto inode = [](const QString &path) {
        // Returns 0 when stat fails. The ASSERT_NE on the first snapshot number keeps two failed
        // lookups from comparing as equal.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    Json big = samplePayload();
    // Makes the first snapshot far longer than the second, so leftover bytes would show after the
    // rewrite.
    big["explanation"] = std::string(5000, 'e');
    bus.write(21, big, kNow);
    const ino_t snapshotBefore = inode(bus.seedFile(21));
    const ino_t indexBefore = inode(bus.seedIndexFile());
    ASSERT_NE(snapshotBefore, ino_t(0));

    const Json small = Json::object({{"level", 2}});
    bus.write(21, small, kNow + 5);
    // Writing a temporary file and renaming it over the old one would give the name a different
    // inode.
    EXPECT_EQ(inode(bus.seedFile(21)), snapshotBefore);
    EXPECT_EQ(inode(bus.seedIndexFile()), indexBefore);
    EXPECT_EQ(contents(bus.seedFile(21)),
              QByteArray::fromStdString(SyncBus::encodeEnvelope(21, small, kNow + 5)))
        << "the shorter snapshot leaves nothing of the longer one behind";
    EXPECT_EQ(bus.read(21), small);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    // The list comes sorted by name, which fixes the order expected below.
    const QStringList entries = QDir(syncFolder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("latest_seed.txt"), QStringLiteral("seed_21.json")}))
        << "no temporary files";
#endif
}
