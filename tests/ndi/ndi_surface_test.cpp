// NdiBroadcastSurface on a real window: the start call, one frame per 17 ms tick on the fake
// clock, at most one frame in flight, frames that follow the window's size, straight alpha.

#include "shell/ndi_broadcast_surface.h"
#include "surface_fixture.h"

#include <QSGRendererInterface>
#include <gtest/gtest.h>

namespace bk {
namespace {

using testing::StandInHost;

class NdiSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override {
        window = testing::makeWindow(engine, R"(
            width: 320; height: 200; color: "navy"
            Rectangle { x: 10; y: 10; width: 50; height: 40; color: Qt.rgba(200/255, 150/255, 50/255, 1) }
        )");
        ASSERT_TRUE(window);
    }
    std::unique_ptr<NdiBroadcastSurface> openSurface() {
        auto surface = std::make_unique<NdiBroadcastSurface>(
            window.get(), NdiBroadcastSurface::Config{"BibleKelvora-FULL", 1280, 720, 60}, clock);
        surface->open();
        return surface;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    StandInHost host;
};

TEST_F(NdiSurfaceTest, FramePeriodIsRoundedToWholeMilliseconds) {
    const std::pair<int, int> cases[] = {{60, 17},  {30, 33},  {24, 42},  {50, 20},
                                         {1, 1000}, {0, 1000}, {-3, 1000}};
    for (const auto &[fps, ms] : cases)
        EXPECT_EQ(NdiBroadcastSurface::framePeriod(fps), Ms(ms)) << fps;
}

TEST_F(NdiSurfaceTest, StartsOnceThenSendsAFrameOnEveryTick) {
    auto surface = openSurface();
    ASSERT_EQ(host.count("start"), 1);
    EXPECT_EQ(host.lastArguments("start"),
              (QVariantMap{{"name", "BibleKelvora-FULL"}, {"width", 1280}, {"height", 720}, {"fps", 60}}));
    EXPECT_TRUE(surface->started());

    clock->advance(Ms(16));
    EXPECT_EQ(host.count("sendFrameRgba"), 0);
    clock->advance(Ms(1));
    EXPECT_EQ(host.count("sendFrameRgba"), 1);
    // The picture does not change, the frames keep coming: 17 ms, 34 ms, ... 170 ms.
    clock->advance(Ms(153));
    EXPECT_EQ(host.count("sendFrameRgba"), 10);
    const QVariantMap frame = host.lastArguments("sendFrameRgba");
    EXPECT_EQ(frame.value("width"), QVariant(320));
    EXPECT_EQ(frame.value("height"), QVariant(200));
    EXPECT_EQ(frame.value("rgba").toByteArray().size(), 320 * 200 * 4);

    // Closing stops the timer and the sender.
    surface.reset();
    EXPECT_EQ(host.count("stop"), 1);
    clock->advance(Ms(100));
    EXPECT_EQ(host.count("sendFrameRgba"), 10);
}

TEST_F(NdiSurfaceTest, FramesFollowTheWindowSizeNotTheAnnouncedOne) {
    auto surface = openSurface();
    window->resize(800, 600);
    clock->advance(Ms(17));
    const QVariantMap frame = host.lastArguments("sendFrameRgba");
    EXPECT_EQ(frame.value("width"), QVariant(800));
    EXPECT_EQ(frame.value("height"), QVariant(600));
    EXPECT_EQ(frame.value("rgba").toByteArray().size(), 800 * 600 * 4);
}

TEST_F(NdiSurfaceTest, PixelsAreRgbaInTheWindowsTrueColours) {
    auto surface = openSurface();
    clock->advance(Ms(17));
    const QByteArray rgba = host.lastArguments("sendFrameRgba").value("rgba").toByteArray();
    ASSERT_EQ(rgba.size(), 320 * 200 * 4);
    const auto *p = reinterpret_cast<const uint8_t *>(rgba.constData()) + (30 * 320 + 30) * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{200, 150, 50, 255}));
}

TEST_F(NdiSurfaceTest, AWindowBufferWithAlphaComesOutStraight) {
    // What a window with an alpha buffer hands back: premultiplied ARGB at a device pixel
    // ratio of 2.
    QImage buffer(8, 4, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            buffer.setPixelColor(x, y, QColor(200, 100, 0, 128));
    buffer.setDevicePixelRatio(2.0);
    const QImage frame = NdiBroadcastSurface::toStraightRgba(buffer, QSize(4, 2));
    ASSERT_EQ(frame.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(frame.size(), QSize(4, 2));
    EXPECT_EQ(frame.bytesPerLine(), 16);
    const uchar *transparent = frame.constScanLine(1);
    EXPECT_EQ((std::vector<int>{transparent[0], transparent[1], transparent[2], transparent[3]}),
              (std::vector<int>{0, 0, 0, 0}));
    const uchar *half = frame.constScanLine(1) + 3 * 4;
    EXPECT_NEAR(half[0], 200, 2);
    EXPECT_NEAR(half[1], 100, 2);
    EXPECT_EQ(half[2], 0);
    EXPECT_NEAR(half[3], 128, 1);
}

TEST_F(NdiSurfaceTest, TicksWhileAFrameIsInFlightDoNothing) {
    host.mode = StandInHost::Mode::Defer;
    auto surface = openSurface();
    clock->advance(Ms(17)); // frame 1 goes out, its reply takes 40 ms
    EXPECT_EQ(host.count("sendFrameRgba"), 1);
    EXPECT_TRUE(surface->capturing());
    clock->advance(Ms(40)); // ticks at 34 and 51 find it in flight
    EXPECT_EQ(host.count("sendFrameRgba"), 1);
    host.deferred.front()(MethodReply::error("ndi_send_failed", "NDI send failed")); // dropped silently
    clock->settle();
    EXPECT_FALSE(surface->capturing());
    clock->advance(Ms(11)); // the tick at 68 captures again
    EXPECT_EQ(host.count("sendFrameRgba"), 2);
    host.deferred.back()(MethodReply::success({})); // nothing is left waiting when the test ends
    clock->settle();
}

TEST_F(NdiSurfaceTest, AFailedStartSendsNothingAndIsPrintedOnceWithTheReason) {
    host.mode = StandInHost::Mode::FailStart;
    ::testing::internal::CaptureStderr();
    auto surface = openSurface();
    clock->advance(Ms(1000));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(surface->started());
    EXPECT_EQ(host.count("sendFrameRgba"), 0);
    EXPECT_EQ(clock->activeTimers(), 0);
    const std::string line =
        "Runtime error: NDI is off for BibleKelvora-FULL: NDI start failed (ndi_start_failed): "
        "NDI runtime not found";
    const size_t first = printed.find(line);
    EXPECT_NE(first, std::string::npos) << printed;
    EXPECT_EQ(printed.find("NDI is off", first + line.size()), std::string::npos) << printed;
}

} // namespace
} // namespace bk
