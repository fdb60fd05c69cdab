// The baseline of the start-up benchmark: the smallest Qt Quick window, prepared the way the
// program prepares its windows (software scene graph, Basic style) and titled like it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/StartupBench/MinimalWindow.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
