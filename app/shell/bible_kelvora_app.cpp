/*
 * Holds what one window was launched with and publishes it in two places, the QML singleton and
 * the window context. setInstance must run before QML first asks for the singleton, because create
 * only hands out the instance already set.
 */
#include "shell/bible_kelvora_app.h"

#include "core/window_context.h"

namespace bk {

namespace {
BibleKelvoraApp *g_instance = nullptr;
}

// The initialisers read _arguments and _mode, not the moved-from parameter, so those members must
// stay declared in this order in the header.
BibleKelvoraApp::BibleKelvoraApp(QStringList arguments, int64_t nowMs, QObject *parent)
    : QObject(parent), _arguments(std::move(arguments)), _mode(parseOutputMode(_arguments)),
      _sessionSeed(sessionSeedForMode(_mode, parseSeed(_arguments), nowMs)),
      _audio(std::make_unique<AudioController>(defaultAssetSource(), realClock())) {
    QQmlEngine::setObjectOwnership(_audio.get(), QQmlEngine::CppOwnership);
}

BibleKelvoraApp::~BibleKelvoraApp() {
    // An instance that is not the published one leaves the pointer and context alone.
    if (g_instance == this) setInstance(nullptr);
}

void BibleKelvoraApp::setRemote(HostRemote *remote) {
    _remote = remote;
    if (remote) QQmlEngine::setObjectOwnership(remote, QQmlEngine::CppOwnership);
}

BibleKelvoraApp *BibleKelvoraApp::instance() {
    return g_instance;
}
void BibleKelvoraApp::setInstance(BibleKelvoraApp *app) {
    g_instance = app;
    setWindowContext(app ? WindowContext{app->mode(), app->sessionSeed(), app->audio()} : WindowContext{});
}

BibleKelvoraApp *BibleKelvoraApp::create(QQmlEngine *, QJSEngine *) {
    Q_ASSERT(g_instance);
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

} // namespace bk
