/*
 * Drives the remote settings form against an in-memory store and checks which edits reach it. Each
 * test opens a form, which loads at once, changes fields, calls save() and then looks at the raw
 * stored text or at the decoded record. The form and a separate SettingsStore share one key-value
 * store, so what was saved is read back without asking the form. Writes can be made to fail on
 * demand, which tells an edit held by the form from one that was stored.
 */
#include "settings_ui/remote_settings_form.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bk;

namespace {

struct FailingStore : MemoryKeyValueStore {
    bool failing = false;
    void write(const QString &k, const QString &text) override {
        // Throws before the base class is reached, so a failed write leaves the stored values as
        // they were.
        if (failing) throw StoreWriteError("read-only");
        MemoryKeyValueStore::write(k, text);
    }
};

struct RemoteSettingsFormTest : ::testing::Test {
    // Declared before store, which is built from it; members are initialised in this order.
    std::shared_ptr<FailingStore> kv = std::make_shared<FailingStore>();
    SettingsStore store{kv};

    std::unique_ptr<RemoteSettingsForm> openForm() {
        auto form = std::make_unique<RemoteSettingsForm>(kv);
        form->load();
        return form;
    }
};

} // namespace

TEST_F(RemoteSettingsFormTest, FirstUseShowsANewTokenThatTheFirstSaveStores) {
    auto form = openForm();
    EXPECT_FALSE(form->serverEnabled());
    EXPECT_EQ(form->portText(), QStringLiteral("7590"));
    EXPECT_FALSE(form->allowLan());
    ASSERT_EQ(form->token().size(), 32);
    EXPECT_TRUE(kv->values.isEmpty()) << "nothing is written before SAVE";

    const QString shown = form->token();
    QSignalSpy saved(form.get(), &RemoteSettingsForm::saved);
    form->setServerEnabled(true);
    form->setAllowLan(true);
    form->setPortText(QStringLiteral("8080"));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(saved.size(), 1);
    // Compared as exact text, so the order of the fields and the lack of spaces count too.
    EXPECT_EQ(kv->values.value(SettingsStore::kRemoteKey).toStdString(),
              R"({"enabled":true,"port":8080,"allowLan":true,"token":")" + shown.toStdString() + R"("})");

    // Reopened: the stored token again, not a new one.
    EXPECT_EQ(openForm()->token(), shown);
}

TEST_F(RemoteSettingsFormTest, RegenerateReplacesTheTokenOnlyWhenSaved) {
    auto form = openForm();
    ASSERT_TRUE(form->save());
    const QString first = form->token();
    form->regenerateToken();
    EXPECT_NE(form->token(), first);
    EXPECT_EQ(form->token().size(), 32);
    EXPECT_EQ(store.loadRemoteSettingsNow().token, first) << "the old token works until SAVE";
    ASSERT_TRUE(form->save());
    EXPECT_EQ(store.loadRemoteSettingsNow().token, form->token());
}

TEST_F(RemoteSettingsFormTest, APortOutsideOneTo65535IsRefusedAndNothingIsWritten) {
    auto form = openForm();
    ASSERT_TRUE(form->save());
    const auto before = kv->values;
    struct Case {
        const char *typed;
        const char *kept;
        bool valid;
    };
    // Non-digits are dropped and five digits are kept: "80a81" becomes 8081 and "123456" becomes
    // 12345. "65536" fits in five digits, so it stays in the field and is refused by its value.
    for (const Case &c : {Case{"", "", false}, Case{"0", "0", false}, Case{"65536", "65536", false},
                          Case{"123456", "12345", true}, Case{"80a81", "8081", true}, Case{" 1 ", "1", true},
                          Case{"65535", "65535", true}}) {
        form->setPortText(QString::fromUtf8(c.typed));
        EXPECT_EQ(form->portText(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(form->portError().isEmpty(), c.valid) << c.typed;
        if (c.valid) continue;
        // Makes the form differ from the stored record, so a write that slipped through would
        // change the values compared below.
        form->setServerEnabled(true);
        EXPECT_FALSE(form->save()) << c.typed;
        EXPECT_EQ(form->lastError(), QStringLiteral("The port must be a number from 1 to 65535."));
        EXPECT_EQ(kv->values, before) << c.typed;
    }
}

TEST_F(RemoteSettingsFormTest, AStoreThatCannotBeWrittenKeepsTheEditsAndSaysSo) {
    kv->values[SettingsStore::kRemoteKey] = QStringLiteral("{not json");
    auto form = openForm();
    EXPECT_EQ(form->portText(), QStringLiteral("7590")) << "unreadable stored text reads as the defaults";
    kv->failing = true;
    form->setServerEnabled(true);
    QSignalSpy saved(form.get(), &RemoteSettingsForm::saved);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(form->lastError(), QStringLiteral("The remote control settings could not be saved."));
    EXPECT_EQ(kv->values.value(SettingsStore::kRemoteKey), QStringLiteral("{not json"));
    EXPECT_TRUE(form->serverEnabled());
    kv->failing = false;
    // Nothing is typed again: the edit made before the failure is what gets stored now.
    EXPECT_TRUE(form->save());
    EXPECT_TRUE(store.loadRemoteSettingsNow().enabled);
}
