// The NDI frame sink over an in-test runtime that records every call.

#include "ndi_frame_sink.h"
#include "recording_runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace bk::ndi {
namespace {

using testing::RecordedFrame;
using testing::RecordingRuntime;

// Drives the NDI frame sink through typed calls and checks both the returned result and what
// reached the runtime. A SourceConfig goes into start, a Frame that only borrows its bytes goes
// into send, and RecordingRuntime, reached through the binding, keeps what came out. The tests
// share that recorder as static state and reset it before counting. The sink holds at most one
// sender at a time: start creates it, send needs it, and stop, shutdown or the destructor releases
// it.
SourceConfig source(const QString &name, int width = 1280, int height = 720, int fps = 60) {
    return {name, width, height, fps};
}

// The bytes are lent: `rgba` must outlive the call the frame is handed to.
Frame frameOf(const QByteArray &rgba, int width, int height) {
    // The view holds no copy. A temporary such as pixels(4) in the same expression as send is
    // fine, because it lives until the whole expression has ended.
    return {width, height, QByteArrayView(rgba)};
}

QByteArray pixels(int count, char fill = 7) {
    return QByteArray(count * 4, fill);
}

// The error is read only when the check fails, since the streamed part of a gtest assertion is not
// evaluated on success.
void expectSuccess(const FrameSinkResult &result) {
    EXPECT_TRUE(result.ok()) << result.error().describe().toStdString();
}

// The ASSERT leaves this helper when the result is a success, so error() is not read then. It does
// not leave the calling test, which must check again before it reads the error itself.
void expectError(const FrameSinkResult &result, const char *code, const char *message) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, QString::fromLatin1(code));
    EXPECT_EQ(result.error().message, QString::fromLatin1(message));
}

// SetUp runs after the sink member is built, so the recorder a test sees starts clean, and the
// sink's destructor runs only after the test body.
class NdiFrameSinkTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingRuntime::reset(); }
    RecordingRuntime &runtime() { return RecordingRuntime::current(); }
    NdiFrameSink sink{[] { return RecordingRuntime::binding(); }};
};

TEST_F(NdiFrameSinkTest, SecondStartKeepsTheFirstNameAndRateUntilStop) {
    expectSuccess(sink.start(source("BibleKelvora-FULL", 1280, 720, 60)));
    // A repeated start reports success and keeps the running sender; the single created name and
    // the single initialize call prove it.
    expectSuccess(sink.start(source("BibleKelvora-TIMER", 640, 360, 25)));
    ASSERT_EQ(runtime().createdNames, std::vector<std::string>{"BibleKelvora-FULL"});
    EXPECT_EQ(runtime().initializeCalls, 1);
    // The first record is inspected before another start can make the list grow and leave the
    // reference dangling.
    const NdiSendCreate &created = runtime().createRecords.front();
    EXPECT_EQ(created.p_groups, nullptr);
    EXPECT_TRUE(created.clock_video);
    EXPECT_FALSE(created.clock_audio);

    expectSuccess(sink.send(frameOf(pixels(4), 2, 2)));
    // Still 60 and not 25, so the second start did not slip its rate into the existing sender.
    EXPECT_EQ(runtime().frames.back().record.frame_rate_N, 60);

    // After stop, a new start creates a new source with its own name; a rate below 1 becomes 1.
    expectSuccess(sink.stop());
    // Zero is taken as a rate that must be raised, not as a reason to refuse the start.
    expectSuccess(sink.start(source("BibleKelvora-TIMER", 640, 360, 0)));
    EXPECT_EQ(runtime().createdNames.back(), "BibleKelvora-TIMER");
    expectSuccess(sink.send(frameOf(pixels(4), 2, 2)));
    EXPECT_EQ(runtime().frames.back().record.frame_rate_N, 1);
}

