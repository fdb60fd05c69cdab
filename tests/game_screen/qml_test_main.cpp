// Qt Quick Test entry for the game screen's views: the BibleKelvora modules from their resources.

#include <QObject>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(game_screen_views, Setup)

#include "qml_test_main.moc"
