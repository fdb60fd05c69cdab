// Qt Quick Test entry for the instruction screen's views: the process is prepared like the
// program's (software rendering, Basic style, packaged fonts), the window's root object exists,
// and the modules of "BibleKelvora" are imported from the resources. BK_SHOTS names a folder for
// the screenshots some tests save (tools/screenshots/instructions_tour.sh).
#include "content/asset_source.h"
#include "shell/bible_kelvora_app.h"
#include "shell/entry.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

class ViewTestSetup : public QObject {
    Q_OBJECT
public:
    ViewTestSetup() { bk::prepareProcess(); }

public slots:
    void applicationAvailable() {
        const QDir fonts(QStringLiteral(BK_FONTS_DIR));
        for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (QFontDatabase::families().contains(QStringLiteral("Roboto"))) {
            QFont font = QGuiApplication::font();
            font.setFamily(QStringLiteral("Roboto"));
            QGuiApplication::setFont(font);
        }
        _app = std::make_unique<bk::BibleKelvoraApp>(QStringList{});
        bk::BibleKelvoraApp::setInstance(_app.get());
    }
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("bkShotsDir"),
                                                  qEnvironmentVariable("BK_SHOTS"));
    }
    void cleanupTestCase() {
        bk::BibleKelvoraApp::setInstance(nullptr);
        _app.reset();
    }

private:
    std::unique_ptr<bk::BibleKelvoraApp> _app;
};

QUICK_TEST_MAIN_WITH_SETUP(instruction_views, ViewTestSetup)

#include "qml_test_main.moc"
