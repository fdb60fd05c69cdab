#pragma once
// A real Qt Quick window (software scene graph, offscreen) for the frame-capture tests, and a
// stand-in host on the `ndi_sender` channel that records every call and replies as told.

#include "fake_clock.h"
#include "shell/method_channel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace bk::testing {

// "import QtQuick; Window { <body> }" shown and exposed.
std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QString &body);

struct RecordedCall {
    QString method;
    QVariant arguments; // a deep copy: the frame bytes are only lent for the call
};

class StandInHost {
public:
    enum class Mode { Reply, FailStart, Defer };
    StandInHost();
    ~StandInHost();
    Mode mode = Mode::Reply;
    std::vector<RecordedCall> calls;
    std::vector<ReplyCallback> deferred; // the replies held back in Defer mode

    int count(const QString &method) const;
    const QVariantMap lastArguments(const QString &method) const;
};

} // namespace bk::testing
