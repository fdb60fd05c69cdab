#pragma once
// A sound file decoded once into memory, and the device that plays it around and around.

#include <QAudioFormat>
#include <QByteArray>
#include <QCoroTask>
#include <QIODevice>
#include <QString>

#include <chrono>
#include <memory>

namespace bk {

// The whole track as interleaved PCM samples in the format the decoder delivered.
struct PcmClip {
    QAudioFormat format;
    QByteArray samples;

    qint64 frameCount() const {
        return format.bytesPerFrame() > 0 ? samples.size() / format.bytesPerFrame() : 0;
    }

    // A decode that has not finished within this time has failed.
    static constexpr std::chrono::milliseconds kDecodeTimeout{10'000};

    // Decodes the file at `filePath` (any format the platform decodes, e.g. MP3, with the
    // encoder's leading and trailing padding removed). The result is kept per file, so a track
    // is decoded only once while the file stays the same. Throws AudioError.
    static QCoro::Task<std::shared_ptr<const PcmClip>> load(QString filePath);
};

// Reads a clip's samples endlessly: at the end of the clip it goes on at its first frame, so the
// seam is sample-exact. A reader is never told of an end.
class LoopingPcmDevice : public QIODevice {
    Q_OBJECT
public:
    explicit LoopingPcmDevice(QObject *parent = nullptr) : QIODevice(parent) {}

    // Opens the device for reading over `clip`, at its first frame.
    bool openClip(std::shared_ptr<const PcmClip> clip);
    bool hasClip() const { return _clip != nullptr; }
    QAudioFormat clipFormat() const { return _clip ? _clip->format : QAudioFormat(); }
    void rewind() { _offset = 0; }
    // Steps back over the last `bytes` handed out (less than one turn), so they are read again.
    void unread(qint64 bytes);
    // Bytes handed out since openClip, counting every turn.
    qint64 bytesDelivered() const { return _delivered; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<const PcmClip> _clip;
    qint64 _offset = 0;
    qint64 _delivered = 0;
};

} // namespace bk
