#include "shell/entry.h"

#include "shell/bible_kelvora_app.h"
#include "shell/error_hooks.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>

namespace bk {

void prepareProcess() {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#if defined(Q_OS_LINUX)
    // The FFmpeg backend of Qt 6.4 ignores loops and crashes without an audio device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

AppEntry::AppEntry() = default;
AppEntry::~AppEntry() = default;

bool AppEntry::start(const QStringList &arguments) {
    installErrorHooks();
    _app = std::make_unique<BibleKelvoraApp>(arguments);
    BibleKelvoraApp::setInstance(_app.get());

    _engine = std::make_unique<QQmlApplicationEngine>();
    bool created = false;
    QObject::connect(
        _engine.get(), &QQmlApplicationEngine::objectCreated, _engine.get(),
        [&created](QObject *object, const QUrl &) { created = object != nullptr; }, Qt::DirectConnection);
    _engine->load(QUrl(QStringLiteral("qrc:/BibleKelvora/shell/Main.qml")));
    if (!created) {
        std::fprintf(stderr, "bible_kelvora: the window could not be built (QML load failed)\n");
        return false;
    }
    return true;
}

} // namespace bk
