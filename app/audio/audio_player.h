#pragma once
// One audio player as the AudioController uses it. QtAudioPlayer plays files through Qt
// Multimedia; tests use a fake that records the commands.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <stdexcept>

namespace bk {

// A track could not be started: missing or unreadable file, no audio device, or no start
// reported in time.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    virtual void setLooping(bool looping) = 0;
    virtual void setVolume(double volume) = 0;
    // Plays the file from its beginning; completes once playback has started, throws AudioError.
    virtual QCoro::Task<> play(QString filePath) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    // Continues a paused or playing track; false when there is nothing to continue.
    virtual bool resume() = 0;
signals:
    void playedToEnd(); // a track that does not loop reached its end
};

} // namespace bk
