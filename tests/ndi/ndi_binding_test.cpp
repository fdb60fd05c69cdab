// Finding and binding the NDI runtime at run time, against the test runtime built beside the
// tests: the search order, a runtime that lacks a function, frames that reach the library.

#include "ndi_frame_sink.h"
#include "ndi_runtime_library.h"
#include "shell/ndi_broadcast_surface.h"
#include "surface_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace bk::ndi {
namespace {

// Both paths are set by the build: one runtime with all functions, one without
// NDIlib_send_destroy.
const std::string kFake = BK_FAKE_RUNTIME;
const std::string kIncomplete = BK_FAKE_RUNTIME_INCOMPLETE;

// The test runtime's own view of what it received (the same loaded copy as the program's).
struct FakeRuntimeProbe {
    // Opening a path that is already loaded yields the same copy, which is why the probe sees the
    // sink's counts. The reset at the end also deletes live senders, so make the probe before
    // starting a sink.
    explicit FakeRuntimeProbe(const std::string &path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        count = reinterpret_cast<long (*)(const char *, const char *)>(dlsym(handle, "fake_ndi_count"));
        lastFrame =
            reinterpret_cast<long (*)(const char *, uint8_t *, long)>(dlsym(handle, "fake_ndi_last_frame"));
        reinterpret_cast<void (*)()>(dlsym(handle, "fake_ndi_reset"))();
    }
    // The library stays loaded: its state lives as long as the process, like the real runtime's,
    // and unloading it would orphan that state.
    void *handle;
    long (*count)(const char *, const char *) = nullptr;
    long (*lastFrame)(const char *, uint8_t *, long) = nullptr;
};

// QFile::copy neither makes folders nor overwrites, hence the mkpath and a fresh target. A failed
// ASSERT leaves only this function, not the calling test.
void copyAs(const std::string &from, const QString &to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::copy(QString::fromStdString(from), to)) << to.toStdString();
}

