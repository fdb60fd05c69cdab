// The music beds loop without a gap or a jump: each bed plays through the real AudioController
// (Qt Multimedia, GStreamer) into a PulseAudio null sink (run through tests/audio/with_pulse.sh),
// the sink's monitor is recorded across the bed's first seam, and the recording is measured: the
// longest silence after the music began, and the level just before and just after the seam.
#include "audio/audio_controller.h"
#include "core/clock.h"
#include "coro_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace bk;

namespace {

constexpr int kRate = 16000;
constexpr int kMsSamples = kRate / 1000;

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::vector<double> toSamples(const QByteArray &raw) {
    std::vector<double> out(size_t(raw.size() / 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i) / 32768.0;
    return out;
}

double rms(const std::vector<double> &s, qint64 fromMs, qint64 lengthMs) {
    const qint64 a = std::max<qint64>(0, fromMs * kMsSamples);
    const qint64 b = std::min<qint64>(qint64(s.size()), (fromMs + lengthMs) * kMsSamples);
    if (b <= a) return 0;
    double sum = 0;
    for (qint64 i = a; i < b; ++i)
        sum += s[size_t(i)] * s[size_t(i)];
    return std::sqrt(sum / double(b - a));
}

double dB(double level) {
    return 20 * std::log10(std::max(level, 1e-9));
}

struct Measure {
    qint64 onsetMs = -1;            // the music's first audible 5 ms
    qint64 longestSilenceMs = 0;    // after the onset, in 5 ms steps below -60 dBFS
    qint64 longestSilenceAtMs = -1; // where it began, from the onset
    double beforeSeamDb = 0, afterSeamDb = 0;
    double firstTurnDb = 0; // the stretch heard after the seam, as it sounded on the first turn
};

// Silence: 5 ms windows below -60 dBFS. The seam is expected one bed length after the onset; the
// levels are taken over 200 ms on either side, leaving 50 ms of slack for timing.
Measure measure(const std::vector<double> &s, qint64 bedMs) {
    Measure m;
    const qint64 totalMs = qint64(s.size()) / kMsSamples;
    for (qint64 t = 0; t + 5 <= totalMs; t += 5) {
        if (rms(s, t, 5) > 0.003) {
            m.onsetMs = t;
            break;
        }
    }
    if (m.onsetMs < 0) return m;
    qint64 run = 0;
    for (qint64 t = m.onsetMs; t + 5 <= totalMs; t += 5) {
        if (rms(s, t, 5) < 0.001) {
            run += 5;
            if (run > m.longestSilenceMs) {
                m.longestSilenceMs = run;
                m.longestSilenceAtMs = t + 5 - run - m.onsetMs;
            }
        } else {
            run = 0;
        }
    }
    const qint64 seam = m.onsetMs + bedMs;
    m.beforeSeamDb = dB(rms(s, seam - 250, 200));
    m.afterSeamDb = dB(rms(s, seam + 50, 200));
    m.firstTurnDb = dB(rms(s, m.onsetMs + 50, 200));
    return m;
}

} // namespace

TEST(MusicLoopSeams, EachBedLoopsWithoutSilenceOrALevelJump) {
    struct Bed {
        const char *asset;
        qint64 lengthMs;
    };
    for (const Bed &bed : {Bed{"assets/audio/intro.mp3", 8000}, Bed{"assets/audio/question.mp3", 6400},
                           Bed{"assets/audio/thinking.mp3", 8000}}) {
        SCOPED_TRACE(bed.asset);
        AudioController audio(std::make_shared<FolderAssetSource>(QStringLiteral(BK_SOURCE_DATA_DIR)),
                              realClock());
        QProcess rec;
        rec.start(QStringLiteral("parec"),
                  {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                   QStringLiteral("--rate=16000"), QStringLiteral("--latency-msec=20")});
        ASSERT_TRUE(rec.waitForStarted(5000));
        // Recording has begun once the monitor delivers its first (silent) data.
        QElapsedTimer waited;
        waited.start();
        while (rec.bytesAvailable() < 2 * kRate / 10 && waited.elapsed() < 10'000)
            spin(20);
        ASSERT_GE(rec.bytesAvailable(), 2 * kRate / 10) << "the monitor delivers nothing";
        bk::testing::waitFor(audio.playBgm(QString::fromLatin1(bed.asset)));
        spin(int(bed.lengthMs) + 1800);
        // What the recorder holds back is lost when it ends: everything up to the seam and well
        // after it has arrived once the recording is long enough.
        QElapsedTimer drained;
        drained.start();
        while (rec.bytesAvailable() / 2 / kMsSamples < 200 + bed.lengthMs + 1500 && drained.elapsed() < 5000)
            spin(50);
        rec.terminate();
        rec.waitForFinished(5000);
        const QByteArray raw = rec.readAllStandardOutput();
        // BK_SEAM_DUMP names a folder that receives each recording (raw s16le, mono, 16 kHz).
        if (const QString dump = qEnvironmentVariable("BK_SEAM_DUMP"); !dump.isEmpty()) {
            QFile out(dump + u'/' + QFileInfo(QString::fromLatin1(bed.asset)).completeBaseName() + ".s16");
            if (out.open(QIODevice::WriteOnly)) out.write(raw);
        }
        const std::vector<double> samples = toSamples(raw);
        const Measure m = measure(samples, bed.lengthMs);
        std::printf(
            "  %-26s onset %5lld ms, longest silence %3lld ms (at %lld ms), level before seam %.1f dBFS, "
            "after %.1f dBFS (first turn %.1f dBFS), jump %.1f dB, of which the loop's own %.1f dB\n",
            bed.asset, m.onsetMs, m.longestSilenceMs, m.longestSilenceAtMs, m.beforeSeamDb, m.afterSeamDb,
            m.firstTurnDb, m.afterSeamDb - m.beforeSeamDb, m.afterSeamDb - m.firstTurnDb);
        ASSERT_GE(m.onsetMs, 0) << "nothing reached the sink";
        ASSERT_GT(qint64(samples.size()) / kMsSamples, m.onsetMs + bed.lengthMs + 300)
            << "recording too short";
        EXPECT_LE(m.longestSilenceMs, 50);
        EXPECT_GT(m.beforeSeamDb, -40) << "the bed fades out before its seam";
        EXPECT_GT(m.afterSeamDb, -40) << "the bed starts again from silence";
        EXPECT_LT(std::abs(m.afterSeamDb - m.firstTurnDb), 3.0) << "the level jumps at the seam";
    }
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
