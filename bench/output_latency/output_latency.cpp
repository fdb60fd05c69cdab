// Output latency: the time from a host's snapshot write to the first frame of an output window
// that shows it. Two real contestant views (the QML of the output windows, software-rendered)
// follow the same session, one with the file watcher and one by polling only; a writer thread
// publishes 100 snapshots through SyncBus at irregular intervals, as a host window does, and each
// window timestamps the frame swapped after its view took the new payload.
//
//   output_latency [publications]        (QT_QPA_PLATFORM=offscreen or under Xvfb)

#include "core/sync_bus.h"
#include "outputs/synced_output_feed.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int64_t kSeed = 4242;

double msSince(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One output window and the frames it has shown.
struct Output {
    const char *name = "";
    QQuickWindow *window = nullptr;
    bk::SyncedOutputFeed *feed = nullptr;
    int pending = -1;              // the publication taken by the view, not yet on a frame
    std::vector<double> latencies; // ms, one per publication shown
};

QQuickWindow *makeWindow(QQmlEngine &engine, const QString &documents, bool watch) {
    const QString qml = QStringLiteral(R"(
        import QtQuick
        import QtQuick.Window
        import BibleKelvora.Core
        import BibleKelvora.Outputs
        Window {
            width: 1280; height: 720; visible: true; color: AppTheme.bk.bg
            property alias feed: outputFeed
            SyncedNdiOutputOnly {
                anchors.fill: parent
                mode: 1
                feed: outputFeed
                SyncedOutputFeed { id: outputFeed; configuredSeed: Number("%1"); documentsFolder: "%2"; watchFiles: %3 }
            }
        })")
                            .arg(kSeed)
                            .arg(documents, watch ? QStringLiteral("true") : QStringLiteral("false"));
    QQmlComponent component(&engine);
    component.setData(qml.toUtf8(), QUrl());
    QObject *object = component.isReady() ? component.create() : nullptr;
    if (!object) {
        for (const QQmlError &error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return nullptr;
    }
    return qobject_cast<QQuickWindow *>(object);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const int publications = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    QTemporaryDir documents;
    const bk::SyncBus host(documents.path());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    Output outputs[2];
    outputs[0].name = "file watcher + poll";
    outputs[1].name = "polling only";
    for (int i = 0; i < 2; ++i) {
        Output &out = outputs[i];
        out.window = makeWindow(engine, documents.path(), i == 0);
        if (!out.window) return 1;
        out.feed = out.window->property("feed").value<bk::SyncedOutputFeed *>();
        if (!out.feed) return 1;
    }

    std::mutex lock;
    std::vector<SteadyClock::time_point> writtenAt(static_cast<size_t>(publications));
    const auto publicationOnShow = [](bk::SyncedOutputFeed *feed) {
        bool ok = false;
        const int n = feed->prompt().section(QLatin1Char(' '), 1).toInt(&ok);
        return ok ? n : -1;
    };
    for (Output &out : outputs) {
        QObject::connect(out.feed, &bk::SyncedOutputFeed::questionChanged, out.feed,
                         [&out, &publicationOnShow] { out.pending = publicationOnShow(out.feed); });
        // The software renderer swaps on the GUI thread; a threaded loop would call this on its own.
        QObject::connect(
            out.window, &QQuickWindow::frameSwapped, out.window,
            [&out, &lock, &writtenAt] {
                const auto now = SteadyClock::now();
                if (out.pending < 0) return;
                std::lock_guard<std::mutex> guard(lock);
                if (size_t(out.pending) < writtenAt.size() &&
                    writtenAt[size_t(out.pending)] != SteadyClock::time_point())
                    out.latencies.push_back(msSince(writtenAt[size_t(out.pending)], now));
                out.pending = -1;
            },
            Qt::DirectConnection);
    }

    // The host: a publication every 150 to 260 ms, never in step with the 120 ms poll.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the windows are up
        std::mt19937 rng(20261214);
        std::uniform_int_distribution<int> gap(150, 260);
        for (int n = 0; n < publications; ++n) {
            bk::Json payload = bk::Json::object();
            payload["uiScreen"] = "game";
            payload["level"] = 1 + n % 15;
            payload["prompt"] = "Publication " + std::to_string(n);
            payload["options"] = bk::Json::array({"Noah", "Moses", "David", "Paul"});
            payload["selectedIndex"] = n % 5 == 4 ? bk::Json(nullptr) : bk::Json(n % 4);
            payload["timerEnabled"] = true;
            payload["secondsLeft"] = 30 - n % 30;
            {
                std::lock_guard<std::mutex> guard(lock);
                writtenAt[size_t(n)] = SteadyClock::now();
            }
            host.write(kSeed, payload, QDateTime::currentMSecsSinceEpoch());
            std::this_thread::sleep_for(std::chrono::milliseconds(gap(rng)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        done = true;
    });

    QTimer finish;
    QObject::connect(&finish, &QTimer::timeout, &app, [&] {
        if (done) app.quit();
    });
    finish.start(50);
    app.exec();
    writer.join();

    std::printf(
        "Output latency, host write -> first frame showing it (%d publications, %s, software renderer)\n",
        publications, qPrintable(QGuiApplication::platformName()));
    std::printf("%-22s %8s %8s %8s %8s %6s\n", "reader", "p50 ms", "p95 ms", "max ms", "min ms", "shown");
    for (const Output &out : outputs) {
        const auto &l = out.latencies;
        std::printf("%-22s %8.1f %8.1f %8.1f %8.1f %6zu\n", out.name, percentile(l, 0.5), percentile(l, 0.95),
                    l.empty() ? 0.0 : *std::max_element(l.begin(), l.end()),
                    l.empty() ? 0.0 : *std::min_element(l.begin(), l.end()), l.size());
    }
    // One line for scripts: the same figures as name=value.
    std::printf("figures: publications=%d", publications);
    for (const Output &out : outputs) {
        const char *key = &out == &outputs[0] ? "watcher" : "polling";
        std::printf(" %s_p50_ms=%.1f %s_p95_ms=%.1f %s_shown=%zu", key, percentile(out.latencies, 0.5), key,
                    percentile(out.latencies, 0.95), key, out.latencies.size());
    }
    std::printf("\n");
    for (Output &out : outputs)
        delete out.window;
    return 0;
}
