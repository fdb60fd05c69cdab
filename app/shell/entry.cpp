#include "shell/entry.h"

#include "content/asset_source.h"
#include "shell/bible_kelvora_app.h"
#include "shell/error_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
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

namespace {

// Loads every font of <data folder>/fonts (the icon font and the text family packaged with the
// program) and makes Roboto, else Liberation Sans, the default family of every text.
void loadPackagedFonts() {
    const QDir folder(dataFolder() + QStringLiteral("/fonts"));
    const QStringList files =
        folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        std::fprintf(stderr, "bible_kelvora: no fonts in %s; the system's fonts are used\n",
                     qPrintable(QDir::toNativeSeparators(folder.absolutePath())));
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
            std::fprintf(stderr, "bible_kelvora: the font %s could not be loaded\n", qPrintable(file));
    }
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Roboto"), QStringLiteral("Liberation Sans")}) {
        if (!families.contains(family)) continue;
        QFont font = QGuiApplication::font();
        font.setFamily(family);
        QGuiApplication::setFont(font);
        break;
    }
}

} // namespace

AppEntry::AppEntry() = default;
AppEntry::~AppEntry() = default;

bool AppEntry::start(const QStringList &arguments) {
    installErrorHooks();
    _app = std::make_unique<BibleKelvoraApp>(arguments);
    BibleKelvoraApp::setInstance(_app.get());

    loadPackagedFonts();
    _engine = std::make_unique<QQmlApplicationEngine>();
    // The module's qmldir lives at qrc:/BibleKelvora/qmldir (Qt 6.4's resource prefix is "/").
    _engine->addImportPath(QStringLiteral("qrc:/"));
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
