// The `ndi_sender` channel handler over an in-test runtime that records every call.

#include "ndi_sender_channel.h"
#include "recording_runtime.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace bk::ndi {
namespace {

using testing::RecordedFrame;
using testing::RecordingRuntime;

// Drives the `ndi_sender` method channel with named calls and loosely typed arguments, then checks
// both the reply and what reached the NDI runtime. Control goes from the channel's handle through
// the binding into RecordingRuntime, whose counters and lists the tests read afterwards. That
// recorder is shared static state, so it is reset before a test and again wherever counts must
// start from zero. A frame needs a successful start before it, and stop, shutdown or the
// destructor gives the sender and the runtime back.
QVariantMap startArgs(const QString &name, int width = 1280, int height = 720, int fps = 60) {
    return {{"name", name}, {"width", width}, {"height", height}, {"fps", fps}};
}

// The QVariant parameters let a test put a wrong type in a field, such as a list for rgba or text
// for width.
QVariantMap frameArgs(QVariant rgba, QVariant width, QVariant height) {
    return {{"rgba", rgba}, {"width", width}, {"height", height}};
}

// Four bytes make a pixel, so pixels(4) gives 16 bytes, just enough for a 2 x 2 frame.
QByteArray pixels(int count, char fill = 7) {
    return QByteArray(count * 4, fill);
}

// Prints the code and message of the reply on a mismatch, so an unexpected error can be told from
// the test log alone.
void expectSuccess(const MethodReply &reply) {
    EXPECT_EQ(reply.kind, MethodReply::Kind::Success)
        << reply.code.toStdString() << " " << reply.message.toStdString();
    EXPECT_EQ(reply.value, QVariant(true));
}

void expectError(const MethodReply &reply, const char *code, const char *message) {
    EXPECT_EQ(reply.kind, MethodReply::Kind::Error);
    EXPECT_EQ(reply.code, QString::fromLatin1(code));
    EXPECT_EQ(reply.message, QString::fromLatin1(message));
}

// The channel member is built before SetUp runs and destroyed after the test body, so the counts a
// test reads hold nothing from its destructor.
class NdiChannelTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingRuntime::reset(); }
    RecordingRuntime &runtime() { return RecordingRuntime::current(); }
    NdiSenderChannel channel{[] { return RecordingRuntime::binding(); }};
};

// A start while a sender exists succeeds but changes nothing: the name and the rate of 60 stay,
// and the 25 of the second call is dropped.
TEST_F(NdiChannelTest, SecondStartKeepsTheFirstNameAndRateUntilStop) {
    expectSuccess(channel.handle("start", startArgs("BibleKelvora-FULL", 1280, 720, 60)));
    expectSuccess(channel.handle("start", startArgs("BibleKelvora-TIMER", 640, 360, 25)));
    ASSERT_EQ(runtime().createdNames, std::vector<std::string>{"BibleKelvora-FULL"});
    EXPECT_EQ(runtime().initializeCalls, 1);
    // This reference points into the recorder's list, so it is read here, before the later start
    // adds another record.
    const NdiSendCreate &created = runtime().createRecords.front();
    EXPECT_EQ(created.p_groups, nullptr);
    EXPECT_TRUE(created.clock_video);
    EXPECT_FALSE(created.clock_audio);

    // The 2 x 2 frame differs from the announced 1280 x 720 and is still accepted; 16 bytes are
    // exactly what it needs.
    expectSuccess(channel.handle("sendFrameRgba", frameArgs(pixels(4), 2, 2)));
    EXPECT_EQ(runtime().frames.back().record.frame_rate_N, 60);

    // After stop, a new start creates a new source with its own name; a rate below 1 becomes 1.
    expectSuccess(channel.handle("stop", {}));
    expectSuccess(channel.handle("start", startArgs("BibleKelvora-TIMER", 640, 360, 0)));
    EXPECT_EQ(runtime().createdNames.back(), "BibleKelvora-TIMER");
    expectSuccess(channel.handle("sendFrameRgba", frameArgs(pixels(4), 2, 2)));
    EXPECT_EQ(runtime().frames.back().record.frame_rate_N, 1);
}

