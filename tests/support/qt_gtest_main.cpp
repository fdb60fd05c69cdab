// GoogleTest entry with a Qt application object, so that coroutines, timers and QSettings work.
// Each test program runs in its own home folder (BK_TEST_HOME, set at build time), so no test
// reads or writes the settings and documents of the user who runs it.
#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#ifdef BK_TEST_HOME
    const QByteArray home = BK_TEST_HOME;
    QDir().mkpath(QString::fromUtf8(home));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("BK_TEST_HOME", home);
#endif
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
