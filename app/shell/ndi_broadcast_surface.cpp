#include "shell/ndi_broadcast_surface.h"

#include "outputs/ndi_sender.h"
#include "core/error_hooks.h"

#include <QQuickWindow>

#include <cmath>
#include <stdexcept>

namespace bk {

NdiBroadcastSurface::NdiBroadcastSurface(QQuickWindow *window, Config config, std::shared_ptr<Clock> clock,
                                         QObject *parent)
    : QObject(parent), _config(std::move(config)), _boundaryKey(window), _clock(std::move(clock)) {}

NdiBroadcastSurface::~NdiBroadcastSurface() {
    close();
}

Ms NdiBroadcastSurface::framePeriod(int fps) {
    return Ms(std::lround(1000.0 / double(std::max(fps, 1))));
}

void NdiBroadcastSurface::open() {
    if (_closed) return;
    startDetached(_start());
}

void NdiBroadcastSurface::close() {
    if (_closed) return;
    _closed = true;
    _started = false;
    _frameTimer.reset();
    // Not awaited; a host that does not answer changes nothing here.
    [](QCoro::Task<QVariant> stop) -> QCoro::Task<> {
        try {
            co_await std::move(stop);
        } catch (...) {
        }
    }(NdiSender::stop());
}

QCoro::Task<> NdiBroadcastSurface::_start() {
    const QPointer<NdiBroadcastSurface> self(this);
    const Config config = _config;
    try {
        co_await NdiSender::start(config.name, config.width, config.height, config.fps);
    } catch (const std::exception &error) {
        // The window goes on without NDI; the host is told once why.
        reportRuntimeError("NDI is off for " + config.name + ": " + QString::fromUtf8(error.what()), logNdi());
        co_return;
    }
    if (!self || _closed) co_return;
    _started = true;
    _frameTimer = _clock->createTimer();
    connect(_frameTimer.get(), &ClockTimer::timeout, this, [this] { _captureAndSend(); });
    _frameTimer->start(framePeriod(config.fps), true);
}

QCoro::Task<> NdiBroadcastSurface::_captureAndSend() {
    if (!_started || _capturing) co_return;
    QQuickWindow *window = _boundaryKey.data();
    if (!window || !window->isExposed() || window->width() < 1 || window->height() < 1) co_return;
    const QPointer<NdiBroadcastSurface> self(this);
    _capturing = true;
    try {
        const QImage image = capture(window);
        if (!image.isNull()) {
            // The bytes stay with `image` until the reply: no copy on this side.
            const QByteArray rgba = QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()),
                                                            qsizetype(image.sizeInBytes()));
            co_await NdiSender::sendFrameRgba(rgba, image.width(), image.height());
        }
    } catch (...) {
        // A dropped frame; the next tick tries again.
    }
    if (self) _capturing = false;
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
