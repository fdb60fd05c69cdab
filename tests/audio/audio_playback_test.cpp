// The real controller on real Qt Multimedia players (GStreamer) playing the game's MP3 files into
// a PulseAudio null sink. Run through with_pulse.sh, which starts that server ("nullsink").
// Playback runs in real time: the waits are generous and the checks are on state.
#include "audio/audio_controller.h"
#include "audio/pcm_clip.h"
#include "audio/qt_audio_player.h"
#include "coro_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace bk;
using namespace std::chrono_literals;

namespace {

// A Qt player that keeps the volumes it is given, in order.
class VolumeRecordingPlayer : public QtAudioPlayer {
public:
    void setVolume(double volume) override {
        volumes << volume;
        QtAudioPlayer::setVolume(volume);
    }
    QList<double> volumes;
};

// Runs the event loop for about `ms` milliseconds.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `limit` has passed; true when it holds.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limit.count()) return false;
        spin(20);
    }
    return true;
}

// The RMS level (0 to 1) of what reaches the null sink during the next `ms` milliseconds,
// read from its monitor while the event loop keeps running.
double sinkLevel(int ms) {
    QProcess rec;
    rec.start(QStringLiteral("parec"), {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                                        QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                                        QStringLiteral("--rate=16000")});
    if (!rec.waitForStarted(5000)) return -1;
    spin(ms);
    rec.terminate();
    rec.waitForFinished(5000);
    const QByteArray raw = rec.readAllStandardOutput();
    const qsizetype n = raw.size() / 2;
    if (n == 0) return 0;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(raw.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(n));
}

// Anything reaching the sink is far above this; a silent sink reads 0.
constexpr double kAudible = 0.01;

// Samples the sink until its level satisfies `wanted` and returns that level, or -1 when that
// did not happen within `limit`. The server starts, stops and turns down streams with a latency
// of its own, so one short sample could come too early.
double sinkLevelOnceIt(const char *what, const std::function<bool(double)> &wanted,
                       std::chrono::milliseconds limit = 5s) {
    QElapsedTimer t;
    t.start();
    do {
        const double level = sinkLevel(300);
        if (level >= 0 && wanted(level)) {
            std::printf("  sink %s after %lld ms (level %.3f)\n", what, t.elapsed(), level);
            return level;
        }
    } while (t.elapsed() < limit.count());
    return -1;
}
bool sinkBecomesAudible() {
    return sinkLevelOnceIt("audible", [](double l) { return l > kAudible; }) >= 0;
}
bool sinkBecomesSilent() {
    return sinkLevelOnceIt("silent", [](double l) { return l <= kAudible; }) >= 0;
}

bool pulseIsRunning() {
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// One controller on recording Qt players over the source tree's assets.
struct RealRig {
    VolumeRecordingPlayer *bgm = nullptr;
    VolumeRecordingPlayer *sfx = nullptr;
    AudioController audio{std::make_shared<FolderAssetSource>(QStringLiteral(BK_SOURCE_DATA_DIR)),
                          realClock(), [this]() -> std::unique_ptr<AudioPlayer> {
                              auto p = std::make_unique<VolumeRecordingPlayer>();
                              (bgm ? sfx : bgm) = p.get();
                              return p;
                          }};
    int effectEnds = 0;
    RealRig() {
        audio.init();
        QObject::connect(sfx, &AudioPlayer::playedToEnd, [this] { ++effectEnds; });
    }
};

} // namespace

class AudioPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pulseIsRunning())
            << "no PulseAudio server: run this program through tests/audio/with_pulse.sh";
    }
};

TEST_F(AudioPlayback, AnEffectDucksTheBackgroundUntilItEnds) {
    RealRig r;
    ASSERT_TRUE(sinkBecomesSilent()) << "the sink is not silent before anything plays";

    bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/question.mp3")));
    EXPECT_TRUE(sinkBecomesAudible()) << "the background does not reach the sink";

    r.bgm->volumes.clear();
    QElapsedTimer sinceEffect;
    sinceEffect.start();
    bk::testing::waitFor(r.audio.playSfxExclusive(QStringLiteral("assets/audio/lock.mp3")));
    EXPECT_EQ(r.bgm->volumes, QList<double>({0.2}));

    ASSERT_TRUE(waitUntil([&] { return r.bgm->volumes.size() == 2; }, 10s))
        << "the background never came back";
    const qint64 restoredAfter = sinceEffect.elapsed();
    EXPECT_EQ(r.bgm->volumes, QList<double>({0.2, 1.0}));
    EXPECT_EQ(r.effectEnds, 1);
    // The lock sound lasts 0.6 s: a return much earlier than that did not wait for its end.
    EXPECT_GT(restoredAfter, 300);
    EXPECT_TRUE(sinkBecomesAudible()) << "the background stopped after the effect";
}

