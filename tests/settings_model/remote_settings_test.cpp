/*
 * Checks how the remote server's settings are stored and how its access token is made. The tests
 * hold on to the in-memory backend beside the store, so they can plant raw text and look at what
 * is left. Text that cannot be read gives the defaults and is not overwritten.
 */
#include "settings_model/settings_store.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace bk;

TEST(RemoteSettings, DefaultsAreOffOnLocalhostWithTheDocumentedText) {
    auto kv = std::make_shared<MemoryKeyValueStore>();
    SettingsStore store{kv};
    EXPECT_EQ(store.loadRemoteSettingsNow(), RemoteSettings::defaults());
    store.saveRemoteSettingsNow(RemoteSettings::defaults());
    EXPECT_EQ(kv->values.value(SettingsStore::kRemoteKey),
              QStringLiteral(R"({"enabled":false,"port":7590,"allowLan":false,"token":""})"));
}

TEST(RemoteSettings, StoredTextReadsLenientlyAndAFailedReadLeavesItInPlace) {
    struct Case {
        const char *text;
        RemoteSettings expected;
    };
    // An empty pair of braces stands for the default record. A port may be text, as in "8001", but
    // 0 and 70000 lie outside the usable range of 1 to 65535 and give the default 7590.
    const Case cases[] = {
        {R"({"enabled":true,"port":8000,"allowLan":true,"token":"ab12"})", {true, 8000, true, "ab12"}},
        {R"({"enabled":true,"port":"8001"})", {true, 8001, false, ""}},
        {R"({"port":0})", {}},
        {R"({"port":70000})", {}},
        {R"({"port":"x"})", {}},
        {R"({"enabled":"yes"})", {}}, // a flag of the wrong kind: the whole record's defaults
        {"[]", {}},
        {"{", {}},
        {"  ", {}},
    };
    for (const Case &c : cases) {
        auto kv = std::make_shared<MemoryKeyValueStore>();
        kv->values[SettingsStore::kRemoteKey] = QString::fromUtf8(c.text);
        EXPECT_EQ(SettingsStore{kv}.loadRemoteSettingsNow(), c.expected) << c.text;
        EXPECT_EQ(kv->values[SettingsStore::kRemoteKey], QString::fromUtf8(c.text));
    }
}

TEST(RemoteSettings, TokensAre128RandomBitsAndAStoredOneIsKept) {
    const QString a = newRemoteToken(), b = newRemoteToken();
    // 32 hex digits of 4 bits each make the 128 bits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    RemoteSettings s;
    const RemoteSettings made = s.withToken();
    EXPECT_EQ(made.token.size(), 32);
    // withToken creates a token only where there is none. A second call must return the same
    // record, or clients that already hold the token would be shut out.
    EXPECT_EQ(made.withToken(), made);
}
