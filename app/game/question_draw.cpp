#include "game/question_draw.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace bk {

uint64_t DrawRng::nextU64() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t DrawRng::below(uint64_t bound) {
    // Reject the top partial block so that every residue is equally likely.
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = max - (max % bound + 1) % bound;
    uint64_t r;
    do r = nextU64();
    while (r > limit);
    return r % bound;
}

QList<Question> pickN(const QList<Question> &pool, int64_t n, int64_t seed) {
    DrawRng rng{uint64_t(seed)};
    QList<Question> kept;
    QSet<QString> seen;
    for (const Question &q : pool) {
        QString key = q.identityKey();
        if (seen.contains(key)) continue;
        seen.insert(std::move(key));
        kept.append(q);
    }
    for (qsizetype k = kept.size(); k >= 2; --k) {
        const auto j = qsizetype(rng.below(uint64_t(k)));
        kept.swapItemsAt(k - 1, j);
    }
    if (n >= 0 && n < kept.size()) kept.resize(qsizetype(n));
    return kept;
}

int64_t drawSeedFor(int64_t sessionSeed, int64_t round) {
    const uint64_t base = uint64_t(std::max<int64_t>(sessionSeed, 1));
    // Unsigned arithmetic: wraps instead of overflowing for any seed.
    return int64_t((base + 99991ull * uint64_t(round)) & 0x7FFFFFFFull);
}

} // namespace bk
