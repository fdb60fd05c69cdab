// Importing a host's CSV of questions: 100,000 rows, every verse left empty so that each one is
// filled from the King James text, all checks and the duplicate test included. Also the first
// load of the King James text, which the first import of a session pays once.
//
//   question_import_bench [--benchmark_filter=...]
// Target: the 100,000-row import <= 2 s. Counters: the file's size and the peak resident memory
// the import adds while it runs (its result included), both in MB.

#include "content/bible_books.h"
#include "content/kjv_text.h"
#include "content/question_import.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

using namespace bk;

namespace {
FolderAssetSource sourceAssets() {
    return FolderAssetSource(QStringLiteral(BK_SOURCE_ASSETS "/.."));
}

// n rows shaped like a host's sheet: real references (first verses of each book), quoted
// prompts with commas, a difficulty word or level, an explanation, an empty verse column.
QByteArray generatedCsv(int n) {
    const QStringList books = booksForTestament("both");
    QByteArray csv = "prompt,a,b,c,d,answer,reference,difficulty,explanation,verse\r\n";
    for (int i = 0; i < n; ++i) {
        const QString book = books[i % books.size()];
        const int chapter = 1, verse = 1 + (i / 66) % 6; // every book's first chapter has 6 verses
        csv += QStringLiteral(
                   "\"In question %1, who spoke, and to whom?\",Moses,Aaron,Miriam,Joshua,%2,%3 %4:%5,%6,"
                   "The verse names the speaker plainly.,\r\n")
                   .arg(i)
                   .arg(QChar(u'A' + i % 4))
                   .arg(book)
                   .arg(chapter)
                   .arg(verse)
                   .arg(i % 2 ? QStringLiteral("medium") : QString::number(1 + i % 15))
                   .toUtf8();
    }
    return csv;
}

long statusKb(const char *field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// The highest resident memory seen while `work` runs, minus the resident memory before it, in
// MB: a second thread reads VmRSS every millisecond (the kernel's peak counter cannot be reset
// everywhere).
template <typename Work> double peakAddedMb(Work work) {
    const long before = statusKb("VmRSS:");
    std::atomic<bool> done = false;
    std::atomic<long> peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), statusKb("VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    peak = std::max(peak.load(), statusKb("VmRSS:"));
    done = true;
    sampler.join();
    return double(peak - before) / 1024.0;
}

void BM_KjvTextLoad(benchmark::State &state) {
    const QByteArray tsv = sourceAssets().load(KjvText::kAssetKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(KjvText(tsv));
    state.SetBytesProcessed(int64_t(state.iterations()) * tsv.size());
}

void BM_ImportCsv(benchmark::State &state) {
    const QByteArray csv = generatedCsv(int(state.range(0)));
    const std::shared_ptr<const KjvText> kjv = KjvText::shared(sourceAssets());
    // Memory in a pass of its own, before the timed ones, with the memory that
    // earlier runs freed handed back first: the import with its result held.
    malloc_trim(0);
    const double peakMb = peakAddedMb([&] {
        const ImportResult result = importQuestions(csv, ImportFormat::Csv, {}, *kjv);
        benchmark::DoNotOptimize(result);
    });
    std::string error;
    for (auto _ : state) {
        ImportResult result = importQuestions(csv, ImportFormat::Csv, {}, *kjv);
        if (!result.rejected.isEmpty()) error = result.rejected.first().reason.toStdString();
        benchmark::DoNotOptimize(result);
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.counters["peak_added_mb"] = peakMb;
    state.counters["file_mb"] = double(csv.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
} // namespace

BENCHMARK(BM_KjvTextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
