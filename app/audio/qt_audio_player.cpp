#include "audio/qt_audio_player.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace bk {

// What Qt 6.4's GStreamer backend does now and then, mostly under load, and how this player copes:
// - Right after a new source it may report the end of the track, or stay at position 0 while
//   "playing", and play nothing. A start therefore counts only once the position moves; until
//   then such a track is stopped and played again, and an end it reports is not passed on.
// - A track that has started may stop moving. The watchdog plays a stuck looping track again
//   from its beginning, and gives up a stuck single track as ended, so that whoever waits for its
//   end is not left waiting.

QtAudioPlayer::QtAudioPlayer() {
    _player.setAudioOutput(&_output);
    connect(&_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && _player.loops() == 1 && !_starting) finished();
    });
    connect(&_player, &QMediaPlayer::mediaStatusChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::playbackStateChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::positionChanged, &_nudge, &PlayerNudge::poke);
    connect(&_player, &QMediaPlayer::errorOccurred, &_nudge, &PlayerNudge::poke);
    _watchdog.setInterval(kWatchInterval);
    connect(&_watchdog, &QTimer::timeout, this, &QtAudioPlayer::watch);
}

void QtAudioPlayer::setLooping(bool looping) { _player.setLoops(looping ? QMediaPlayer::Infinite : 1); }

void QtAudioPlayer::setVolume(double volume) { _output.setVolume(float(volume)); }

bool QtAudioPlayer::hasStarted() const {
    return _player.playbackState() == QMediaPlayer::PlayingState && _player.position() > 0;
}

void QtAudioPlayer::startWatching() {
    _lastPosition = _player.position();
    _sinceMoved.start();
    _watchdog.start();
}

void QtAudioPlayer::finished() {
    _watchdog.stop();
    emit playedToEnd();
}

void QtAudioPlayer::watch() {
    if (_player.error() != QMediaPlayer::NoError) { // failed for good: no point in playing it again
        _player.stop();
        if (_player.loops() == 1) finished();
        else _watchdog.stop();
        return;
    }
    const qint64 position = _player.position();
    const bool playing = _player.playbackState() == QMediaPlayer::PlayingState;
    if (playing && position != _lastPosition) {
        _lastPosition = position;
        _sinceMoved.restart();
        return;
    }
    // Stopped without a reported end, or playing without moving for too long.
    if (playing && _sinceMoved.elapsed() < kStuckLimit.count()) return;
    _player.stop();
    if (_player.loops() == 1) {
        finished();
        return;
    }
    _player.play();
    startWatching();
}

QCoro::Task<> QtAudioPlayer::play(QString filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable())
        throw AudioError("sound file missing or unreadable: " + filePath.toStdString());
    QPointer<QtAudioPlayer> self(this);
    const uint64_t mine = ++_plays;
    _watchdog.stop();
    _starting = true;
    _player.stop();
    _player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    _player.play();

    const auto fail = [&](const std::string &why) {
        _starting = false;
        _player.stop();
        return AudioError("cannot play " + filePath.toStdString() + ": " + why);
    };
    // Wake on the player's next report, or at the next check. The reports come in bursts: one timer
    // folds a burst into one wake-up, and nothing queued for this wait outlives it (an awaited
    // signal connection would be called again, after the wait ended, by the rest of a burst).
    QTimer wake;
    wake.setSingleShot(true);
    connect(&_nudge, &PlayerNudge::poke, &wake, [&wake] { wake.start(0); });
    QElapsedTimer waited, sinceStart;
    waited.start();
    sinceStart.start();
    while (true) {
        if (_player.error() != QMediaPlayer::NoError) throw fail(_player.errorString().toStdString());
        if (hasStarted()) {
            _starting = false;
            startWatching();
            co_return;
        }
        const auto left = std::chrono::milliseconds(kStartTimeout.count() - waited.elapsed());
        if (left.count() <= 0)
            throw fail("no start within " + std::to_string(kStartTimeout.count()) + " ms");
        // Not moving yet: ended or stopped at once, or still at 0 after a while.
        if (_player.playbackState() != QMediaPlayer::PlayingState || sinceStart.elapsed() >= kStallLimit.count()) {
            _player.stop();
            _player.play();
            sinceStart.restart();
        }
        wake.start(std::min(left, kStallLimit - std::chrono::milliseconds(sinceStart.elapsed())));
        co_await wake;
        if (!self || _plays != mine) co_return; // gone, or a newer play owns the player
    }
}

void QtAudioPlayer::stop() {
    _watchdog.stop();
    _player.stop();
}

void QtAudioPlayer::pause() {
    _watchdog.stop();
    _player.pause();
}

bool QtAudioPlayer::resume() {
    if (_player.source().isEmpty() || _player.error() != QMediaPlayer::NoError) return false;
    _player.play();
    startWatching();
    return true;
}

} // namespace bk
