#include "shell/ndi_broadcast_surface.h"

#include "core/error_hooks.h"

#include <QQuickWindow>

#include <cmath>
#include <exception>
#include <optional>

namespace bk {

NdiBroadcastSurface::NdiBroadcastSurface(QQuickWindow *window, FrameSink &sink, SourceConfig config,
                                         std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), _sink(sink), _config(std::move(config)), _boundaryKey(window),
      _clock(std::move(clock)) {}

NdiBroadcastSurface::~NdiBroadcastSurface() {
    close();
}

Ms NdiBroadcastSurface::framePeriod(int fps) {
    return Ms(std::lround(1000.0 / double(std::max(fps, 1))));
}

void NdiBroadcastSurface::open() {
    if (_closed) return;
    _start();
}

void NdiBroadcastSurface::close() {
    if (_closed) return;
    _closed = true;
    _started = false;
    _frameTimer.reset();
    // Its outcome changes nothing here: the window is going.
    try {
        (void)_sink.stop();
    } catch (...) {
    }
}

void NdiBroadcastSurface::_start() {
    std::optional<QString> failure;
    try {
        const FrameSinkResult started = _sink.start(_config);
        if (!started.ok()) failure = started.error().describe();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        // The window goes on without NDI; the host is told once why.
        reportRuntimeError("NDI is off for " + _config.name + ": " + *failure, logNdi());
        return;
    }
    _started = true;
    _frameTimer = _clock->createTimer();
    connect(_frameTimer.get(), &ClockTimer::timeout, this, &NdiBroadcastSurface::_captureAndSend);
    _frameTimer->start(framePeriod(_config.fps), true);
}

void NdiBroadcastSurface::_captureAndSend() {
    if (!_started || _capturing) return;
    QQuickWindow *window = _boundaryKey.data();
    if (!window || !window->isExposed() || window->width() < 1 || window->height() < 1) return;
    _capturing = true;
    try {
        const QImage image = capture(window);
        if (!image.isNull()) {
            // The sink reads the bytes where `image` holds them: no copy on this side.
            const Frame frame{image.width(), image.height(),
                              QByteArrayView(image.constBits(), qsizetype(image.sizeInBytes()))};
            (void)_sink.send(frame);
        }
    } catch (...) {
    }
    // A frame that failed is dropped; the next tick tries again.
    _capturing = false;
}

QImage NdiBroadcastSurface::capture(QQuickWindow *window) {
    QImage image = window->grabWindow();
    if (image.isNull()) return {};
    return toStraightRgba(std::move(image), window->size());
}

QImage NdiBroadcastSurface::toStraightRgba(QImage image, QSize logical) {
    if (image.isNull() || logical.isEmpty()) return {};
    if (image.size() != logical)
        image = image.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1.0);
    // Un-premultiplies a window with an alpha buffer; an opaque window only changes byte order.
    if (image.format() != QImage::Format_RGBA8888)
        image = std::move(image).convertToFormat(QImage::Format_RGBA8888);
    return image;
}

} // namespace bk
