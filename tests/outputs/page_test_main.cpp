// Qt Quick Test entry for the output settings page. The process-wide launcher is replaced by one
// whose process starter is the `FakeStarter` singleton of the module "BkTest": it records the
// arguments and starts nothing, or fails with the text it is given. The host's latest seed is 77.
#include "outputs/output_controller.h"
#include "shell/bible_kelvora_app.h"
#include "shell/entry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

namespace {

// Sets up the global objects the QML tests run against and clears them afterwards. Qt Quick Test
// calls the setup slots in turn: the app and launcher are installed once the application object
// exists, then QML gets access to the starter. Launcher and QML share that one starter, so a test
// can set `failure`, trigger a launch and read back the arguments. The launcher's bus reads the
// temporary folder where the seed file is written.
class NoProcess : public bk::OutputProcess {
public:
    qint64 pid() const override { return 1; }
    bool isRunning() const override { return true; }
    void terminate() override {}
};

class FakeStarter : public QObject, public bk::ProcessStarter {
    Q_OBJECT
    Q_PROPERTY(QString failure MEMBER failure)
    Q_PROPERTY(QStringList lastArguments MEMBER lastArguments)
    Q_PROPERTY(int starts MEMBER starts)
public:
    QCoro::Task<bk::ProcessStartResult> startDetached(QString, QStringList arguments) override {
        // Recorded before the failure check, so a refused start also counts and leaves its
        // arguments.
        lastArguments = arguments;
        ++starts;
        if (!failure.isEmpty()) co_return bk::ProcessStartResult{nullptr, failure};
        co_return bk::ProcessStartResult{std::make_unique<NoProcess>(), {}};
    }
    QString failure;
    QStringList lastArguments;
    int starts = 0;
};

} // namespace

class PageTestSetup : public QObject {
    Q_OBJECT
public:
    // The macro constructs this object before the application, so the process is prepared before
    // Qt starts.
    PageTestSetup() { bk::prepareProcess(); }

public slots:
    void applicationAvailable() {
        _app = std::make_unique<bk::BibleKelvoraApp>(QStringList{});
        bk::BibleKelvoraApp::setInstance(_app.get());
        QDir().mkpath(_documents.filePath(QStringLiteral("bk_sync")));
        QFile index(_documents.filePath(QStringLiteral("bk_sync/latest_seed.txt")));
        if (index.open(QIODevice::WriteOnly)) index.write("77");
        _starter = std::make_shared<FakeStarter>();
        _launcher = std::make_unique<bk::OutputController>(bk::OutputController::Ports{
            _starter, bk::SyncBus(_documents.path()), bk::realClock(), QStringLiteral("bible_kelvora")});
        bk::OutputController::setInstance(_launcher.get());
    }
    // Called for each QML test file with its own engine, while the starter stays the same: counts
    // and failure text carry over until a test resets them.
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // The shared_ptr owns the starter, so the JavaScript garbage collector must never delete
        // it.
        QJSEngine::setObjectOwnership(_starter.get(), QJSEngine::CppOwnership);
        qmlRegisterSingletonInstance<QObject>("BkTest", 1, 0, "FakeStarter", _starter.get());
    }
    // Clears the global pointers before the members behind them are destroyed.
    void cleanupTestCase() {
        bk::OutputController::setInstance(nullptr);
        bk::BibleKelvoraApp::setInstance(nullptr);
    }

private:
    // Declared first and so destroyed last: the folder outlives the launcher whose bus points into
    // it.
    QTemporaryDir _documents;
    std::unique_ptr<bk::BibleKelvoraApp> _app;
    std::shared_ptr<FakeStarter> _starter;
    std::unique_ptr<bk::OutputController> _launcher;
};

QUICK_TEST_MAIN_WITH_SETUP(output_page, PageTestSetup)

#include "page_test_main.moc"
