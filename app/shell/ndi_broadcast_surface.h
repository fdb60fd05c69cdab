#pragma once
// Every window is an NDI video source: NdiBroadcastSurface sits on the window, starts the
// window's source on the frame sink it is given and then, on a fixed timer, captures the
// window's picture and sends it as straight-alpha RGBA bytes. At most one frame is in flight;
// a tick that finds one under way does nothing. Frames that fail are dropped.

#include "core/clock.h"
#include "core/frame_sink.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QQuickWindow;

namespace bk {

class NdiBroadcastSurface : public QObject {
    Q_OBJECT
public:
    // `sink` must outlive the surface.
    NdiBroadcastSurface(QQuickWindow *window, FrameSink &sink, SourceConfig config,
                        std::shared_ptr<Clock> clock = realClock(), QObject *parent = nullptr);
    // Closes the surface: no more frames, and the sink is stopped.
    ~NdiBroadcastSurface() override;

    // Starts the source; once it has started, frames follow every framePeriod(fps). A failed
    // start goes to the runtime error hook and leaves the window without frames.
    void open();
    void close();

    bool started() const { return _started; }
    bool capturing() const { return _capturing; }

    // 1000 / fps rounded to whole milliseconds (17 ms for 60 fps); fps below 1 counts as 1.
    static Ms framePeriod(int fps);
    // The window's current picture at one pixel per logical pixel, as RGBA8888 with straight
    // (not premultiplied) alpha; a null image when the window gives none.
    static QImage capture(QQuickWindow *window);
    // A window's buffer (any format, any device pixel ratio) as such a frame of `logicalSize`.
    static QImage toStraightRgba(QImage buffer, QSize logicalSize);

private:
    void _start();
    void _captureAndSend();

    FrameSink &_sink;
    SourceConfig _config;
    QPointer<QQuickWindow> _boundaryKey;
    std::shared_ptr<Clock> _clock;
    std::unique_ptr<ClockTimer> _frameTimer;
    bool _started = false;
    bool _capturing = false;
    bool _closed = false;
};

} // namespace bk
