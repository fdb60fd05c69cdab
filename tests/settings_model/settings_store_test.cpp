#include "settings_model/settings_store.h"

#include "coro_wait.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bk;

namespace {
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
    SettingsStore fresh{kv};
    EXPECT_EQ(fresh.loadSettingsNow(), s);
    EXPECT_EQ(fresh.loadPrizeLadderNow(), ladder);
    EXPECT_EQ(kv->values.value(SettingsStore::kSettingsKey), QString::fromStdString(s.toJson()));
}

TEST_F(MemoryStoreFixture, UnreadableTextGivesDefaultsAndStaysStored) {
    for (const char *text : {"   ", "null", "[]", "{", "{\"timerEnabled\":\"false\"}"}) {
        kv->values[SettingsStore::kSettingsKey] = text;
        EXPECT_EQ(store.loadSettingsNow(), AppSettings::defaults()) << text;
        EXPECT_EQ(kv->values[SettingsStore::kSettingsKey], text) << "a failed load must not touch the stored text";
    }
    kv->values[SettingsStore::kLadderKey] = "{}";
    EXPECT_TRUE(store.loadPrizeLadderNow().levels.isEmpty());
    kv->values[SettingsStore::kLadderKey] = "not json";
    EXPECT_EQ(store.loadPrizeLadderNow(), PrizeLadder::defaults15());
}

TEST_F(MemoryStoreFixture, ResetRemovesBothRecordsOnly) {
    store.saveSettingsNow(AppSettings::defaults().copyWith(3));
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
    EXPECT_THROW(store.resetToDefaultsNow(), StoreWriteError);
}

// The real preferences store: a .conf file under a private configuration folder.
class QSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(QSettingsStoreTest, ASaveIsSeenByAFreshInstanceAndSurvivesInTheFile) {
    const AppSettings s = AppSettings::defaults().copyWith(
        5, true, 90, QuestionMode::Manual, BibleScope{"new", {"1 John", "Acts"}, 1, 3},
        CurrencySettings{"NGN", QString::fromUtf8("₦"), true});
    SettingsStore(std::make_shared<QSettingsKeyValueStore>()).saveSettingsNow(s);
    SettingsStore(std::make_shared<QSettingsKeyValueStore>()).savePrizeLadderNow(PrizeLadder::defaults15());

    EXPECT_EQ(SettingsStore(std::make_shared<QSettingsKeyValueStore>()).loadSettingsNow(), s);
    EXPECT_EQ(SettingsStore(std::make_shared<QSettingsKeyValueStore>()).loadPrizeLadderNow(),
              PrizeLadder::defaults15());
    EXPECT_TRUE(QFile::exists(dir.filePath("BibleKelvora/bible_kelvora.conf")));
}

TEST_F(QSettingsStoreTest, AFailedWriteKeepsWhatWasStored) {
    SettingsStore store(std::make_shared<QSettingsKeyValueStore>());
    const AppSettings before = AppSettings::defaults().copyWith(10);
    store.saveSettingsNow(before);
    // A read-only configuration folder: the file cannot be replaced.
    const QString folder = dir.filePath("BibleKelvora");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder + "/probe").exists() || QFile(folder + "/probe").open(QIODevice::WriteOnly)) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_THROW(store.saveSettingsNow(AppSettings::defaults().copyWith(5)), StoreWriteError);
    EXPECT_EQ(store.loadSettingsNow(), before);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