// Stop is valid in any state. It destroys a sender only if there is one, but releases the runtime
// on both calls here.
TEST_F(NdiChannelTest, StopReleasesSenderAndRuntimeEvenWithoutStart) {
    expectSuccess(channel.handle("stop", {}));
    EXPECT_EQ(runtime().sendDestroyCalls, 0);
    EXPECT_EQ(runtime().destroyCalls, 1);

    expectSuccess(channel.handle("start", startArgs("BibleKelvora-FULL")));
    expectSuccess(channel.handle("stop", QVariant(5))); // the argument is ignored
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    // The count runs on from the first stop: one release without a sender and one with it make 2.
    EXPECT_EQ(runtime().destroyCalls, 2);
    EXPECT_FALSE(channel.hasSender());
    // One pixel with 4 bytes is a valid frame, so the error can only come from the sender being
    // gone.
    expectError(channel.handle("sendFrameRgba", frameArgs(pixels(1), 1, 1)), "ndi_send_failed",
                "NDI send failed");
}

TEST_F(NdiChannelTest, ProcessExitReleasesTheSenderThenTheRuntime) {
    {
        // The inner scope ends the channel's life before the counts are read. The fixture's own
        // channel is never started here, so it adds nothing to them.
        NdiSenderChannel process([] { return RecordingRuntime::binding(); });
        expectSuccess(process.handle("start", startArgs("BibleKelvora-ANSWERS")));
    }
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    EXPECT_EQ(runtime().destroyCalls, 1);

    // The program shuts down explicitly; the destructor then does not release twice.
    RecordingRuntime::reset();
    {
        NdiSenderChannel process([] { return RecordingRuntime::binding(); });
        expectSuccess(process.handle("start", startArgs("BibleKelvora-ANSWERS")));
        process.shutdown();
        // Read while the channel is still alive, this shows that shutdown itself does the release.
        // The same number after the scope shows that the destructor added none.
        EXPECT_EQ(runtime().destroyCalls, 1);
    }
    EXPECT_EQ(runtime().sendDestroyCalls, 1);
    EXPECT_EQ(runtime().destroyCalls, 1);
}

TEST_F(NdiChannelTest, StartFailuresReplyNdiStartFailedWithTheReason) {
    // An argument that is not a map is turned down before the runtime is touched, hence the zero
    // initialize calls.
    expectError(channel.handle("start", QVariant(5)), "bad_args", "Expected map");
    EXPECT_EQ(runtime().initializeCalls, 0);

    // The two failures are provoked in the order the start runs into them: first initialize, which
    // must keep any sender from being created, then the creation itself.
    runtime().initializeResult = false;
    MethodReply reply = channel.handle("start", startArgs("BibleKelvora-FULL"));
    expectError(reply, "ndi_start_failed", "NDI start failed");
    EXPECT_TRUE(runtime().createdNames.empty());

    runtime().initializeResult = true;
    runtime().createFails = true;
    // This second attempt on the same channel reaches the creation step, so the earlier failed
    // start has not left it stuck.
    reply = channel.handle("start", startArgs("BibleKelvora-FULL"));
    expectError(reply, "ndi_start_failed", "NDI start failed");
    // A failed creation must not count as a sender, or the next start would be taken for a
    // repeated one and do nothing.
    EXPECT_FALSE(channel.hasSender());

    // Without a runtime: the reason of the search travels with the error.
    NdiSenderChannel absent([] {
        // Only the failure text is filled in, which is how a binding reports that no runtime was
        // found.
        RuntimeBinding none;
        none.failure = "NDI runtime not found (no libndi.so.6 or libndi.so.5)";
        return none;
    });
    reply = absent.handle("start", startArgs("BibleKelvora-FULL"));
    expectError(reply, "ndi_start_failed", "NDI start failed");
    EXPECT_EQ(reply.details.toString(), "NDI runtime not found (no libndi.so.6 or libndi.so.5)");
    // Stop succeeds even where there is no runtime to release.
    expectSuccess(absent.handle("stop", {}));
}