TEST_F(NdiFrameSinkTest, StopReleasesSenderAndRuntimeEvenWithoutStart) {
    // Without a sender, stop still releases the runtime once and reports success.
    expectSuccess(sink.stop());
    EXPECT_EQ(runtime().sendDestroyCalls, 0);
    EXPECT_EQ(runtime().destroyCalls, 1);

    expectSuccess(sink.start(source("BibleKelvora-FULL")));
    expectSuccess(sink.stop());
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    // Two stops, two releases: the runtime is released per stop, the sender only where one
    // existed.
    EXPECT_EQ(runtime().destroyCalls, 2);
    EXPECT_FALSE(sink.hasSender());
    // The frame is complete at 4 bytes for one pixel, which leaves the missing sender as the cause
    // of the error.
    expectError(sink.send(frameOf(pixels(1), 1, 1)), "ndi_send_failed", "NDI send failed");
}

TEST_F(NdiFrameSinkTest, ProcessExitReleasesTheSenderThenTheRuntime) {
    {
        // A separate sink in its own scope lets the test read the counts right after the
        // destructor, which the fixture's member would not allow.
        NdiFrameSink process([] { return RecordingRuntime::binding(); });
        expectSuccess(process.start(source("BibleKelvora-ANSWERS")));
    }
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    EXPECT_EQ(runtime().destroyCalls, 1);

    // The program shuts down explicitly; the destructor then does not release twice.
    RecordingRuntime::reset();
    {
        NdiFrameSink process([] { return RecordingRuntime::binding(); });
        expectSuccess(process.start(source("BibleKelvora-ANSWERS")));
        process.shutdown();
        // The release has happened before the scope ends. Equal counts after it show that shutdown
        // leaves the destructor nothing to do.
        EXPECT_EQ(runtime().destroyCalls, 1);
    }
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    EXPECT_EQ(runtime().destroyCalls, 1);
}

TEST_F(NdiFrameSinkTest, StartFailuresAreNdiStartFailedWithTheReason) {
    // Initialize fails first and creation second, in the order a start goes through them. The same
    // sink is used for both, so a failed start must leave it able to try again.
    runtime().initializeResult = false;
    FrameSinkResult result = sink.start(source("BibleKelvora-FULL"));
    expectError(result, "ndi_start_failed", "NDI start failed");
    EXPECT_TRUE(runtime().createdNames.empty());

    runtime().initializeResult = true;
    runtime().createFails = true;
    result = sink.start(source("BibleKelvora-FULL"));
    expectError(result, "ndi_start_failed", "NDI start failed");
    // If a failed creation were kept as a sender, the next start would return success without
    // creating anything.
    EXPECT_FALSE(sink.hasSender());

    // Without a runtime: the reason of the search travels with the error.
    NdiFrameSink absent([] {
        RuntimeBinding none;
        none.failure = "NDI runtime not found (no libndi.so.6 or libndi.so.5)";
        return none;
    });
    result = absent.start(source("BibleKelvora-FULL"));
    expectError(result, "ndi_start_failed", "NDI start failed");
    // expectError cannot end this test when the result is a success, so the check is repeated
    // before the details are read.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().details, "NDI runtime not found (no libndi.so.6 or libndi.so.5)");
    // An absent runtime makes start fail but not stop, so a caller can stop without knowing how
    // the start went.
    expectSuccess(absent.stop());
}

