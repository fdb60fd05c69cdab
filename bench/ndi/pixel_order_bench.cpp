// The colour-order conversion of one 1280x720 frame (RGBA to BGRA into a retained buffer)
// beside a plain copy of the same bytes, the floor for any conversion that reads and writes
// every byte once. Target: at most 1.3 times the copy.

#include "pixel_order.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kPixels = 1280 * 720;

std::vector<uint8_t> frame() {
    std::vector<uint8_t> rgba(kPixels * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 31 + 7);
    return rgba;
}

void BM_Memcpy1280x720(benchmark::State &state) {
    const std::vector<uint8_t> in = frame();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_RgbaToBgra1280x720(benchmark::State &state) {
    const std::vector<uint8_t> in = frame();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        bk::ndi::rgbaToBgra(in.data(), out.data(), kPixels);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_RgbaToBgraPortable1280x720(benchmark::State &state) {
    const std::vector<uint8_t> in = frame();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        bk::ndi::rgbaToBgraPortable(in.data(), out.data(), kPixels);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

} // namespace

BENCHMARK(BM_Memcpy1280x720)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RgbaToBgra1280x720)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RgbaToBgraPortable1280x720)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