// Each case breaks a rule, and some break two, so the reply shows which check runs first. The
// order is: map, type of rgba, empty rgba, dimensions and sender, then the number of bytes.
TEST_F(NdiChannelTest, SendArgumentsAreCheckedInOrder) {
    const QVariantList intList{10, 20, 30, 40};
    struct Case {
        const char *what;
        // False leaves out the start, so the frame meets a channel without a sender.
        bool started;
        QVariant arguments;
        const char *code;
        const char *message;
    };
    // The sizes matter. One byte short is 15 bytes where 2 x 2 x 4 = 16 are needed. 65536 x 65536
    // x 4 is 2^34, which would wrap to 0 in 32 bits and let 64 bytes pass, so the product must be
    // computed wider. A row of INT_MAX pixels has too many bytes for a 32-bit stride and fails as
    // a send error, before the byte count is compared.
    const Case cases[] = {
        {"not a map", true, QVariant(5), "bad_args", "Expected map"},
        {"a list", true, QVariant(QVariantList{1, 2}), "bad_args", "Expected map"},
        {"null", true, QVariant(), "bad_args", "Expected map"},
        {"rgba as a list of integers", true, frameArgs(intList, 1, 1), "bad_args",
         "Expected rgba as Uint8List"},
        {"rgba as text", true, frameArgs(QString("abcd"), 1, 1), "bad_args", "Expected rgba as Uint8List"},
        {"rgba missing", true, QVariantMap{{"width", 1}, {"height", 1}}, "bad_args",
         "Expected rgba as Uint8List"},
        {"rgba empty", true, frameArgs(QByteArray(), 1, 1), "bad_args", "rgba is empty"},
        {"rgba empty before width 0", true, frameArgs(QByteArray(), 0, 1), "bad_args", "rgba is empty"},
        {"width 0", true, frameArgs(pixels(4), 0, 2), "ndi_send_failed", "NDI send failed"},
        {"height -1", true, frameArgs(pixels(4), 2, -1), "ndi_send_failed", "NDI send failed"},
        {"width as text reads 0", true, frameArgs(pixels(4), QString("2"), 2), "ndi_send_failed",
         "NDI send failed"},
        {"width beyond 32 bits reads 0", true, frameArgs(pixels(4), qlonglong(1) << 32, 1), "ndi_send_failed",
         "NDI send failed"},
        {"no sender before the size check", false, frameArgs(pixels(1), 2, 2), "ndi_send_failed",
         "NDI send failed"},
        {"one byte short", true, frameArgs(QByteArray(2 * 2 * 4 - 1, 1), 2, 2), "bad_args",
         "rgba is smaller than width x height x 4"},
        {"size beyond 32 bits", true, frameArgs(pixels(16), 65536, 65536), "bad_args",
         "rgba is smaller than width x height x 4"},
        {"rows of INT_MAX pixels", true, frameArgs(pixels(16), INT_MAX, 1), "ndi_send_failed",
         "NDI send failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingRuntime::reset();
        // A new channel for each case keeps the sender of one case from reaching the next, which
        // the case without a start depends on.
        NdiSenderChannel fresh([] { return RecordingRuntime::binding(); });
        if (c.started) expectSuccess(fresh.handle("start", startArgs("BibleKelvora-FULL")));
        expectError(fresh.handle("sendFrameRgba", c.arguments), c.code, c.message);
        // A rejected frame must not reach the runtime at all, not even in part.
        EXPECT_TRUE(runtime().frames.empty());
    }
}

// Names are matched exactly, with no folding of case and no trimming: "start " with a trailing
// space is as unknown as "STOP".
TEST_F(NdiChannelTest, OnlyTheThreeExactNamesAreImplemented) {
    for (const char *name : {"Start", "STOP", "sendframergba", "", "start "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(channel.handle(name, startArgs("x")).kind, MethodReply::Kind::NotImplemented);
    }
    // The arguments were valid for a start, so an empty list proves that no near miss was run as
    // one.
    EXPECT_TRUE(runtime().createdNames.empty());
}

TEST_F(NdiChannelTest, PixelsGoOutAsBgraWithTheFrameRecord) {
    expectSuccess(channel.handle("start", startArgs("BibleKelvora-LOWERTHIRD", 1280, 720, 60)));
    const QByteArray one("\x0a\x14\x1e\x28", 4); // 10, 20, 30, 40
    expectSuccess(channel.handle("sendFrameRgba", frameArgs(one, 1, 1)));
    ASSERT_EQ(runtime().frames.size(), 1u);
    // Red and blue change places while green and alpha stay: 10, 20, 30, 40 becomes 30, 20, 10,
    // 40.
    EXPECT_EQ(runtime().frames[0].pixels, (std::vector<uint8_t>{30, 20, 10, 40}));

    // A frame of another size than announced, with random bytes over more than one block of
    // the converter, and more bytes than needed (only width x height x 4 are read).
    const int w = 301, h = 3;
    // The fixed seed gives the same bytes on each run, so a failing pixel can be reproduced.
    std::mt19937 random(42);
    QByteArray rgba(w * h * 4 + 8, 0);
    for (char &b : rgba)
        b = char(random());
    // The height goes in as a 64-bit integer here and as a plain int further down; both must be
    // read alike.
    expectSuccess(channel.handle("sendFrameRgba", frameArgs(rgba, w, qlonglong(h))));
    const RecordedFrame frame = runtime().frames[1]; // a copy: the next frames grow the list
    // 301 x 3 x 4 = 3612 bytes go out, although the input holds 3620.
    ASSERT_EQ(frame.pixels.size(), size_t(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        const auto *in = reinterpret_cast<const uint8_t *>(rgba.constData()) + i * 4;
        const uint8_t *out = frame.pixels.data() + i * 4;
        ASSERT_EQ((std::vector<uint8_t>{out[0], out[1], out[2], out[3]}),
                  (std::vector<uint8_t>{in[2], in[1], in[0], in[3]}))
            << "pixel " << i;
    }
    // Size, aspect ratio and stride come from the frame, while the rate of 60 comes from the
    // start.
    const NdiVideoFrameV2 &r = frame.record;
    EXPECT_EQ(r.xres, w);
    EXPECT_EQ(r.yres, h);
    // Read from the lowest byte up, the value spells the letters B, G, R, A in ASCII.
    EXPECT_EQ(r.FourCC, 0x41524742);
    EXPECT_EQ(r.frame_rate_N, 60);
    EXPECT_EQ(r.frame_rate_D, 1);
    EXPECT_FLOAT_EQ(r.picture_aspect_ratio, float(w) / float(h));
    EXPECT_EQ(r.frame_format_type, 1);
    EXPECT_EQ(r.timecode, INT64_MAX);
    // Rows are packed without padding: 301 x 4 = 1204 bytes.
    EXPECT_EQ(r.line_stride_in_bytes, w * 4);
    EXPECT_EQ(r.p_metadata, nullptr);
    EXPECT_EQ(r.timestamp, 0);

    // The conversion buffer is kept from frame to frame of the same size.
    expectSuccess(channel.handle("sendFrameRgba", frameArgs(rgba, w, h)));
    // Only the addresses are compared. An equal one means that the second frame did not get a new
    // buffer.
    EXPECT_EQ(runtime().frames[2].record.p_data, frame.record.p_data);
}

// A caller waits for its reply, so none may be lost or sent twice, whatever the method name or the
// argument type. Five names with ten values make 50 calls on one channel, whose state carries over
// from call to call.
TEST_F(NdiChannelTest, EveryCallThroughTheMessengerGetsExactlyOneReply) {
    Messenger &messenger = Messenger::instance();
    channel.registerOn(messenger);
    // Uses the keys of both start and sendFrameRgba, each with a value of an unexpected type.
    QVariantMap odd{{"name", 5},
                    {"width", 1.5},
                    {"height", QString("x")},
                    {"fps", QVariantList{}},
                    {"rgba", QVariantMap{}}};
    const QVariant values[] = {QVariant(),
                               QVariant(5),
                               QVariant(qlonglong(1) << 40),
                               QVariant(QString("start")),
                               QVariant(QByteArray("\x01\x02\x03\x04", 4)),
                               QVariant(QVariantList{QVariant(), 1, "two"}),
                               QVariant(odd),
                               QVariant(QDateTime::fromMSecsSinceEpoch(0)),
                               QVariant(3.25),
                               frameArgs(QByteArray(4, 1), 1, 1)};
    for (const char *method : {"start", "sendFrameRgba", "stop", "Start", ""}) {
        for (const QVariant &value : values) {
            // The count is checked as soon as invoke returns, so the reply has to arrive within
            // the call.
            int replies = 0;
            messenger.invoke("ndi_sender", method, value, [&replies](MethodReply) { ++replies; });
            EXPECT_EQ(replies, 1) << method << " with " << value.typeName();
        }
    }
    // An empty handler takes the channel off the messenger. A call after that must still be
    // answered, with an error instead of silence.
    messenger.setHandler("ndi_sender", {});
    int replies = 0;
    MethodReply last;
    messenger.invoke("ndi_sender", "start", startArgs("x"), [&](MethodReply reply) {
        ++replies;
        last = reply;
    });
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(last.code, "channel_unavailable");
}

} // namespace
} // namespace bk::ndi