// Where a frame breaks two rules, the expected code tells which check comes first: empty bytes,
// then dimensions, sender and row length, then the number of bytes.
TEST_F(NdiFrameSinkTest, FramesAreCheckedInOrder) {
    struct Case {
        const char *what;
        bool started;
        // The table owns the bytes, so the view made from them in the loop stays valid during
        // send.
        QByteArray rgba;
        int width;
        int height;
        const char *code;
        const char *message;
    };
    // The limit on a row is a stride that fits in 32 signed bits. INT_MAX / 4 + 1 is 536870912
    // pixels, or 2147483648 bytes, one more than INT_MAX, so it is the shortest row that must
    // fail. A width of 65536 gives a stride of only 262144 and goes on to the byte count, where
    // 2^34 bytes are needed and 64 are there.
    const Case cases[] = {
        {"rgba empty", true, QByteArray(), 1, 1, "bad_args", "rgba is empty"},
        {"rgba empty before width 0", true, QByteArray(), 0, 1, "bad_args", "rgba is empty"},
        {"rgba empty before the sender", false, QByteArray(), 1, 1, "bad_args", "rgba is empty"},
        {"width 0", true, pixels(4), 0, 2, "ndi_send_failed", "NDI send failed"},
        {"height -1", true, pixels(4), 2, -1, "ndi_send_failed", "NDI send failed"},
        {"no sender before the size check", false, pixels(1), 2, 2, "ndi_send_failed", "NDI send failed"},
        {"one byte short", true, QByteArray(2 * 2 * 4 - 1, 1), 2, 2, "bad_args",
         "rgba is smaller than width x height x 4"},
        {"size beyond 32 bits", true, pixels(16), 65536, 65536, "bad_args",
         "rgba is smaller than width x height x 4"},
        {"rows of INT_MAX pixels", true, pixels(16), INT_MAX, 1, "ndi_send_failed", "NDI send failed"},
        {"rows too long for a 32-bit stride", true, pixels(16), INT_MAX / 4 + 1, 1, "ndi_send_failed",
         "NDI send failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRuntime::reset();
        // The reset comes before the new sink, and the sink of the previous case is already
        // destroyed by then, so no sender or count carries over.
        NdiFrameSink fresh([] { return RecordingRuntime::binding(); });
        if (c.started) expectSuccess(fresh.start(source("BibleKelvora-FULL")));
        expectError(fresh.send(frameOf(c.rgba, c.width, c.height)), c.code, c.message);
        // A frame must be refused as a whole, before anything is handed to the runtime.
        EXPECT_TRUE(runtime().frames.empty());
    }
}

TEST_F(NdiFrameSinkTest, PixelsGoOutAsBgraWithTheFrameRecord) {
    expectSuccess(sink.start(source("BibleKelvora-LOWERTHIRD", 1280, 720, 60)));
    const QByteArray one("\x0a\x14\x1e\x28", 4); // 10, 20, 30, 40
    expectSuccess(sink.send(frameOf(one, 1, 1)));
    ASSERT_EQ(runtime().frames.size(), 1u);
    // Bytes 0 and 2 of the pixel are swapped, and alpha, the 40, stays last.
    EXPECT_EQ(runtime().frames[0].pixels, (std::vector<uint8_t>{30, 20, 10, 40}));

    // A frame of another size than announced, with random bytes over more than one block of
    // the converter, and more bytes than needed (only width x height x 4 are read).
    const int w = 301, h = 3;
    std::mt19937 random(42);
    // Two extra pixels, 8 bytes, follow the 903 that belong to the frame; the size check below
    // shows that they are not sent.
    QByteArray rgba(w * h * 4 + 8, 0);
    for (char &b : rgba)
        b = char(random());
    expectSuccess(sink.send(frameOf(rgba, w, h)));
    const RecordedFrame frame = runtime().frames[1]; // a copy: the next frames grow the list
    ASSERT_EQ(frame.pixels.size(), size_t(w * h * 4));
    // Walks the pixels one by one, so an error at the edge of a converter block or in the last few
    // pixels is reported with its index.
    for (int i = 0; i < w * h; ++i) {
        const auto *in = reinterpret_cast<const uint8_t *>(rgba.constData()) + i * 4;
        const uint8_t *out = frame.pixels.data() + i * 4;
        ASSERT_EQ((std::vector<uint8_t>{out[0], out[1], out[2], out[3]}),
                  (std::vector<uint8_t>{in[2], in[1], in[0], in[3]}))
            << "pixel " << i;
    }
    // The record mixes two sources: 301 x 3 is the size of the frame, not the announced 1280 x
    // 720, but the rate is the one given at start.
    const NdiVideoFrameV2 &r = frame.record;
    EXPECT_EQ(r.xres, w);
    EXPECT_EQ(r.yres, h);
    EXPECT_EQ(r.FourCC, 0x41524742);
    EXPECT_EQ(r.frame_rate_N, 60);
    EXPECT_EQ(r.frame_rate_D, 1);
    EXPECT_FLOAT_EQ(r.picture_aspect_ratio, float(w) / float(h));
    EXPECT_EQ(r.frame_format_type, 1);
    EXPECT_EQ(r.timecode, INT64_MAX);
    // The stride is the width times 4, here 1204 bytes, so row follows row without a gap.
    EXPECT_EQ(r.line_stride_in_bytes, w * 4);
    EXPECT_EQ(r.p_metadata, nullptr);
    EXPECT_EQ(r.timestamp, 0);

    // The conversion buffer is kept from frame to frame of the same size.
    expectSuccess(sink.send(frameOf(rgba, w, h)));
    // The older address comes from the copied record and is only compared, never read through.
    EXPECT_EQ(runtime().frames[2].record.p_data, frame.record.p_data);
}

TEST_F(NdiFrameSinkTest, CallsInAnyOrderEachReturnTheirResult) {
    // A window's calls as they may come: before a start, twice, after a stop, with an odd source
    // (the announced size and name are not checked; frames carry their own size).
    const QByteArray one = pixels(1);
    struct Step {
        const char *what;
        std::function<FrameSinkResult(NdiFrameSink &)> call;
        // The failures in the table are sends without a sender, so one fixed message serves for
        // them and only the code is stored.
        const char *code; // nullptr for success
    };
    // The steps depend on their order, because they run on one sink and each finds the state the
    // previous one left. The lambdas capture the pixel by reference, which holds since it outlives
    // the table.
    const Step steps[] = {
        {"send before start", [&](NdiFrameSink &s) { return s.send(frameOf(one, 1, 1)); }, "ndi_send_failed"},
        {"stop before start", [](NdiFrameSink &s) { return s.stop(); }, nullptr},
        {"start with an odd source", [](NdiFrameSink &s) { return s.start(source("", -5, INT_MAX, -60)); },
         nullptr},
        {"send", [&](NdiFrameSink &s) { return s.send(frameOf(one, 1, 1)); }, nullptr},
        {"start again", [](NdiFrameSink &s) { return s.start(source("BibleKelvora-FULL")); }, nullptr},
        {"stop", [](NdiFrameSink &s) { return s.stop(); }, nullptr},
        {"stop again", [](NdiFrameSink &s) { return s.stop(); }, nullptr},
        {"send after stop", [&](NdiFrameSink &s) { return s.send(frameOf(one, 1, 1)); }, "ndi_send_failed"},
        {"start after stop", [](NdiFrameSink &s) { return s.start(source("BibleKelvora-FULL")); }, nullptr},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const FrameSinkResult result = step.call(sink);
        if (step.code)
            expectError(result, step.code, "NDI send failed");
        else
            expectSuccess(result);
    }
    // Three starts succeed but only two create a sender: "start again" finds one running, and the
    // last start comes after a stop.
    EXPECT_EQ(runtime().createdNames, (std::vector<std::string>{"", "BibleKelvora-FULL"}));
    // Of the three sends, only the one between start and stop gets through.
    ASSERT_EQ(runtime().frames.size(), 1u);
    EXPECT_EQ(runtime().frames[0].record.frame_rate_N, 1); // a rate below 1 is raised to 1
    sink.shutdown(); // every sender created is destroyed once, and the runtime released each time
    EXPECT_EQ(runtime().sendDestroyCalls, 2);
    // Three stops and the shutdown release the runtime four times. Only the second stop and the
    // shutdown find a sender, which gives the 2 above.
    EXPECT_EQ(runtime().destroyCalls, 4);
}

} // namespace
} // namespace bk::ndi
