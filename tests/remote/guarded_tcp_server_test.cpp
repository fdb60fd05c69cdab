// The guard under the HTTP server on its own, with a short idle time: connections that never
// finish a request are let go, and refusals come as a whole HTTP response before the close.
#include "remote/guarded_tcp_server.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace bk;

namespace {
struct Guard : ::testing::Test {
    QList<int> refusals;
    GuardedTcpServer server{[](const RequestHead &, const QString &) { return std::optional<ApiReply>(); },
                            [this](const ApiReply &r, const QByteArray &, const QByteArray &,
                                   const QString &) { refusals << r.status; }};
    Guard() {
        server.setIdleMs(300);
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }
    std::unique_ptr<QTcpSocket> connectClient() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 3000));
        return socket;
    }
    static bool closedWithin(QTcpSocket &socket, int ms) {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
};
} // namespace

TEST_F(Guard, ConnectionsThatNeverFinishARequestAreClosed) {
    auto silent = connectClient();
    auto trickling = connectClient();
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] { trickling->write("X"); });
    trickling->write("GET /api/v1/state HTTP/1.1\r\nX-Pad: ");
    trickle.start(50); // a byte every 50 ms keeps the line busy but never ends the head
    EXPECT_FALSE(closedWithin(*silent, 150)) << "closed before its time";
    EXPECT_TRUE(closedWithin(*silent, 3000));
    EXPECT_TRUE(closedWithin(*trickling, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 0; }, 3000));
}

TEST_F(Guard, ARefusalIsAWholeResponseAndEndsTheConnection) {
    auto client = connectClient();
    QByteArray got;
    QObject::connect(client.get(), &QTcpSocket::readyRead, [&] { got += client->readAll(); });
    client->write("POST /api/v1/intent/lock HTTP/1.1\r\nHost: localhost\r\nContent-Length: 999999\r\n\r\n");
    ASSERT_TRUE(closedWithin(*client, 3000));
    got += client->readAll();
    EXPECT_TRUE(got.startsWith("HTTP/1.1 413 Payload Too Large\r\n")) << got.constData();
    EXPECT_TRUE(got.endsWith("\r\n\r\n{\"error\":\"body-too-large\"}")) << got.constData();
    EXPECT_EQ(refusals, QList<int>{413});
}
