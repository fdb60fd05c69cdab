/*
 * Runs the settings store against two backends: a map in memory, which tests can inspect and make
 * fail, and the real QSettings file in a temporary folder. A load that finds nothing or cannot
 * read the text returns defaults, while a failed write or reset throws StoreWriteError and leaves
 * the old record. The calls wrapped in waitFor are the asynchronous forms; those ending in Now
 * give their result directly. The file tests take write access away from the folder and have to
 * give it back before cleanup.
 */
#include "settings_model/settings_store.h"

#include "coro_wait.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace bk;

namespace {
// kv must be declared before store, whose initializer uses it. GoogleTest builds a new fixture for
// each test, so each one starts with an empty map.
struct MemoryStoreFixture : ::testing::Test {
    std::shared_ptr<MemoryKeyValueStore> kv = std::make_shared<MemoryKeyValueStore>();
    SettingsStore store{kv};
};
} // namespace

TEST_F(MemoryStoreFixture, EmptyStoreGivesDefaults) {
    EXPECT_EQ(bk::testing::waitFor(store.loadSettings()), AppSettings::defaults());
    EXPECT_EQ(bk::testing::waitFor(store.loadPrizeLadder()), PrizeLadder::defaults15());
}

TEST_F(MemoryStoreFixture, SaveThenLoadInAFreshStore) {
    const AppSettings s = AppSettings::defaults().copyWith(10, false, 45);
    PrizeLadder ladder;
    ladder.levels = {{1, 100, false}, {2, 200, true}};
    bk::testing::waitFor(store.saveSettings(s));
    bk::testing::waitFor(store.savePrizeLadder(ladder));
    // A second store over the same map shows that the values come from the stored text and not
    // from something the first store remembers.
    SettingsStore fresh{kv};
    EXPECT_EQ(fresh.loadSettingsNow(), s);
    EXPECT_EQ(fresh.loadPrizeLadderNow(), ladder);
    EXPECT_EQ(kv->values.value(SettingsStore::kSettingsKey), QString::fromStdString(s.toJson()));
}

TEST_F(MemoryStoreFixture, UnreadableTextGivesDefaultsAndStaysStored) {
    for (const char *text : {"   ", "null", "[]", "{", "{\"timerEnabled\":\"false\"}"}) {
        kv->values[SettingsStore::kSettingsKey] = text;
        EXPECT_EQ(store.loadSettingsNow(), AppSettings::defaults()) << text;
        EXPECT_EQ(kv->values[SettingsStore::kSettingsKey], text)
            << "a failed load must not touch the stored text";
    }
    // An object without levels is readable and means an empty ladder, so the 15 default levels do
    // not step in; they are only for text that cannot be read.
    kv->values[SettingsStore::kLadderKey] = "{}";
    EXPECT_TRUE(store.loadPrizeLadderNow().levels.isEmpty());
    kv->values[SettingsStore::kLadderKey] = "not json";
    EXPECT_EQ(store.loadPrizeLadderNow(), PrizeLadder::defaults15());
}

TEST_F(MemoryStoreFixture, ResetRemovesBothRecordsOnly) {
    store.saveSettingsNow(AppSettings::defaults().copyWith(3));
    // The empty ladder matters: had the reset left this record in place, the load below would
    // return no levels instead of the defaults.
    store.savePrizeLadderNow(PrizeLadder{});
    kv->values["other"] = "kept";
    bk::testing::waitFor(store.resetToDefaults());
    EXPECT_EQ(store.loadSettingsNow(), AppSettings::defaults());
    EXPECT_EQ(store.loadPrizeLadderNow(), PrizeLadder::defaults15());
    EXPECT_EQ(kv->values.value("other"), "kept");
}

TEST_F(MemoryStoreFixture, StoreFailuresReachTheCaller) {
    kv->failWrites = true;
    EXPECT_THROW(bk::testing::waitFor(store.saveSettings(AppSettings::defaults())), StoreWriteError);
    // A reset changes the backend too, so a failure there has to be reported in the same way as a
    // failed save.
    EXPECT_THROW(store.resetToDefaultsNow(), StoreWriteError);
}

