#include "audio/qt_audio_player.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace bk {

QtAudioPlayer::QtAudioPlayer() {
    _player.setAudioOutput(&_output);
    connect(&_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && _player.loops() == 1) emit playedToEnd();
    });
    connect(&_player, &QMediaPlayer::mediaStatusChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::playbackStateChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::positionChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::errorOccurred, &_nudge, &PlayerNudge::poke);
}

void QtAudioPlayer::setLooping(bool looping) { _player.setLoops(looping ? QMediaPlayer::Infinite : 1); }

void QtAudioPlayer::setVolume(double volume) { _output.setVolume(float(volume)); }

bool QtAudioPlayer::hasStarted() const {
    // Playing and sound flowing: the position moves, or the stream is loaded and buffered.
    return _player.playbackState() == QMediaPlayer::PlayingState &&
           (_player.position() > 0 || _player.mediaStatus() == QMediaPlayer::BufferedMedia);
}

QCoro::Task<> QtAudioPlayer::play(QString filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable())
        throw AudioError("sound file missing or unreadable: " + filePath.toStdString());
    QPointer<QtAudioPlayer> self(this);
    _player.stop();
    _player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    _player.play();

    QElapsedTimer waited;
    waited.start();
    while (true) {
        if (_player.error() != QMediaPlayer::NoError)
            throw AudioError("cannot play " + filePath.toStdString() + ": " + _player.errorString().toStdString());
        if (hasStarted()) co_return;
        const auto left = std::chrono::milliseconds(kStartTimeout.count() - waited.elapsed());
        if (left.count() <= 0)
            throw AudioError("cannot play " + filePath.toStdString() + ": no start within " +
                             std::to_string(kStartTimeout.count()) + " ms");
        co_await qCoro(&_nudge, &PlayerNudge::poke, left);
        if (!self) co_return;
    }
}

void QtAudioPlayer::stop() { _player.stop(); }
void QtAudioPlayer::pause() { _player.pause(); }

bool QtAudioPlayer::resume() {
    if (_player.source().isEmpty() || _player.error() != QMediaPlayer::NoError) return false;
    _player.play();
    return true;
}

} // namespace bk
