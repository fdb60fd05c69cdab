#include "shell/entry.h"

#include "content/asset_source.h"
#include "core/error_hooks.h"
#include "core/log.h"
#include "outputs/output_controller.h"
#include "shell/bible_kelvora_app.h"
#include "shell/ndi_broadcast_surface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <memory>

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
        qCWarning(logShell).noquote()
            << "bible_kelvora: no fonts in"
            << QDir::toNativeSeparators(folder.absolutePath()) + "; the system's fonts are used";
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
            qCWarning(logShell).noquote() << "bible_kelvora: the font" << file << "could not be loaded";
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

// Keeps every window of the engine fully transparent from the moment it exists until it has
// drawn its first frame: the window appears with its content, never empty.
class HideUntilFirstFrame : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::PlatformSurface) return false;
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() !=
                           QPlatformSurfaceEvent::SurfaceCreated)
            return false;
        window->setOpacity(0.0);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, connection] {
            QObject::disconnect(*connection);
            window->setOpacity(1.0);
        });
        return false;
    }
};

} // namespace

AppEntry::AppEntry(FrameSink &frames) : _frames(frames) {}
AppEntry::~AppEntry() = default;

bool AppEntry::start(const QStringList &arguments) {
    installErrorHooks();
    _app = std::make_unique<BibleKelvoraApp>(arguments);
    BibleKelvoraApp::setInstance(_app.get());
    // Only the host window runs the remote control; output windows have nothing to control.
    if (_app->isHostWindow()) {
        _remote = std::make_unique<HostRemote>(defaultKeyValueStore(), OutputController::instance());
        _app->setRemote(_remote.get());
    }

    loadPackagedFonts();
    // The lower third is keyed over video: its window needs an alpha buffer, which has to be
    // asked for before the window exists.
    if (_app->mode() == NdiOutputMode::LowerThird) QQuickWindow::setDefaultAlphaBuffer(true);
    HideUntilFirstFrame hide;
    QCoreApplication::instance()->installEventFilter(&hide);
    _engine = std::make_unique<QQmlApplicationEngine>();
    // The modules' qmldir files live at qrc:/BibleKelvora/qmldir, qrc:/BibleKelvora/Core/qmldir, ...
    // (Qt 6.4's resource prefix is "/").
    _engine->addImportPath(QStringLiteral("qrc:/"));
    bool created = false;
    QObject::connect(
        _engine.get(), &QQmlApplicationEngine::objectCreated, _engine.get(),
        [&created](QObject *object, const QUrl &) { created = object != nullptr; }, Qt::DirectConnection);
    _engine->load(QUrl(QStringLiteral("qrc:/BibleKelvora/Main.qml")));
    QCoreApplication::instance()->removeEventFilter(&hide);
    if (!created) {
        qCCritical(logShell) << "bible_kelvora: the window could not be built (QML load failed)";
        return false;
    }
    for (QObject *root : _engine->rootObjects()) {
        if (auto *window = qobject_cast<QQuickWindow *>(root)) {
            _surface = std::make_unique<NdiBroadcastSurface>(
                window, _frames, SourceConfig{_app->ndiSourceNameText(), 1280, 720, 60});
            _surface->open();
            break;
        }
    }
    // The server starts once the window's screens report to its door; a port in use leaves the
    // show running and says so in the log and on the settings' Remote tab.
    if (_remote) _remote->applyStored();
    return true;
}

} // namespace bk
