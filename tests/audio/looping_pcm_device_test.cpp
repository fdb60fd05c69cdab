// The device that feeds a looping track to the audio output: it reads the clip around and around,
// sample-exact across the seam, in whole frames, and never runs dry.
#include "audio/pcm_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace bk;

namespace {

// A stereo 16-bit clip whose samples count up 0, 1, 2, ... (left and right of frame i are 2i and 2i+1).
std::shared_ptr<const PcmClip> countingClip(int frames) {
    auto clip = std::make_shared<PcmClip>();
    clip->format.setSampleRate(8000);
    clip->format.setChannelCount(2);
    clip->format.setSampleFormat(QAudioFormat::Int16);
    std::vector<qint16> samples(size_t(frames) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(i);
    clip->samples = QByteArray(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * 2));
    return clip;
}

std::vector<qint16> readSamples(LoopingPcmDevice &device, qint64 bytes) {
    const QByteArray raw = device.read(bytes);
    std::vector<qint16> out(size_t(raw.size() / 2));
    if (!out.empty()) std::memcpy(out.data(), raw.constData(), out.size() * 2); // no copy for an empty read
    return out;
}

} // namespace

TEST(LoopingPcmDevice, ReadsAroundTheSeamWithoutAGapInWholeFrames) {
    LoopingPcmDevice device;
    ASSERT_TRUE(device.openClip(countingClip(5))); // 10 samples, 20 bytes
    // Reads of many sizes, each continuing exactly where the one before stopped, across several
    // turns; a size that is not whole frames is cut down to whole frames (4 bytes each).
    const struct {
        qint64 ask, got;
    } reads[] = {{12, 12}, {6, 4}, {3, 0}, {8, 8}, {50, 48}, {20, 20}, {1000, 1000}};
    qint16 expected = 0;
    qint64 total = 0;
    for (const auto &r : reads) {
        const std::vector<qint16> got = readSamples(device, r.ask);
        ASSERT_EQ(qint64(got.size()) * 2, r.got) << "asked for " << r.ask;
        for (qint16 s : got) {
            ASSERT_EQ(s, expected) << "after " << total << " bytes";
            expected = qint16((expected + 1) % 10);
        }
        total += r.got;
        EXPECT_GT(device.bytesAvailable(), 0) << "the device ran dry";
    }
    EXPECT_EQ(device.bytesDelivered(), total);
    EXPECT_FALSE(device.atEnd());

    // Rewinding starts the next read at the first frame; a new clip starts afresh.
    device.rewind();
    EXPECT_EQ(readSamples(device, 8), (std::vector<qint16>{0, 1, 2, 3}));
    ASSERT_TRUE(device.openClip(countingClip(2)));
    EXPECT_EQ(device.bytesDelivered(), 0);
    EXPECT_EQ(readSamples(device, 16), (std::vector<qint16>{0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST(LoopingPcmDevice, AnEmptyOrMissingClipDoesNotOpen) {
    LoopingPcmDevice device;
    auto empty = std::make_shared<PcmClip>(*countingClip(0));
    EXPECT_FALSE(device.openClip(empty));
    EXPECT_FALSE(device.openClip(nullptr));
    EXPECT_FALSE(device.hasClip());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.bytesAvailable(), 0);
    EXPECT_TRUE(device.read(16).isEmpty());
}
