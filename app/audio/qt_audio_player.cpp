#include "audio/qt_audio_player.h"
#include "core/while_alive.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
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
// - Its loops leave a short silence at every seam. A looping track is therefore decoded once
//   (PcmClip) and fed to a QAudioSink by a device that wraps around the samples; the watchdog
//   opens a new sink, at the same place in the track, when the one playing breaks or stops moving.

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
    _feed.setInterval(kFeedInterval);
    _feed.setTimerType(Qt::PreciseTimer);
    connect(&_feed, &QTimer::timeout, this, &QtAudioPlayer::feedSink);
}

void QtAudioPlayer::setLooping(bool looping) {
    _looping = looping;
    _player.setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void QtAudioPlayer::setVolume(double volume) {
    _volume = volume;
    _output.setVolume(float(volume));
    if (_sink) _sink->setVolume(volume);
}

void QtAudioPlayer::openSink() {
    closeSink();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) throw AudioError("no audio output device");
    const QAudioFormat format = _loopDevice.clipFormat();
    _sink = std::make_unique<QAudioSink>(device, format);
    _sink->setBufferSize(format.bytesForDuration(qint64(kLoopBuffer.count()) * 1000));
    _sink->setVolume(_volume);
    // Pushed, not pulled: each turn of the feed fills whatever room the sink has, so a late turn
    // is made up at once instead of draining the buffer a little more each time.
    _sinkInput = _sink->start();
    if (!_sinkInput || _sink->error() != QAudio::NoError || _sink->state() == QAudio::StoppedState) {
        const int error = int(_sink->error());
        closeSink();
        throw AudioError("the audio output refused the track (error " + std::to_string(error) + ")");
    }
    feedSink();
    _feed.start();
}

void QtAudioPlayer::closeSink() {
    _feed.stop();
    if (!_sink) return;
    _sink->stop();
    _sinkInput = nullptr;
    _sink.reset();
}

void QtAudioPlayer::feedSink() {
    if (!_sink || !_sinkInput || _sink->state() == QAudio::SuspendedState ||
        _sink->state() == QAudio::StoppedState)
        return;
    const qint64 frame = std::max(1, _loopDevice.clipFormat().bytesPerFrame());
    qint64 room = _sink->bytesFree();
    room -= room % frame;
    if (room <= 0) return;
    const QByteArray chunk = _loopDevice.read(room);
    const qint64 written = _sinkInput->write(chunk);
    // What the sink did not take is given again next time: step the device back by the rest.
    if (written >= 0 && written < chunk.size()) _loopDevice.unread(chunk.size() - written);
}

bool QtAudioPlayer::hasStarted() const {
    return _player.playbackState() == QMediaPlayer::PlayingState && _player.position() > 0;
}

void QtAudioPlayer::startWatching() {
    _lastPosition = _mode == Mode::loop ? _loopDevice.bytesDelivered() : _player.position();
    _sinceMoved.start();
    _watchdog.start();
}

void QtAudioPlayer::finished() {
    _watchdog.stop();
    emit playedToEnd();
}

