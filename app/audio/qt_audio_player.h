#pragma once
// AudioPlayer over QMediaPlayer and QAudioOutput (the GStreamer backend on Linux).

#include "audio/audio_player.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>

#include <chrono>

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

    QtAudioPlayer();
    void setLooping(bool looping) override;
    void setVolume(double volume) override;
    QCoro::Task<> play(QString filePath) override;
    void stop() override;
    void pause() override;
    bool resume() override;

private:
    bool hasStarted() const;
    void startWatching();
    void watch();
    void finished();

    // Declared before the player, so they outlive whatever it reports while it is destroyed.
    QTimer _watchdog;
    QElapsedTimer _sinceMoved;
    qint64 _lastPosition = -1;
    bool _starting = false; // between play() and the first movement: ends reported then are not real
    uint64_t _plays = 0;

    QMediaPlayer _player;
    QAudioOutput _output;
    PlayerNudge _nudge;
};

} // namespace bk
