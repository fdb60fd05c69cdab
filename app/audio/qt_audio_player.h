#pragma once
// AudioPlayer on Qt Multimedia. A looping track is decoded once into memory and played through a
// QAudioSink that wraps around the samples, so the seam is sample-exact; a track played once goes
// through QMediaPlayer and QAudioOutput (the GStreamer backend on Linux).

#include "audio/audio_player.h"
#include "audio/pcm_clip.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>

#include <chrono>
#include <memory>

namespace bk {

// Wakes a waiting play() whenever the player reports anything.
class PlayerNudge : public QObject {
    Q_OBJECT
signals:
    void poke();
};

class QtAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    // A player that has not reported the start of a track within this time has failed.
    static constexpr std::chrono::milliseconds kStartTimeout{2000};
    // A new track whose position has not moved this long is stopped and played again.
    static constexpr std::chrono::milliseconds kStallLimit{700};
    // A playing track whose position has not moved this long is stuck.
    static constexpr std::chrono::milliseconds kStuckLimit{2500};
    static constexpr std::chrono::milliseconds kWatchInterval{250};
    // The buffer asked of the sink of a looping track: enough to ride out a busy machine, short
    // enough that a volume change is heard soon. The server grants about half of it (~300 ms).
    static constexpr std::chrono::milliseconds kLoopBuffer{600};
    // How often the sink of a looping track is topped up.
    static constexpr std::chrono::milliseconds kFeedInterval{10};

    QtAudioPlayer();
    void setLooping(bool looping) override;
    void setVolume(double volume) override;
    QCoro::Task<> play(QString filePath) override;
    void stop() override;
    void pause() override;
    bool resume() override;

private:
    enum class Mode { none, once, loop };

    QCoro::Task<> playLoop(QString filePath, uint64_t mine);
    void openSink(); // throws AudioError
    void closeSink();
    void feedSink();
    bool hasStarted() const;
    void startWatching();
    void watch();
    void watchLoop();
    void finished();

    // Declared before the player, so they outlive whatever it reports while it is destroyed.
    QTimer _watchdog;
    QElapsedTimer _sinceMoved;
    qint64 _lastPosition = -1;
    bool _starting = false; // between play() and the first movement: ends reported then are not real
    uint64_t _plays = 0;
    bool _looping = false;
    double _volume = 1.0;
    Mode _mode = Mode::none;
    bool _running = false; // a looping track should sound: played or resumed, not paused or stopped

    QMediaPlayer _player;
    QAudioOutput _output;
    PlayerNudge _nudge;
    // The looping path; the sink is declared after the device it reads, so it stops first.
    LoopingPcmDevice _loopDevice;
    std::unique_ptr<QAudioSink> _sink;
    QIODevice *_sinkInput = nullptr; // owned by the sink
    QTimer _feed;
};

} // namespace bk
