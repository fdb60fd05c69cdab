/*
 * Decodes a sound file into one block of PCM bytes and serves that block as an endless read-only
 * device. PcmClip::load answers from a cache when it can, and otherwise runs a decoder whose
 * signals fill the clip while the coroutine waits on a timer. LoopingPcmDevice then shares the
 * finished clip and tracks its place with two numbers: _offset, which wraps at the clip's end, and
 * _delivered, which keeps growing over the turns. openClip must succeed before reads give data.
 */
#include "audio/pcm_clip.h"

#include "audio/audio_player.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QCoroTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace bk {

namespace {

// Decoded clips by file, with the size and time of the file they came from.
struct CachedClip {
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<const PcmClip> clip;
};

QHash<QString, CachedClip> &clipCache() {
    static QHash<QString, CachedClip> cache;
    return cache;
}

} // namespace

QCoro::Task<std::shared_ptr<const PcmClip>> PcmClip::load(QString filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable())
        throw AudioError("sound file missing or unreadable: " + filePath.toStdString());
    const QString key = info.absoluteFilePath();
    // Size and modification time must both match, so a file replaced under the same path is
    // decoded again and its entry overwritten below.
    if (const auto hit = clipCache().constFind(key);
        hit != clipCache().constEnd() && hit->size == info.size() && hit->modified == info.lastModified())
        co_return hit->clip;

    auto clip = std::make_shared<PcmClip>();
    QAudioDecoder decoder;
    QString failure;
    bool done = false;
    // The decoder reports from its own threads through queued signals; one timer folds each
    // report into a wake-up of the wait below and is gone with it.
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &wake, [&] {
        while (decoder.bufferAvailable()) {
            const QAudioBuffer buffer = decoder.read();
            if (!buffer.isValid()) continue;
            // The first valid buffer fixes the format for the whole clip, since samples of two
            // formats could not be read as one run of frames.
            if (!clip->format.isValid()) clip->format = buffer.format();
            if (buffer.format() != clip->format) {
                failure = QStringLiteral("the decoder changed its sample format mid-track");
                done = true;
                wake.start(0);
                return;
            }
            clip->samples.append(buffer.constData<char>(), buffer.byteCount());
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &wake, [&] {
        done = true;
        wake.start(0);
    });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &wake, [&] {
        failure = decoder.errorString().isEmpty() ? QStringLiteral("cannot decode") : decoder.errorString();
        done = true;
        wake.start(0);
    });
    decoder.setSource(QUrl::fromLocalFile(key));
    decoder.start();

    QElapsedTimer waited;
    waited.start();
    // Waking alone proves nothing, as the timer also fires at the time limit, so done is tested
    // again. After 4000 ms the next wait would be 6000 ms. An error reported during start() has
    // already set done, and the loop is skipped.
    while (!done) {
        const qint64 left = kDecodeTimeout.count() - waited.elapsed();
        if (left <= 0) {
            failure = QStringLiteral("no decode within %1 ms").arg(kDecodeTimeout.count());
            break;
        }
        wake.start(int(left));
        co_await wake;
    }
    decoder.stop();
    // Cuts a partial last frame: with 4-byte frames, 1003 bytes hold 250 frames and shrink to
    // 1000. If no buffer arrived, the format is invalid, the frame count is 0 and the next check
    // reports a failure.
    clip->samples.truncate(clip->frameCount() * std::max(1, clip->format.bytesPerFrame()));
    if (failure.isEmpty() && clip->frameCount() == 0) failure = QStringLiteral("no sound in the file");
    if (!failure.isEmpty())
        throw AudioError("cannot decode " + filePath.toStdString() + ": " + failure.toStdString());

    // Reached only after the failure checks, so a failed decode is not remembered and the next
    // load tries again.
    clipCache().insert(key, CachedClip{info.size(), info.lastModified(), clip});
    co_return clip;
}

bool LoopingPcmDevice::openClip(std::shared_ptr<const PcmClip> clip) {
    if (isOpen()) close();
    _clip = std::move(clip);
    _offset = 0;
    _delivered = 0;
    // An empty clip is refused because unread and readData divide by its size.
    if (!_clip || _clip->samples.isEmpty()) {
        _clip.reset();
        return false;
    }
    // Unbuffered: every read reaches readData, so nothing is read ahead of the output.
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LoopingPcmDevice::bytesAvailable() const {
    // Endless: always at least one more turn of the clip.
    return _clip ? _clip->samples.size() + QIODevice::bytesAvailable() : 0;
}

void LoopingPcmDevice::unread(qint64 bytes) {
    if (!_clip || bytes <= 0) return;
    const qint64 total = _clip->samples.size();
    bytes = std::min(bytes % total, _delivered);
    // Adding the total keeps the result from going negative: in a 1000-byte clip at offset 100,
    // stepping back 300 gives 800, near the end of the previous turn.
    _offset = (_offset - bytes + total) % total;
    _delivered -= bytes;
}

qint64 LoopingPcmDevice::readData(char *data, qint64 maxSize) {
    if (!_clip) return -1;
    const qint64 frame = std::max(1, _clip->format.bytesPerFrame());
    const qint64 total = _clip->samples.size();
    // Whole frames only, so that the channels and the bytes of a sample never shift.
    const qint64 wanted = maxSize - maxSize % frame;
    qint64 written = 0;
    // Each pass copies up to the clip's end at most. With 1000 bytes, 4-byte frames and offset
    // 900, a request for 302 is cut to 300, copied as 100 and then 200, and leaves the offset at
    // 200.
    while (written < wanted) {
        const qint64 chunk = std::min(wanted - written, total - _offset);
        std::memcpy(data + written, _clip->samples.constData() + _offset, size_t(chunk));
        written += chunk;
        _offset = (_offset + chunk) % total;
    }
    _delivered += written;
    return written;
}

} // namespace bk