class NdiBindingTest : public ::testing::Test {
protected:
    // Runs before and after each test, so neither the caller's environment nor an earlier test
    // steers the search. BK_FAKE_NDI_EVERY is not in the list; a test that sets it has to unset
    // it.
    void SetUp() override {
        for (const char *name :
             {"BK_NDI_RUNTIME", "NDI_RUNTIME_DIR_V6", "NDI_RUNTIME_DIR_V5", "BK_FAKE_NDI_OUT"})
            qunsetenv(name);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(NdiBindingTest, CandidatesFollowTheSearchOrder) {
    // An explicit file is taken as it stands, and each folder offers version 6 before version 5.
    // The trailing slash of "/v5/" must not be doubled. The bare names come last and leave the
    // search to the system loader.
    EXPECT_EQ(runtimeCandidates({"/opt/x/libfake.so", "/v6", "/v5/", "/prog"}),
              (std::vector<std::string>{"/opt/x/libfake.so", "/v6/libndi.so.6", "/v6/libndi.so.5",
                                        "/v5/libndi.so.6", "/v5/libndi.so.5", "/prog/libndi.so.6",
                                        "/prog/libndi.so.5", "libndi.so.6", "libndi.so.5"}));
    // Empty settings add no candidates, not even paths such as "/libndi.so.6".
    EXPECT_EQ(runtimeCandidates({"", "", "", ""}), (std::vector<std::string>{"libndi.so.6", "libndi.so.5"}));
}

TEST_F(NdiBindingTest, TheFirstUsableRuntimeInSearchOrderIsBound) {
    QTemporaryDir root;
    const QString v6 = root.filePath("v6"), v5 = root.filePath("v5"), program = root.filePath("program");
    copyAs(kIncomplete, v6 + "/libndi.so.6"); // found first among the folders, but lacks a function
    copyAs(kFake, v5 + "/libndi.so.5");
    copyAs(kFake, program + "/libndi.so.6");
    qputenv("NDI_RUNTIME_DIR_V6", v6.toUtf8());
    qputenv("NDI_RUNTIME_DIR_V5", v5.toUtf8());
    qputenv("BK_NDI_RUNTIME", kFake.c_str());

    // Reads the environment anew on every call, so each qunsetenv below moves the result one step
    // down the search order.
    auto bound = [&] { return bindRuntime(runtimeCandidates(searchEnvironment(program.toStdString()))); };
    RuntimeBinding binding = bound();
    EXPECT_EQ(binding.path, kFake);
    EXPECT_TRUE(binding.functions.complete());

    qunsetenv("BK_NDI_RUNTIME");
    // The copy in the v6 folder is tried first but lacks a function, so the search must go on to
    // v5, which holds only the version 5 name.
    EXPECT_EQ(bound().path, (v5 + "/libndi.so.5").toStdString());

    qunsetenv("NDI_RUNTIME_DIR_V5");
    // The v6 folder is still set and is passed over again, which leaves the program's own folder.
    EXPECT_EQ(bound().path, (program + "/libndi.so.6").toStdString());

    // Last, the system's search path (this test runs with one that holds a libndi.so.6).
    qunsetenv("NDI_RUNTIME_DIR_V6");
    // With no variables and an empty program folder, only the bare names remain.
    binding = bindRuntime(runtimeCandidates(searchEnvironment("")));
    EXPECT_EQ(binding.path, "libndi.so.6")
        << "run through ctest, whose LD_LIBRARY_PATH holds the test runtime as libndi.so.6";
    EXPECT_TRUE(binding.functions.complete());
}

TEST_F(NdiBindingTest, ARuntimeLackingAFunctionIsAbsentAndSaysWhich) {
    // The missing file comes second, yet the message must still name the incomplete runtime, the
    // more useful of the two reasons.
    RuntimeBinding binding = bindRuntime({kIncomplete, "/nonexistent/libndi.so.6"});
    EXPECT_FALSE(binding.functions.complete());
    EXPECT_EQ(binding.failure,
              "no usable NDI runtime (" + kIncomplete + " lacks NDIlib_send_destroy, treated as absent)");

    binding = bindRuntime({"/nonexistent/libndi.so.6"});
    EXPECT_EQ(binding.failure, "NDI runtime not found (no libndi.so.6 or libndi.so.5)");

    int searches = 0;
    NdiFrameSink sink([&] {
        ++searches;
        return bindRuntime({kIncomplete});
    });
    // The second start must report the same error from the first search, without looking again:
    // two starts, one search.
    for (int i = 0; i < 2; ++i) {
        const FrameSinkResult result = sink.start({"BibleKelvora-FULL", 1280, 720, 60});
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, "ndi_start_failed");
        EXPECT_EQ(result.error().message, "NDI start failed");
        EXPECT_NE(result.error().details.indexOf("lacks NDIlib_send_destroy"), -1);
    }
    EXPECT_EQ(searches, 1);
    // Stopping after a failed start is not an error.
    EXPECT_TRUE(sink.stop().ok());
}

TEST_F(NdiBindingTest, FramesReachTheRuntimeAsAReceiverSeesThem) {
    QTemporaryDir out;
    qputenv("BK_FAKE_NDI_OUT", out.path().toUtf8());
    // Writes the files at every frame, so the picture can be checked while the sender is still
    // alive.
    qputenv("BK_FAKE_NDI_EVERY", "1");
    FakeRuntimeProbe probe(kFake);
    {
        NdiFrameSink sink([] { return bindRuntime({kFake}); });
        // The size given here is 0 x 0; the width of 3 checked further down comes from the frames
        // themselves.
        ASSERT_TRUE(sink.start({"BibleKelvora-QUESTION", 0, 0, 60}).ok());
        // 3 x 2 pixels: red, green, blue / transparent, half-transparent grey, white.
        const QByteArray rgba("\xff\x00\x00\xff"
                              "\x00\xff\x00\xff"
                              "\x00\x00\xff\xff"
                              "\x00\x00\x00\x00"
                              "\x80\x80\x80\x80"
                              "\xff\xff\xff\xff",
                              24);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(sink.send({3, 2, QByteArrayView(rgba)}).ok());
        EXPECT_EQ(probe.count("frames", "BibleKelvora-QUESTION"), 3);
        EXPECT_EQ(probe.count("violations", "BibleKelvora-QUESTION"), 0);
        // This count belongs to the whole runtime, so no source name is needed.
        EXPECT_EQ(probe.count("runtime_violations", nullptr), 0);
        EXPECT_EQ(probe.count("rate", "BibleKelvora-QUESTION"), 60);
        std::vector<uint8_t> seen(24);
        ASSERT_EQ(probe.lastFrame("BibleKelvora-QUESTION", seen.data(), 24), 24);
        // The runtime swaps red and blue back, so equal bytes mean the sink swapped them exactly
        // once: red ff 00 00 ff travels as 00 00 ff ff. The grey 80 80 80 80 also shows that
        // colours are not rescaled by alpha.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(seen.data()), 24), rgba);

        const QImage png(out.filePath("BibleKelvora-QUESTION.png"));
        ASSERT_EQ(png.size(), QSize(3, 2));
        EXPECT_EQ(png.pixelColor(0, 0), QColor(255, 0, 0, 255));
        EXPECT_EQ(png.pixelColor(2, 0), QColor(0, 0, 255, 255));
        EXPECT_EQ(png.pixelColor(0, 1).alpha(), 0);
        EXPECT_EQ(png.pixelColor(1, 1), QColor(128, 128, 128, 128));
    } // process exit: the sender, then the runtime
    // The probe can still ask after the sink is gone because its own handle keeps the library
    // loaded.
    EXPECT_EQ(probe.count("destroyed", "BibleKelvora-QUESTION"), 1);
    EXPECT_EQ(probe.count("destroy", nullptr), 1);
    QFile counts(out.filePath("BibleKelvora-QUESTION.txt"));
    ASSERT_TRUE(counts.open(QIODevice::ReadOnly));
    const QByteArray text = counts.readAll();
    // Destroying the sender rewrites the file, so it holds the final counts and not those of the
    // third frame.
    EXPECT_TRUE(text.contains("frames 3\n") && text.contains("width 3\n") && text.contains("destroyed 1\n"))
        << text.data();
    qunsetenv("BK_FAKE_NDI_EVERY");
}

TEST_F(NdiBindingTest, AWindowWithoutAUsableRuntimeSaysSoOnceAndRunsOn) {
    // Must be set before the first window is created; software rendering needs no graphics card.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    auto window = bk::testing::makeWindow(engine, "width: 200; height: 100; color: \"navy\"");
    ASSERT_TRUE(window);
    NdiFrameSink sink([] { return bindRuntime({kIncomplete}); });
    auto clock = std::make_shared<FakeClock>();

    ::testing::internal::CaptureStderr();
    {
        // The inner block ends the surface before the capture is read, so anything printed while
        // closing is checked as well.
        NdiBroadcastSurface surface(window.get(), sink, {"BibleKelvora-FULL", 1280, 720, 60}, clock);
        surface.open();
        // Half a second at 60 frames per second is 30 frame times, enough for a message repeated
        // per frame to show up.
        clock->advance(Ms(500));
        EXPECT_FALSE(surface.started());
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Leaves out the end of the message, since only this part is searched for.
    const std::string line = "NDI is off for BibleKelvora-FULL: NDI start failed (ndi_start_failed): "
                             "no usable NDI runtime (" +
                             kIncomplete + " lacks NDIlib_send_destroy";
    const size_t first = printed.find(line);
    EXPECT_NE(first, std::string::npos) << printed;
    // The search resumes behind the first message, so any second one is found, whatever reason it
    // gives.
    EXPECT_EQ(printed.find("NDI is off", first + line.size()), std::string::npos) << printed;
    // The missing runtime costs only the NDI output; the window itself stays on screen.
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace bk::ndi
