#include "surface_fixture.h"

#include <QTest>

namespace bk::testing {

std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QString &body) {
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nWindow {\n" + body + "\n}\n").toUtf8(),
                      QUrl("qrc:/surface_test.qml"));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) qWarning("%s", qPrintable(component.errorString()));
    if (window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    }
    return window;
}

StandInHost::StandInHost() {
    Messenger::instance().setHandler(
        "ndi_sender", [this](const QString &method, const QVariant &arguments, ReplyCallback reply) {
            QVariant copy = arguments;
            if (arguments.typeId() == QMetaType::QVariantMap) {
                QVariantMap map = arguments.toMap();
                if (map.contains("rgba"))
                    map["rgba"] =
                        QByteArray(map["rgba"].toByteArray().constData(), map["rgba"].toByteArray().size());
                copy = map;
            }
            calls.push_back({method, copy});
            if (mode == Mode::FailStart && method == "start")
                reply(MethodReply::error("ndi_start_failed", "NDI start failed", "NDI runtime not found"));
            else if (mode == Mode::Defer && method == "sendFrameRgba")
                deferred.push_back(std::move(reply));
            else
                reply(MethodReply::success(true));
        });
}

StandInHost::~StandInHost() {
    Messenger::instance().setHandler("ndi_sender", {});
}

int StandInHost::count(const QString &method) const {
    int n = 0;
    for (const RecordedCall &call : calls)
        n += call.method == method;
    return n;
}

const QVariantMap StandInHost::lastArguments(const QString &method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return it->arguments.toMap();
    return {};
}

} // namespace bk::testing
