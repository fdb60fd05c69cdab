#include "settings_model/settings_store.h"
#include "shell/host_remote.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace bk;

// The stored settings decide; a port taken by another program leaves the server off with the
// reason in its status, and the next save with a free port starts it.
TEST(HostRemote, AppliesTheStoredSettingsAndSurvivesAPortInUse) {
    auto kv = std::make_shared<MemoryKeyValueStore>();
    SettingsStore store(kv);
    HostRemote remote(kv, nullptr);
    EXPECT_TRUE(remote.applyStored()) << "off by default: nothing to start";
    EXPECT_FALSE(remote.listening());
    EXPECT_TRUE(remote.remoteAddresses().isEmpty());

    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    RemoteSettings settings;
    settings.enabled = true;
    settings.port = other.serverPort();
    store.saveRemoteSettingsNow(settings); // hand-written: on, but no token yet
    EXPECT_FALSE(remote.applyStored());
    EXPECT_FALSE(remote.listening());
    EXPECT_TRUE(remote.status().contains(QString::number(other.serverPort())))
        << remote.status().toStdString();
    const QString token = store.loadRemoteSettingsNow().token;
    EXPECT_EQ(token.size(), 32) << "a server turned on gets its token, stored";

    const quint16 free = other.serverPort();
    other.close();
    EXPECT_TRUE(remote.applyStored());
    EXPECT_TRUE(remote.listening());
    EXPECT_EQ(remote.server().port(), free);
    ASSERT_FALSE(remote.remoteAddresses().isEmpty());
    EXPECT_EQ(remote.remoteAddresses().first(),
              QStringLiteral("http://127.0.0.1:%1/remote?token=%2").arg(free).arg(token));
    EXPECT_EQ(store.loadRemoteSettingsNow().token, token) << "the stored token stays";

    settings = store.loadRemoteSettingsNow();
    settings.enabled = false;
    store.saveRemoteSettingsNow(settings);
    EXPECT_TRUE(remote.applyStored());
    EXPECT_FALSE(remote.listening());
}