// The volumes the controller sets reach the sound itself: a ducked background is far quieter.
TEST_F(AudioPlayback, TheBackgroundVolumeReachesTheSink) {
    RealRig r;
    bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/question.mp3")));
    const double full = sinkLevelOnceIt("audible", [](double l) { return l > kAudible; });
    ASSERT_GT(full, kAudible);
    // The track's own swells stay well within a factor of two; 0.2 is a factor of five.
    bk::testing::waitFor(r.audio.setBgmVolume(AudioController::kDuckedVolume));
    EXPECT_GT(sinkLevelOnceIt("ducked", [&](double l) { return l > kAudible && l < full / 2; }), 0);
    bk::testing::waitFor(r.audio.setBgmVolume(1.0));
    EXPECT_GT(sinkLevelOnceIt("full again", [&](double l) { return l > full / 2; }), 0);
}

TEST_F(AudioPlayback, QuickEffectsCutEachOtherOffAndOnlyTheLastEndRestores) {
    RealRig r;
    bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/intro.mp3")));
    r.bgm->volumes.clear();
    // The same effect twice in a row restarts it; each start cuts off the one before.
    for (const char *effect : {"lock.mp3", "lock.mp3", "correct.mp3", "wrong.mp3"})
        bk::testing::waitFor(r.audio.playSfxExclusive(QStringLiteral("assets/audio/") + effect));
    EXPECT_EQ(r.bgm->volumes, QList<double>({0.2, 0.2, 0.2, 0.2}));

    ASSERT_TRUE(waitUntil([&] { return r.bgm->volumes.size() == 5; }, 10s))
        << "the background never came back";
    EXPECT_EQ(r.bgm->volumes.last(), 1.0);
    spin(500);
    EXPECT_EQ(r.effectEnds, 1) << "a cut-off effect reported an end";
    EXPECT_EQ(r.bgm->volumes.size(), 5);

    // A finished effect plays again from its beginning.
    bk::testing::waitFor(r.audio.playSfxExclusive(QStringLiteral("assets/audio/wrong.mp3")));
    ASSERT_TRUE(waitUntil([&] { return r.effectEnds == 2; }, 10s)) << "a replayed effect never ended";
}

TEST_F(AudioPlayback, MuteSilencesTheSinkAndUnmuteBringsTheMusicBack) {
    RealRig r;
    bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/thinking.mp3")));
    bk::testing::waitFor(r.audio.toggleMute());
    EXPECT_TRUE(sinkBecomesSilent()) << "muting did not silence the sink";
    bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/intro.mp3")));
    bk::testing::waitFor(r.audio.toggleMute());
    EXPECT_TRUE(sinkBecomesAudible()) << "unmuting did not bring the music back";
}

TEST_F(AudioPlayback, AMissingOrUnreadableFileFailsToStart) {
    QtAudioPlayer player;
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(
        bk::testing::waitFor(player.play(QStringLiteral(BK_SOURCE_DATA_DIR "/assets/audio/missing.mp3"))),
        AudioError);
    EXPECT_LT(t.elapsed(), 500) << "a missing file is known at once";

    RealRig r;
    EXPECT_THROW(bk::testing::waitFor(r.audio.playBgm(QStringLiteral("assets/audio/missing.mp3"))),
                 AudioError);

    // Not MP3 at all: the player reports an error, or no start, within its start timeout.
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("this is not a sound file\n").repeated(200));
    junk.close();
    t.restart();
    EXPECT_THROW(bk::testing::waitFor(player.play(junk.fileName())), AudioError);
    EXPECT_LT(t.elapsed(), 10'000);
}