void QtAudioPlayer::watch() {
    if (_mode == Mode::loop) {
        watchLoop();
        return;
    }
    if (_player.error() != QMediaPlayer::NoError) { // failed for good: no point in playing it again
        _player.stop();
        if (_player.loops() == 1)
            finished();
        else
            _watchdog.stop();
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

void QtAudioPlayer::watchLoop() {
    const qint64 delivered = _loopDevice.bytesDelivered();
    const bool broken = !_sink || _sink->state() == QAudio::StoppedState ||
                        (_sink->error() != QAudio::NoError && _sink->error() != QAudio::UnderrunError);
    if (!broken) {
        if (delivered != _lastPosition) {
            _lastPosition = delivered;
            _sinceMoved.restart();
            return;
        }
        if (_sink->state() == QAudio::SuspendedState || _sinceMoved.elapsed() < kStuckLimit.count()) return;
    }
    // Broken or stuck: a new sink goes on where the track was.
    try {
        openSink();
    } catch (const AudioError &) {
        _watchdog.stop(); // no output any more; a later play or resume tries again
        return;
    }
    startWatching();
}

QCoro::Task<> QtAudioPlayer::playLoop(QString filePath, uint64_t mine) {
    // A play goes on only while the player lives and no newer play has taken it over.
    const auto stillMine = [this, mine] { return _plays == mine; };
    std::optional<std::shared_ptr<const PcmClip>> clip =
        co_await whileAlive(this, PcmClip::load(filePath), stillMine);
    if (!clip) co_return;
    closeSink();
    _loopDevice.openClip(std::move(*clip));
    if (!_running) co_return; // paused or stopped while decoding: a resume opens the sink
    openSink();

    // Started once the sink runs and has taken the first samples.
    QTimer poll;
    poll.setSingleShot(true);
    QElapsedTimer waited;
    waited.start();
    while (true) {
        if (_sink->error() != QAudio::NoError && _sink->error() != QAudio::UnderrunError) {
            const int error = int(_sink->error());
            closeSink();
            throw AudioError("cannot play " + filePath.toStdString() + ": audio output error " +
                             std::to_string(error));
        }
        if (_sink->state() != QAudio::StoppedState && _loopDevice.bytesDelivered() > 0) {
            startWatching();
            co_return;
        }
        if (waited.elapsed() >= kStartTimeout.count()) {
            closeSink();
            throw AudioError("cannot play " + filePath.toStdString() + ": no start within " +
                             std::to_string(kStartTimeout.count()) + " ms");
        }
        poll.start(20);
        const bool wanted = co_await whileAlive(this, qCoro(poll).waitForTimeout(), stillMine);
        if (!wanted) co_return;
        if (!_running || !_sink) co_return; // paused or stopped while starting
    }
}

QCoro::Task<> QtAudioPlayer::play(QString filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable())
        throw AudioError("sound file missing or unreadable: " + filePath.toStdString());
    const uint64_t mine = ++_plays;
    const auto stillMine = [this, mine] { return _plays == mine; }; // as in playLoop()
    _watchdog.stop();
    closeSink();
    if (_looping) {
        _player.stop();
        _mode = Mode::loop;
        _running = true;
        co_await playLoop(info.absoluteFilePath(), mine);
        co_return;
    }
    _mode = Mode::once;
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
        if (left.count() <= 0) throw fail("no start within " + std::to_string(kStartTimeout.count()) + " ms");
        // Not moving yet: ended or stopped at once, or still at 0 after a while.
        if (_player.playbackState() != QMediaPlayer::PlayingState ||
            sinceStart.elapsed() >= kStallLimit.count()) {
            _player.stop();
            _player.play();
            sinceStart.restart();
        }
        wake.start(std::min(left, kStallLimit - std::chrono::milliseconds(sinceStart.elapsed())));
        const bool wanted = co_await whileAlive(this, qCoro(wake).waitForTimeout(), stillMine);
        if (!wanted) co_return;
    }
}

void QtAudioPlayer::stop() {
    _running = false;
    _watchdog.stop();
    _player.stop();
    closeSink();
    _loopDevice.rewind();
}

void QtAudioPlayer::pause() {
    _running = false;
    _watchdog.stop();
    if (_mode == Mode::loop) {
        if (_sink) _sink->suspend();
        return;
    }
    _player.pause();
}

bool QtAudioPlayer::resume() {
    if (_mode == Mode::loop) {
        if (!_loopDevice.hasClip()) return false;
        _running = true;
        if (_sink && _sink->state() == QAudio::SuspendedState) {
            _sink->resume();
        } else if (!_sink || _sink->state() == QAudio::StoppedState) {
            try {
                openSink();
            } catch (const AudioError &) {
                return false;
            }
        }
        startWatching();
        return true;
    }
    if (_player.source().isEmpty() || _player.error() != QMediaPlayer::NoError) return false;
    _player.play();
    startWatching();
    return true;
}

} // namespace bk
