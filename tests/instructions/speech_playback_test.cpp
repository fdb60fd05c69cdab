// Real speech: Qt TextToSpeech with the "flite" engine speaking into a PulseAudio null sink (run
// through tests/audio/with_pulse.sh, which starts that server), the twelve instruction steps
// spoken through the service, and the instruction screen's logic narrating its first step with it.
// Speech runs in real time: waits are generous, checks are on states and on what reaches the sink.
#include "audio/audio_controller.h"
#include "core/clock.h"
#include "game_fakes.h"
#include "instructions/instruction_screen_logic.h"
#include "instructions/instruction_steps.h"
#include "instructions/qt_speech_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace bk;
using namespace std::chrono_literals;

namespace {

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limit.count()) return false;
        spin(20);
    }
    return true;
}

// Starts recording the null sink's monitor (mono, 16 kHz, 16 bit).
std::unique_ptr<QProcess> startRecording() {
    auto rec = std::make_unique<QProcess>();
    rec->start(QStringLiteral("parec"),
               {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                QStringLiteral("--rate=16000"), QStringLiteral("--latency-msec=20")});
    if (!rec->waitForStarted(5000)) return nullptr;
    spin(300);
    return rec;
}

// The loudest 50 ms of a recording, as RMS (0 to 1).
double peakLevel(const QByteArray &raw) {
    const qsizetype n = raw.size() / 2, window = 800;
    double best = 0;
    for (qsizetype start = 0; start + window <= n; start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i) {
            const double v = qFromLittleEndian<qint16>(raw.constData() + 2 * i) / 32768.0;
            sum += v * v;
        }
        best = std::max(best, std::sqrt(sum / window));
    }
    return best;
}

QByteArray stopRecording(QProcess &rec) {
    spin(300); // what is still on its way to the recorder
    rec.terminate();
    rec.waitForFinished(5000);
    return rec.readAllStandardOutput();
}

struct Events {
    QStringList seen;
    explicit Events(SpeechService &s) {
        QObject::connect(&s, &SpeechService::started, [this] { seen << "started"; });
        QObject::connect(&s, &SpeechService::completed, [this] { seen << "completed"; });
        QObject::connect(&s, &SpeechService::cancelled, [this] { seen << "cancelled"; });
        QObject::connect(&s, &SpeechService::failed, [this] { seen << "error"; });
    }
};

} // namespace

TEST(FliteSpeech, SpeaksIntoTheSinkAndReportsStartAndCompletion) {
    QtSpeechService tts;
    EXPECT_FALSE(tts.voices().isEmpty()) << "flite offers no voice";
    Events events(tts);
    tts.setLanguage(QStringLiteral("en-US"));

    auto rec = startRecording();
    ASSERT_TRUE(rec) << "parec did not start";
    QList<QTextToSpeech::State> states;
    QObject::connect(&tts, &SpeechService::started, [&] { states << tts.state(); });
    tts.speak(QStringLiteral("Hello there, are you ready?"));
    ASSERT_TRUE(
        waitUntil([&] { return events.seen.contains("completed") || events.seen.contains("error"); }, 30s))
        << "speech never ended; events: " << events.seen.join(", ").toStdString();
    const double level = peakLevel(stopRecording(*rec));
    std::printf("  events: %s; loudest 50 ms at the sink: RMS %.3f\n", qPrintable(events.seen.join(", ")),
                level);
    EXPECT_EQ(events.seen, QStringList({"started", "completed"}));
    EXPECT_EQ(states, QList<QTextToSpeech::State>({QTextToSpeech::Speaking}));
    EXPECT_EQ(tts.state(), QTextToSpeech::Ready);
    EXPECT_GT(level, 0.01) << "nothing reached the sink";

    // Stopped by the screen: a cancellation, not a completion.
    events.seen.clear();
    tts.speak(QStringLiteral("Hello there, are you ready?"));
    ASSERT_TRUE(waitUntil([&] { return !events.seen.isEmpty(); }, 10s));
    ASSERT_EQ(events.seen, QStringList({"started"}));
    spin(300);
    tts.stop();
    ASSERT_TRUE(waitUntil([&] { return events.seen.size() == 2; }, 10s))
        << events.seen.join(", ").toStdString();
    EXPECT_EQ(events.seen, QStringList({"started", "cancelled"}));
}

