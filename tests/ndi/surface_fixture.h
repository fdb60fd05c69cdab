#pragma once
// A real Qt Quick window (software scene graph, offscreen) for the frame-capture tests, and a
// frame sink that records every call and answers as told.

#include "core/frame_sink.h"
#include "fake_clock.h"

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <vector>

namespace bk::testing {

// "import QtQuick; Window { <body> }" shown and exposed.
std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QString &body);

struct SentFrame {
    int width = 0;
    int height = 0;
    QByteArray rgba; // a copy: the bytes are only lent for the call
};

class RecordingSink : public FrameSink {
public:
    std::vector<SourceConfig> starts;
    std::vector<SentFrame> frames;
    int stops = 0;
    // The answer to every start, and to every frame.
    FrameSinkResult startResult;
    FrameSinkResult sendResult;
    // Runs once, inside the next send() after the frame is recorded: a slow sender during which
    // time passes.
    std::function<void()> whileSending;

    FrameSinkResult start(const SourceConfig &source) override;
    FrameSinkResult send(const Frame &frame) override;
    FrameSinkResult stop() override;
};

} // namespace bk::testing
