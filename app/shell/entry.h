#pragma once
// The entry of the application logic in every window, called by the host executable.

#include <QStringList>

#include <memory>

class QQmlApplicationEngine;

namespace bk {

class BibleKelvoraApp;
class HostRemote;
class FrameSink;
class NdiBroadcastSurface;

// Settings that must be in place before the application object exists: the software scene
// graph (unless the user chose a backend), the GStreamer media backend on Linux, the Basic
// controls style.
void prepareProcess();

class AppEntry {
public:
    // The window publishes its picture on `frames` (the executable's NDI sender), which must
    // outlive the entry.
    explicit AppEntry(FrameSink &frames);
    ~AppEntry();
    // Installs the error hooks and opens the window for `arguments` (without the program's own
    // path). False, with a message on stderr, when the window could not be built. The window
    // stays fully transparent until its first frame is drawn, and publishes its picture as the
    // NDI source of its mode.
    bool start(const QStringList &arguments);

private:
    FrameSink &_frames;
    std::unique_ptr<BibleKelvoraApp> _app;
    std::unique_ptr<HostRemote> _remote; // host window only; outlives the views that use it
    std::unique_ptr<QQmlApplicationEngine> _engine;
    std::unique_ptr<NdiBroadcastSurface> _surface;
};

} // namespace bk
