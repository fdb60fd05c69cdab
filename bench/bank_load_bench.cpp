// Loading the question bank: decode + filter + sort (+ draw) against nlohmann's bare parse of
// the same bytes, for the packaged bank and for a generated bank of 100,000 questions.
//
//   bank_load_bench [--benchmark_filter=...]
// Targets: load + filter + sort <= 1.5x the bare parse; 100k <= 40x the cost of ~3k.

#include "content/bible_books.h"
#include "content/question_bank.h"
#include "content/question_filter.h"
#include "game/question_draw.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace bk;

namespace {
QByteArray packagedBank() {
    QFile f(QStringLiteral(BK_SOURCE_ASSETS "/questions_kjv.json"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A bank of n questions shaped like the real one (real book names, verse-length texts).
QByteArray generatedBank(int n) {
    const QStringList books = booksForTestament("both");
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        const std::string book = books[i % books.size()].toStdString();
        const std::string ref = book + " " + std::to_string(1 + i % 50) + ":" + std::to_string(1 + i % 30);
        list.push_back(
            {{"level", 1 + i % 15},
             {"difficulty", i % 3 == 0   ? "easy"
                            : i % 3 == 1 ? "medium"
                                         : "hard"},
             {"prompt", "Which of these is asked in question number " + std::to_string(i * 7919 % n) + "?"},
             {"options", {"First option text", "Second option text", "Third option", "Fourth option"}},
             {"correctIndex", i % 4},
             {"bibleRef", ref},
             {"kjvVerseText", "And it came to pass in those days, that there went out a decree from "
                              "Caesar Augustus, that all the world should be taxed."},
             {"explanation", "The verse says so plainly, in the words quoted in the reference panel."}});
    }
    return QByteArray::fromStdString(list.dump(1));
}

QList<Question> loadFilterSort(const QByteArray &bytes) {
    QList<Question> qs = filterQuestionsBySettings(QuestionBank::parse(bytes), AppSettings::defaults());
    std::stable_sort(qs.begin(), qs.end(),
                     [](const Question &a, const Question &b) { return a.prompt < b.prompt; });
    return qs;
}

const QByteArray &bankFor(int which) {
    static const QByteArray packaged = packagedBank();
    static const QByteArray generated3k = generatedBank(3000);
    static const QByteArray generated100k = generatedBank(100000);
    return which == 0 ? packaged : which == 1 ? generated3k : generated100k;
}

const char *nameOf(int which) {
    return which == 0 ? "packaged" : which == 1 ? "generated3k" : "generated100k";
}

void BM_BareParse(benchmark::State &state) {
    const QByteArray &bytes = bankFor(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end()));
    state.SetLabel(nameOf(int(state.range(0))));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// The decoding step alone, to tell its share from that of the filter and the sort.
void BM_Load(benchmark::State &state) {
    const QByteArray &bytes = bankFor(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QuestionBank::parse(bytes));
    state.SetLabel(nameOf(int(state.range(0))));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_LoadFilterSort(benchmark::State &state) {
    const QByteArray &bytes = bankFor(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(loadFilterSort(bytes));
    state.SetLabel(nameOf(int(state.range(0))));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_LoadFilterSortDraw(benchmark::State &state) {
    const QByteArray &bytes = bankFor(int(state.range(0)));
    for (auto _ : state) {
        const QList<Question> qs = loadFilterSort(bytes);
        benchmark::DoNotOptimize(pickN(qs, 15, 123456));
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
// The draw of one game alone on a loaded scope: shuffled (0) or by level (1).
void BM_Draw(benchmark::State &state) {
    const QList<Question> qs = loadFilterSort(bankFor(int(state.range(0))));
    const bool byLevel = state.range(1) != 0;
    int64_t seed = 0;
    for (auto _ : state) {
        ++seed;
        benchmark::DoNotOptimize(byLevel ? pickGraded(qs, 15, seed) : pickN(qs, 15, seed));
    }
    state.SetLabel(std::string(nameOf(int(state.range(0)))) + (byLevel ? " by level" : " shuffled"));
}
} // namespace

BENCHMARK(BM_BareParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFilterSort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFilterSortDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