// A looping track is decoded whole, without the encoder's padding (the beds are exactly 8 s and
// 6.4 s long, and any padding would be heard at every seam), and only once per file.
TEST_F(AudioPlayback, ALoopingTrackIsDecodedToItsExactLengthOnce) {
    const struct {
        const char *file;
        double seconds;
    } beds[] = {{"intro.mp3", 8.0}, {"question.mp3", 6.4}, {"thinking.mp3", 8.0}};
    for (const auto &bed : beds) {
        const QString path = QStringLiteral(BK_SOURCE_DATA_DIR "/assets/audio/") + bed.file;
        const auto clip = bk::testing::waitFor(PcmClip::load(path));
        ASSERT_TRUE(clip && clip->format.isValid()) << bed.file;
        EXPECT_EQ(clip->frameCount(), qint64(std::lround(bed.seconds * clip->format.sampleRate())))
            << bed.file;
        EXPECT_EQ(bk::testing::waitFor(PcmClip::load(path)), clip) << bed.file << " was decoded again";
    }

    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("this is not a sound file\n").repeated(200));
    junk.close();
    for (const QString &bad : {junk.fileName(), dir.filePath(QStringLiteral("missing.mp3")), dir.path()})
        EXPECT_THROW(bk::testing::waitFor(PcmClip::load(bad)), AudioError) << bad.toStdString();
}

// A short effect played in a loop goes round many times without ever reporting an end, and
// pause, resume and stop act on the sound itself.
TEST_F(AudioPlayback, ALoopingTrackNeverEndsAndFollowsPauseResumeAndStop) {
    QtAudioPlayer player;
    player.setLooping(true);
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] { ++ends; });
    bk::testing::waitFor(player.play(QStringLiteral(BK_SOURCE_DATA_DIR "/assets/audio/lock.mp3")));
    spin(2000); // the lock sound lasts 0.6 s: three seams and more
    EXPECT_TRUE(sinkBecomesAudible()) << "the loop fell silent";
    EXPECT_EQ(ends, 0) << "a loop reported an end";

    player.pause();
    EXPECT_TRUE(sinkBecomesSilent()) << "pausing did not silence the loop";
    EXPECT_TRUE(player.resume());
    EXPECT_TRUE(sinkBecomesAudible()) << "resuming did not bring the loop back";
    player.stop();
    EXPECT_TRUE(sinkBecomesSilent()) << "stopping did not silence the loop";
    EXPECT_TRUE(player.resume()) << "a stopped loop plays again from its beginning";
    EXPECT_TRUE(sinkBecomesAudible());
    EXPECT_EQ(ends, 0);

    QtAudioPlayer fresh;
    fresh.setLooping(true);
    EXPECT_FALSE(fresh.resume()) << "nothing to continue";
}

// Without an audio server a start must end either way, playing into nothing or failing with
// AudioError, and never hang. The check runs in a child process whose whole run is timed from
// outside, so a hang shows up as a failure here instead of a stuck test.
TEST_F(AudioPlayback, WithoutAnAudioServerAStartNeverHangs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse/native"));
    env.insert(QStringLiteral("BK_AUDIO_NO_SERVER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AudioPlaybackNoServer.*")});
    ASSERT_TRUE(child.waitForStarted(5000));
    if (!child.waitForFinished(30'000)) {
        child.kill();
        child.waitForFinished(5000);
        FAIL() << "starting a track without an audio server hung";
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_LT(t.elapsed(), 10'000);
}

// The child's side of the test above (skipped unless started by it).
TEST(AudioPlaybackNoServer, AStartEndsOneWayOrTheOther) {
    if (qEnvironmentVariableIsEmpty("BK_AUDIO_NO_SERVER_CHILD"))
        GTEST_SKIP() << "runs as a child process only";
    RealRig r;
    const auto timed = [](const char *what, QCoro::Task<> start) {
        QElapsedTimer t;
        t.start();
        try {
            bk::testing::waitFor(std::move(start));
            std::printf("%s: started without a server after %lld ms\n", what, t.elapsed());
        } catch (const AudioError &e) {
            std::printf("%s: AudioError after %lld ms: %s\n", what, t.elapsed(), e.what());
        }
        EXPECT_LT(t.elapsed(), 5000) << what;
    };
    timed("background", r.audio.playBgm(QStringLiteral("assets/audio/question.mp3")));
    timed("effect", r.audio.playSfxExclusive(QStringLiteral("assets/audio/lock.mp3")));
}

int main(int argc, char **argv) {
    // The backend is chosen when the first media object is made; the FFmpeg backend of Qt 6.4
    // ignores loops and crashes without a device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