namespace {
// Makes a folder unwritable even for root: the immutable attribute of ext2/3/4, xfs, btrfs.
// False when the file system or the rights do not allow it.
bool setImmutable(const QString &path, bool on) {
#if defined(Q_OS_LINUX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The set call replaces all the attributes at once, so the current ones are read first and
    // only the immutable bit is changed.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Linux lets only a process with the right capability change this bit, so for an ordinary
        // user the call fails and the result is false.
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(on);
    return false;
#endif
}

// A folder this process cannot write into: read-only permissions, or the immutable attribute
// when permissions do not bind (root).
bool makeUnwritable(const QString &folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root is not bound by permission bits, so the only sure test is to try creating a file.
    QFile probe(folder + "/probe");
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.close();
    // The probe has to go before the attribute is set, since nothing can be deleted from an
    // immutable folder.
    probe.remove();
    return setImmutable(folder, true);
}

void makeWritable(const QString &folder) {
    // The attribute goes first because permissions of an immutable folder cannot be changed. The
    // result is ignored: where the attribute was never set or is not supported, restoring the
    // permissions is enough.
    setImmutable(folder, false);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
} // namespace

// The real preferences store: a .conf file under a private configuration folder.
class QSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The path applies only to QSettings objects created afterwards, so it is set before a
        // test body makes its first store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // Runs before dir is destroyed, and also after a failed assertion or a skip. Without it
    // QTemporaryDir could not delete a folder left unwritable.
    void TearDown() override { makeWritable(dir.filePath("BibleKelvora")); }
    QTemporaryDir dir;
};

TEST_F(QSettingsStoreTest, ASaveIsSeenByAFreshInstanceAndSurvivesInTheFile) {
    const AppSettings s = AppSettings::defaults().copyWith(
        5, true, 90, QuestionMode::Manual, BibleScope{"new", {"1 John", "Acts"}, 1, 3},
        CurrencySettings{"NGN", QString::fromUtf8("₦"), true});
    SettingsStore(std::make_shared<QSettingsKeyValueStore>()).saveSettingsNow(s);
    SettingsStore(std::make_shared<QSettingsKeyValueStore>()).savePrizeLadderNow(PrizeLadder::defaults15());

    // Every call gets its own store and backend, so nothing can be carried over inside the objects
    // that saved.
    EXPECT_EQ(SettingsStore(std::make_shared<QSettingsKeyValueStore>()).loadSettingsNow(), s);
    EXPECT_EQ(SettingsStore(std::make_shared<QSettingsKeyValueStore>()).loadPrizeLadderNow(),
              PrizeLadder::defaults15());
    EXPECT_TRUE(QFile::exists(dir.filePath("BibleKelvora/bible_kelvora.conf")));
}

TEST_F(QSettingsStoreTest, AFailedWriteKeepsWhatWasStored) {
    SettingsStore store(std::make_shared<QSettingsKeyValueStore>());
    // 10 differs from the default 15 and from the 5 tried later, so the checks can tell old data,
    // defaults and a half-done write apart. This first save also creates the folder that is locked
    // next.
    const AppSettings before = AppSettings::defaults().copyWith(10);
    store.saveSettingsNow(before);
    const QString folder = dir.filePath("BibleKelvora");
    if (!makeUnwritable(folder)) {
        makeWritable(folder);
        GTEST_SKIP() << "no way to make a folder unwritable here";
    }
    EXPECT_THROW(store.saveSettingsNow(AppSettings::defaults().copyWith(5)), StoreWriteError);
    // QSettings holds a changed value in memory until it is synced, so the same store would answer
    // 5 here if the failed value were not discarded.
    EXPECT_EQ(store.loadSettingsNow(), before) << "the store returns what is on disk";
    EXPECT_THROW(store.resetToDefaultsNow(), StoreWriteError);
    EXPECT_EQ(SettingsStore(std::make_shared<QSettingsKeyValueStore>()).loadSettingsNow(), before);
    makeWritable(folder);
    // The same store object must work again once the folder is writable; an earlier failure may
    // not stick to it.
    store.saveSettingsNow(AppSettings::defaults().copyWith(5));
    EXPECT_EQ(store.loadSettingsNow().questionsPerGame, 5);
}