// Qt 6.4's flite engine fails some utterances at once with "Audio streaming error" (see
// qt_speech_service.h); at the normal rate "Hello." is one of them, every time. The service says
// it again at a nearby rate: the screen sees a start and a completion, and the word is heard.
TEST(FliteSpeech, AnUtteranceTheEngineFailsIsSpokenAfterAll) {
    QtSpeechService tts;
    tts.setLanguage(QStringLiteral("en-US"));
    Events events(tts);
    auto rec = startRecording();
    ASSERT_TRUE(rec) << "parec did not start";
    for (const char *text : {"Hello.", "Hello there, are you ready?", "Hello."}) {
        events.seen.clear();
        const int saysBefore = tts.engineSays();
        tts.speak(QString::fromLatin1(text));
        ASSERT_TRUE(waitUntil([&] { return events.seen.size() >= 2; }, 30s)) << text;
        std::printf("  \"%s\": %s after %d engine utterance(s)\n", text, qPrintable(events.seen.join(", ")),
                    tts.engineSays() - saysBefore);
        EXPECT_EQ(events.seen, QStringList({"started", "completed"})) << text;
    }
    const double level = peakLevel(stopRecording(*rec));
    EXPECT_GT(level, 0.01) << "nothing reached the sink";
    tts.stop(); // with nothing running: no crash, nothing reported
    spin(300);
    EXPECT_EQ(events.seen, QStringList({"started", "completed"}));
}

// Every instruction step as the screen says it (its voice, rate and pitch, its pause marks),
// spoken through the service to the end: one start and one completion each, lasting as long as
// the whole text takes, with speech at the sink. Runs for a few minutes: its own CTest test.
TEST(FliteNarration, EveryInstructionStepIsSpokenToTheEnd) {
    QtSpeechService tts;
    if (const auto voice = pickVoice(tts.voices()))
        tts.setVoice(voice->name, voice->locale);
    else
        tts.setLanguage(QStringLiteral("en-US"));
    tts.setRate(toQtSpeechScale(InstructionScreenLogic::kSpeechRate, 0.5));
    tts.setPitch(toQtSpeechScale(InstructionScreenLogic::kSpeechPitch, 1.0));
    tts.setVolume(1.0);
    Events events(tts);

    const QList<InstructionStep> &steps = instructionSteps();
    ASSERT_EQ(steps.size(), 12);
    // One recording throughout; each step is judged on what arrived while it was spoken.
    auto rec = startRecording();
    ASSERT_TRUE(rec) << "parec did not start";
    rec->readAllStandardOutput();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString text = spokenText(steps[i].title, steps[i].text);
        events.seen.clear();
        const int saysBefore = tts.engineSays();
        QElapsedTimer t;
        t.start();
        tts.speak(text);
        const bool ended = waitUntil([&] { return events.seen.size() >= 2; }, 120s);
        const qint64 took = t.elapsed();
        spin(300); // what is still on its way to the recorder
        const double level = peakLevel(rec->readAllStandardOutput());
        std::printf(
            "  step %2lld: %s in %5.1f s, %d engine utterances for %lld sentences, loudest RMS %.3f\n",
            (long long)i + 1, qPrintable(events.seen.join(", ")), took / 1000.0,
            tts.engineSays() - saysBefore, (long long)speechSentences(text).size(), level);
        std::fflush(stdout);
        ASSERT_TRUE(ended) << "step " << i + 1 << " never ended";
        EXPECT_EQ(events.seen, QStringList({"started", "completed"})) << "step " << i + 1;
        // The slow voice takes well over 45 ms a character; a step cut short ends far sooner.
        EXPECT_GT(took, 45 * steps[i].text.size()) << "step " << i + 1 << " ended early";
        EXPECT_GT(level, 0.05) << "step " << i + 1 << ": nothing reached the sink";
    }
    stopRecording(*rec);
}

