#pragma once
// AudioPlayer over QMediaPlayer and QAudioOutput (the GStreamer backend on Linux).

#include "audio/audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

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

    QtAudioPlayer();
    void setLooping(bool looping) override;
    void setVolume(double volume) override;
    QCoro::Task<> play(QString filePath) override;
    void stop() override;
    void pause() override;
    bool resume() override;

private:
    bool hasStarted() const;

    QMediaPlayer _player;
    QAudioOutput _output;
    PlayerNudge _nudge;
};

} // namespace bk
