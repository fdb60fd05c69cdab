// NdiBroadcastSurface on a real window and a recording frame sink: the start call, one frame per
// 17 ms tick on the fake clock, at most one frame in flight, frames that follow the window's
// size, straight alpha.

#include "shell/ndi_broadcast_surface.h"
#include "surface_fixture.h"

#include <QSGRendererInterface>
#include <gtest/gtest.h>

namespace bk {
namespace {

using testing::RecordingSink;

// Renders a real Qt Quick window and checks the frames that the broadcast surface grabs from it
// and hands to a recording sink. Opening the surface starts the sink and, if that works, a timer
// on a fake clock; a tick then captures the window, converts it to straight RGBA and sends it.
// Time moves only when a test advances the clock, so the frames can be counted exactly. The tests
// read the sink's lists and counters, and may set its results or a callback before opening the
// surface.
class NdiSurfaceTest : public ::testing::Test {
protected:
    // Qt takes the graphics API only before the first window is set up, so it is chosen once for
    // the whole suite. The software renderer needs no GPU.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override {
        // The rectangle covers x 10 to 59 and y 10 to 49; the pixel test reads a point inside it.
        window = testing::makeWindow(engine, R"(
            width: 320; height: 200; color: "navy"
            Rectangle { x: 10; y: 10; width: 50; height: 40; color: Qt.rgba(200/255, 150/255, 50/255, 1) }
        )");
        ASSERT_TRUE(window);
    }
    std::unique_ptr<NdiBroadcastSurface> openSurface() {
        // The surface gets a plain pointer to the window, so it must go first. As a local of the
        // test body it does, because the fixture's members live longer.
        auto surface = std::make_unique<NdiBroadcastSurface>(
            window.get(), sink, SourceConfig{"BibleKelvora-FULL", 1280, 720, 60}, clock);
        surface->open();
        return surface;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the window
    // made with it.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    RecordingSink sink;
};

// The period is 1000 / fps, rounded to the nearest: 60 gives 16.67 and so 17, 24 gives 41.67 and
// so 42. Rates below 1 count as 1, which also avoids a division by zero.
TEST_F(NdiSurfaceTest, FramePeriodIsRoundedToWholeMilliseconds) {
    const std::pair<int, int> cases[] = {{60, 17},  {30, 33},  {24, 42},  {50, 20},
                                         {1, 1000}, {0, 1000}, {-3, 1000}};
    for (const auto &[fps, ms] : cases)
        EXPECT_EQ(NdiBroadcastSurface::framePeriod(fps), Ms(ms)) << fps;
}

TEST_F(NdiSurfaceTest, StartsOnceThenSendsAFrameOnEveryTick) {
    auto surface = openSurface();
    ASSERT_EQ(sink.starts.size(), 1u);
    const SourceConfig &started = sink.starts.front();
    EXPECT_EQ(started.name, "BibleKelvora-FULL");
    EXPECT_EQ((std::vector<int>{started.width, started.height, started.fps}),
              (std::vector<int>{1280, 720, 60}));
    EXPECT_TRUE(surface->started());

    // One millisecond before the first period ends nothing has been sent, so opening the surface
    // does not send a frame by itself.
    clock->advance(Ms(16));
    EXPECT_EQ(sink.frames.size(), 0u);
    clock->advance(Ms(1));
    EXPECT_EQ(sink.frames.size(), 1u);
    // The picture does not change, the frames keep coming: 17 ms, 34 ms, ... 170 ms.
    clock->advance(Ms(153));
    EXPECT_EQ(sink.frames.size(), 10u);
    const testing::SentFrame &frame = sink.frames.back();
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.rgba.size(), 320 * 200 * 4);

    // Closing stops the timer and the sender.
    surface.reset();
    EXPECT_EQ(sink.stops, 1);
    // 100 ms would hold five more ticks, so an unchanged count shows that the timer is gone.
    clock->advance(Ms(100));
    EXPECT_EQ(sink.frames.size(), 10u);
}

TEST_F(NdiSurfaceTest, FramesFollowTheWindowSizeNotTheAnnouncedOne) {
    auto surface = openSurface();
    // The resize comes after the start announced 1280 x 720 and before the first tick, so a size
    // kept from opening would show up as a wrong frame.
    window->resize(800, 600);
    clock->advance(Ms(17));
    ASSERT_EQ(sink.frames.size(), 1u);
    const testing::SentFrame &frame = sink.frames.back();
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
    EXPECT_EQ(frame.rgba.size(), 800 * 600 * 4);
}

TEST_F(NdiSurfaceTest, PixelsAreRgbaInTheWindowsTrueColours) {
    auto surface = openSurface();
    clock->advance(Ms(17));
    ASSERT_EQ(sink.frames.size(), 1u);
    const QByteArray rgba = sink.frames.back().rgba;
    ASSERT_EQ(rgba.size(), 320 * 200 * 4);
    // The offset is row 30 times 320 plus column 30, times 4 bytes: 38520, well inside the
    // rectangle.
    const auto *p = reinterpret_cast<const uint8_t *>(rgba.constData()) + (30 * 320 + 30) * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{200, 150, 50, 255}));
}

