/*
 * Builds an exposed QML window for capture tests and implements a sink that logs calls and returns
 * preset results.
 */
#include "surface_fixture.h"

#include <QTest>

#include <utility>

namespace bk::testing {

std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QString &body) {
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nWindow {\n" + body + "\n}\n").toUtf8(),
                      QUrl("qrc:/surface_test.qml"));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) qWarning("%s", qPrintable(component.errorString()));
    // A QML error gives a null window; a window that is not exposed in time is still returned,
    // with a warning.
    if (window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    }
    return window;
}

FrameSinkResult RecordingSink::start(const SourceConfig &source) {
    starts.push_back(source);
    return startResult;
}

FrameSinkResult RecordingSink::send(const Frame &frame) {
    frames.push_back({frame.width, frame.height, frame.rgba.toByteArray()});
    // The hook is emptied before it runs, so a send() made from inside it does not run it again.
    if (whileSending) std::exchange(whileSending, nullptr)();
    return sendResult;
}

FrameSinkResult RecordingSink::stop() {
    ++stops;
    return {};
}

} // namespace bk::testing
