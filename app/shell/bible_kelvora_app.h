#pragma once
// The root of every window: reads the launch arguments once and tells the views what this
// window is (host window or one of the output windows), its NDI source name and its seed.

#include "audio/audio_controller.h"
#include "core/launch_args.h"
#include "shell/host_remote.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace bk {

class BibleKelvoraApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int outputMode READ outputModeIndex CONSTANT)
    Q_PROPERTY(bool isHostWindow READ isHostWindow CONSTANT)
    Q_PROPERTY(QString ndiSourceName READ ndiSourceNameText CONSTANT)
    Q_PROPERTY(qint64 sessionSeed READ sessionSeed CONSTANT)
    Q_PROPERTY(QStringList arguments READ arguments CONSTANT)
    Q_PROPERTY(bk::AudioController *audio READ audio CONSTANT)
    // The host window's remote control; null in output windows (they run no server).
    Q_PROPERTY(bk::HostRemote *remote READ remote CONSTANT)

public:
    // The arguments exactly as the host executable passed them, without the program's path.
    explicit BibleKelvoraApp(QStringList arguments, int64_t nowMs = wallClockMs(), QObject *parent = nullptr);
    ~BibleKelvoraApp() override;

    // The one instance of this process (set by the entry); QML receives it, owned by C++.
    static BibleKelvoraApp *instance();
    static void setInstance(BibleKelvoraApp *app);
    static BibleKelvoraApp *create(QQmlEngine *, QJSEngine *);

    NdiOutputMode mode() const { return _mode; }
    int outputModeIndex() const { return int(_mode); }
    bool isHostWindow() const { return _mode == NdiOutputMode::Full; }
    QString ndiSourceNameText() const { return ndiSourceName(_mode); }
    qint64 sessionSeed() const { return _sessionSeed; }
    QStringList arguments() const { return _arguments; }
    // The window's one audio controller, shared by every screen; made silent, initialised by
    // the first screen that wants sound.
    AudioController *audio() const { return _audio.get(); }
    HostRemote *remote() const { return _remote; }
    // Set by the entry before the window is built (the object stays owned by the caller).
    void setRemote(HostRemote *remote);

private:
    QStringList _arguments;
    NdiOutputMode _mode;
    int64_t _sessionSeed;
    std::unique_ptr<AudioController> _audio;
    HostRemote *_remote = nullptr;
};

} // namespace bk