TEST_F(NdiSurfaceTest, AWindowBufferWithAlphaComesOutStraight) {
    // What a window with an alpha buffer hands back: premultiplied ARGB at a device pixel
    // ratio of 2.
    QImage buffer(8, 4, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the left half is cleared before the right half is
    // painted.
    buffer.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            buffer.setPixelColor(x, y, QColor(200, 100, 0, 128));
    buffer.setDevicePixelRatio(2.0);
    // 8 x 4 device pixels at a ratio of 2 make 4 x 2 logical ones, so each output pixel stands for
    // a 2 x 2 block.
    const QImage frame = NdiBroadcastSurface::toStraightRgba(buffer, QSize(4, 2));
    ASSERT_EQ(frame.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(frame.size(), QSize(4, 2));
    EXPECT_EQ(frame.bytesPerLine(), 16);
    const uchar *transparent = frame.constScanLine(1);
    EXPECT_EQ((std::vector<int>{transparent[0], transparent[1], transparent[2], transparent[3]}),
              (std::vector<int>{0, 0, 0, 0}));
    // The last pixel of the second row lies in the painted half. Premultiplied, its red is stored
    // as about 200 x 128 / 255 = 100 and must come back as 200; rounding to 8 bits costs a little,
    // hence the tolerance.
    const uchar *half = frame.constScanLine(1) + 3 * 4;
    EXPECT_NEAR(half[0], 200, 2);
    EXPECT_NEAR(half[1], 100, 2);
    EXPECT_EQ(half[2], 0);
    EXPECT_NEAR(half[3], 128, 1);
}

TEST_F(NdiSurfaceTest, TicksWhileAFrameIsInFlightDoNothingAndAFailedFrameIsDropped) {
    // Frame 1 takes 40 ms to send: the ticks at 34 and 51 ms come while it is under way. Every
    // frame fails, and is dropped.
    std::unique_ptr<NdiBroadcastSurface> surface;
    bool inFlight = false;
    sink.sendResult = FrameSinkError{"ndi_send_failed", "NDI send failed", {}};
    // The callback runs inside the send and moves the clock from 17 to 57 ms, so two ticks fire
    // while the frame is in flight. It reads the surface by reference, because the surface is
    // opened only afterwards.
    sink.whileSending = [&] {
        inFlight = surface->capturing();
        clock->advance(Ms(40));
    };
    surface = openSurface();
    clock->advance(Ms(17));
    EXPECT_TRUE(inFlight);
    EXPECT_EQ(sink.frames.size(), 1u);
    EXPECT_FALSE(surface->capturing());
    clock->advance(Ms(100)); // the ticks after it capture again
    // Only a lower bound is checked, since each new send moves the clock by another 40 ms.
    EXPECT_GE(sink.frames.size(), 2u);
    // A failed frame must not end the broadcast; only that frame is lost.
    EXPECT_TRUE(surface->started());
}

TEST_F(NdiSurfaceTest, AFailedStartSendsNothingAndIsPrintedOnceWithTheReason) {
    // The failure is set before the surface opens, because the start happens inside open.
    sink.startResult = FrameSinkError{"ndi_start_failed", "NDI start failed", "NDI runtime not found"};
    ::testing::internal::CaptureStderr();
    auto surface = openSurface();
    clock->advance(Ms(1000));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(surface->started());
    EXPECT_TRUE(sink.frames.empty());
    // After a failed start no timer is left running, so there are no idle ticks and no retry.
    EXPECT_EQ(clock->activeTimers(), 0);
    const std::string line =
        "Runtime error: NDI is off for BibleKelvora-FULL: NDI start failed (ndi_start_failed): "
        "NDI runtime not found";
    const size_t first = printed.find(line);
    EXPECT_NE(first, std::string::npos) << printed;
    // The search goes on behind the first match and looks only for the opening words, so a second
    // message with another reason would be caught too.
    EXPECT_EQ(printed.find("NDI is off", first + line.size()), std::string::npos) << printed;
}

} // namespace
} // namespace bk
