// Qt Quick Test entry for the views: the process is prepared like the program's (software
// rendering, Basic style), the window's root object exists as a host window, and the modules
// of "BibleKelvora" are imported from the resources.
#include "shell/bible_kelvora_app.h"
#include "shell/entry.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

class ViewTestSetup : public QObject {
    Q_OBJECT
public:
    ViewTestSetup() { bk::prepareProcess(); }

public slots:
    void applicationAvailable() {
        // The program's text family, as the program sets it at start-up.
        if (QFontDatabase::families().contains(QStringLiteral("Roboto"))) {
            QFont font = QGuiApplication::font();
            font.setFamily(QStringLiteral("Roboto"));
            QGuiApplication::setFont(font);
        }
        _app = std::make_unique<bk::BibleKelvoraApp>(QStringList{});
        bk::BibleKelvoraApp::setInstance(_app.get());
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() {
        bk::BibleKelvoraApp::setInstance(nullptr);
        _app.reset();
    }

private:
    std::unique_ptr<bk::BibleKelvoraApp> _app;
};

QUICK_TEST_MAIN_WITH_SETUP(views, ViewTestSetup)

#include "view_test_main.moc"