TEST(FliteSpeech, TheInstructionScreenNarratesItsFirstStep) {
    bk::testing::FakeAudioPlayer *bgm = nullptr;
    AudioController audio(std::make_shared<FolderAssetSource>(QStringLiteral("data")), realClock(),
                          [&]() -> std::unique_ptr<AudioPlayer> {
                              auto p = std::make_unique<bk::testing::FakeAudioPlayer>();
                              if (!bgm) bgm = p.get();
                              return p;
                          });
    InstructionScreenLogic::Ports ports;
    ports.clock = realClock();
    ports.audio = &audio;
    ports.makeSpeech = []() -> std::unique_ptr<SpeechService> { return std::make_unique<QtSpeechService>(); };
    InstructionScreenLogic logic(std::move(ports));
    ASSERT_TRUE(logic.speechReady());
    QList<bool> speaking{false};
    QObject::connect(&logic, &InstructionScreenLogic::stateChanged, [&] {
        if (speaking.last() != logic.speaking()) speaking << logic.speaking();
    });
    QElapsedTimer t;
    t.start();
    logic.open();
    ASSERT_TRUE(waitUntil([&] { return bgm && bgm->volume == 0.02; }, 15s)) << "the narration never started";
    const qint64 startedAfter = t.elapsed();
    ASSERT_TRUE(waitUntil([&] { return !logic.speaking(); }, 60s)) << "the narration never ended";
    std::printf("  step 1: speech started after %lld ms, ended after %lld ms\n", startedAfter, t.elapsed());
    EXPECT_LT(t.elapsed(), 20'000 + startedAfter) << "ended by the watchdog, not by the engine";
    EXPECT_EQ(bgm->volume, 0.1);
    EXPECT_EQ(speaking, QList<bool>({false, true, false}));
    EXPECT_TRUE(waitUntil([&] { return logic.buttonsVisible(); }, 2s));
}

// Without an audio server speech must end one way or the other (an error or a completion into
// nothing) and never hang. Runs in a child process timed from outside.
TEST(FliteSpeech, WithoutAnAudioServerSpeechNeverHangs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse/native"));
    env.insert(QStringLiteral("BK_SPEECH_NO_SERVER_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FliteSpeechNoServer.*")});
    ASSERT_TRUE(child.waitForStarted(5000));
    if (!child.waitForFinished(60'000)) {
        child.kill();
        child.waitForFinished(5000);
        FAIL() << "speech without an audio server hung";
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(FliteSpeechNoServer, SpeechEndsOneWayOrTheOther) {
    if (qEnvironmentVariableIsEmpty("BK_SPEECH_NO_SERVER_CHILD"))
        GTEST_SKIP() << "runs as a child process only";
    std::unique_ptr<QtSpeechService> tts;
    try {
        tts = std::make_unique<QtSpeechService>();
    } catch (const SpeechError &e) {
        std::printf("  no server: setup failed: %s\n", e.what());
        return; // the screen then works silently
    }
    Events events(*tts);
    try {
        tts->speak(QStringLiteral("Hello."));
    } catch (const SpeechError &e) {
        std::printf("  no server: speaking refused: %s\n", e.what());
        return;
    }
    // Ended means back to ready (completed into nothing) or in error; speaking for ever would
    // leave the screen waiting for its watchdog on every step.
    const bool ended = waitUntil(
        [&] {
            return events.seen.contains("completed") || events.seen.contains("error") ||
                   (tts->state() != QTextToSpeech::Speaking && !events.seen.isEmpty());
        },
        20s);
    std::printf("  no server: events %s, state %d\n", qPrintable(events.seen.join(", ")), int(tts->state()));
    EXPECT_TRUE(ended || tts->state() != QTextToSpeech::Speaking) << "still speaking after 20 s";
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
