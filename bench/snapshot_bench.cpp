// Publishing the game snapshot for the output windows, on a real game state built from the
// packaged question bank: build the snapshot, encode + in-place write through the sync bus,
// both together (one publication), and the output side's read + lenient decode.
//
//   snapshot_bench [--benchmark_filter=...]
// Target: 21 publications a second (the countdown's one plus a burst of 20 host actions) cost
// less than 2 % of one core.

#include "content/question_bank.h"
#include "core/show_state.h"
#include "core/sync_bus.h"
#include "logic_harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

using namespace bk;
using namespace bk::testing;

namespace {

// A game in progress: the packaged bank, the default 15 levels and ladder, 50:50 used and an
// option selected, so every list in the snapshot is filled.
std::unique_ptr<LogicHarness> host; // made on first use, dropped before the application object

LogicHarness &hostGame() {
    if (!host) {
        host = std::make_unique<LogicHarness>();
        LogicHarness *harness = host.get();
        QFile bank(QStringLiteral(BK_SOURCE_ASSETS "/questions_kjv.json"));
        if (bank.open(QIODevice::ReadOnly)) harness->assets.write(QuestionBank::parse(bank.readAll()));
        GameScreenLogic &l = harness->start();
        if (!l.hasGame()) {
            std::fprintf(stderr, "no game could be started: %s\n", qPrintable(l.bootError()));
            std::exit(1);
        }
        l.use5050();
        harness->advance(4000);
        l.handleSelect(l.correctIndex());
        harness->advance(200);
    }
    return *host;
}

void BM_BuildSnapshot(benchmark::State &state) {
    LogicHarness &h = hostGame();
    for (auto _ : state) {
        Json payload = h.logic->showState().encode();
        benchmark::DoNotOptimize(payload);
    }
    state.counters["file_bytes"] =
        double(SyncBus::encodeEnvelope(h.seed, h.logic->showState().encode(), 0).size());
}

// The bus never reports a failed write: check that the files were really written.
void requireWritten(benchmark::State &state, const SyncBus &bus, int64_t seed) {
    if (!bus.read(seed) || bus.findLatestSeed() != seed) state.SkipWithError("the snapshot was not written");
}

void BM_EncodeWriteFlush(benchmark::State &state) {
    LogicHarness &h = hostGame();
    QTemporaryDir documents;
    const SyncBus bus(documents.path());
    const Json payload = h.logic->showState().encode();
    int64_t now = h.clock->nowMs();
    for (auto _ : state)
        bus.write(h.seed, payload, ++now);
    requireWritten(state, bus, h.seed);
}

void BM_Publication(benchmark::State &state) {
    LogicHarness &h = hostGame();
    QTemporaryDir documents;
    const SyncBus bus(documents.path());
    for (auto _ : state)
        bus.write(h.seed, h.logic->showState().encode(), h.clock->nowMs());
    requireWritten(state, bus, h.seed);
}

void BM_ReadDecode(benchmark::State &state) {
    LogicHarness &h = hostGame();
    QTemporaryDir documents;
    const SyncBus bus(documents.path());
    bus.write(h.seed, h.logic->showState().encode(), h.clock->nowMs());
    for (auto _ : state) {
        const std::optional<Json> payload = bus.read(h.seed);
        if (!payload) {
            state.SkipWithError("the snapshot could not be read back");
            break;
        }
        ShowState s = ShowState::decode(*payload);
        benchmark::DoNotOptimize(s);
    }
}

// Console output as usual; the CPU seconds per iteration of each benchmark are kept for the
// summary: of its single run, or the median of its repetitions (--benchmark_repetitions).
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _median[name] = seconds;
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                _single[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::optional<double> cpuSeconds(const std::string &name) const {
        if (auto it = _median.find(name); it != _median.end()) return it->second;
        if (auto it = _single.find(name); it != _single.end()) return it->second;
        return std::nullopt;
    }

private:
    std::map<std::string, double> _median, _single;
};

} // namespace

BENCHMARK(BM_BuildSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeWriteFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Publication)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDecode)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    host.reset();

    // The host publishes once a second while counting down, and a burst of host actions adds up
    // to 20 more writes a second.
    constexpr double kPublicationsPerSecond = 1 + 20;
    constexpr double kTargetShare = 0.02;
    if (const auto publication = reporter.cpuSeconds("BM_Publication")) {
        const double share = *publication * kPublicationsPerSecond;
        std::printf("\nOne publication: %.1f us CPU. At %.0f publications/s: %.3f %% of one core "
                    "(target < %.0f %%): %s\n",
                    *publication * 1e6, kPublicationsPerSecond, share * 100, kTargetShare * 100,
                    share < kTargetShare ? "met" : "NOT met");
        std::printf("Countdown alone (1/s): %.4f %% of one core.\n", *publication * 100);
    }
    if (const auto read = reporter.cpuSeconds("BM_ReadDecode"))
        std::printf("An output window polling every 120 ms (8.3 reads/s): %.3f %% of one core.\n",
                    *read * (1000.0 / 120.0) * 100);
    return 0;
}
