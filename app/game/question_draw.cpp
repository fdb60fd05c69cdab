#include "game/question_draw.h"

#include "content/question_level.h"

#include <QSet>

#include <algorithm>
#include <array>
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
    do
        r = nextU64();
    while (r > limit);
    return r % bound;
}

namespace {
// The first question of each identity key, in the order of the pool.
QList<Question> distinctByIdentity(const QList<Question> &pool) {
    QList<Question> kept;
    QSet<QString> seen;
    for (const Question &q : pool) {
        QString key = q.identityKey();
        if (seen.contains(key)) continue;
        seen.insert(std::move(key));
        kept.append(q);
    }
    return kept;
}

int64_t levelOf(const Question &q) {
    return questionLevel(q.level, q.difficulty);
}

// The level nearest to `wanted` (taken into the ladder's range) for which `has` holds, the easier
// of two at the same distance; none when no level has.
template <typename Has> std::optional<int64_t> nearestLevel(int64_t wanted, Has has) {
    wanted = std::clamp(wanted, kLowestQuestionLevel, kHighestQuestionLevel);
    for (int64_t d = 0; d <= kHighestQuestionLevel - kLowestQuestionLevel; ++d) {
        if (wanted - d >= kLowestQuestionLevel && has(wanted - d)) return wanted - d;
        if (d > 0 && wanted + d <= kHighestQuestionLevel && has(wanted + d)) return wanted + d;
    }
    return std::nullopt;
}

// Per level, indexed by the level itself (entry 0 unused).
template <typename T> using PerLevel = std::array<T, size_t(kHighestQuestionLevel) + 1>;
} // namespace

QList<Question> pickN(const QList<Question> &pool, int64_t n, int64_t seed) {
    DrawRng rng{uint64_t(seed)};
    QList<Question> kept = distinctByIdentity(pool);
    for (qsizetype k = kept.size(); k >= 2; --k) {
        const auto j = qsizetype(rng.below(uint64_t(k)));
        kept.swapItemsAt(k - 1, j);
    }
    if (n >= 0 && n < kept.size()) kept.resize(qsizetype(n));
    return kept;
}

int64_t gradedLevelFor(int64_t position, int64_t count) {
    if (count <= 1) return kLowestQuestionLevel;
    const int64_t steps = kHighestQuestionLevel - kLowestQuestionLevel;
    const int64_t p = std::clamp<int64_t>(position, 1, count) - 1;
    // round(p * steps / (count - 1)) in integers, halves up, so that every platform agrees.
    return kLowestQuestionLevel + (2 * p * steps + (count - 1)) / (2 * (count - 1));
}

QList<Question> pickGraded(const QList<Question> &pool, int64_t n, int64_t seed) {
    DrawRng rng{uint64_t(seed)};
    const QList<Question> kept = distinctByIdentity(pool);
    const qsizetype count = n < 0 || n > kept.size() ? kept.size() : qsizetype(n);
    PerLevel<QList<qsizetype>> byLevel; // positions in `kept` not drawn yet, in pool order
    for (qsizetype i = 0; i < kept.size(); ++i)
        byLevel[size_t(levelOf(kept[i]))].append(i);

    QList<Question> drawn;
    drawn.reserve(count);
    for (qsizetype p = 1; p <= count; ++p) {
        const auto level =
            nearestLevel(gradedLevelFor(p, count), [&](int64_t l) { return !byLevel[size_t(l)].isEmpty(); });
        QList<qsizetype> &left = byLevel[size_t(*level)]; // some level has one: p <= kept.size()
        drawn.append(kept[left.takeAt(qsizetype(rng.below(uint64_t(left.size()))))]);
    }
    return drawn;
}

Question takeReplacement(QList<Question> &pool, std::optional<int64_t> wantedLevel, std::mt19937_64 &rng) {
    std::shuffle(pool.begin(), pool.end(), rng);
    qsizetype at = 0;
    if (wantedLevel) {
        PerLevel<qsizetype> firstOf;
        firstOf.fill(-1);
        for (qsizetype i = pool.size() - 1; i >= 0; --i)
            firstOf[size_t(levelOf(pool[i]))] = i;
        at = firstOf[size_t(*nearestLevel(*wantedLevel, [&](int64_t l) { return firstOf[size_t(l)] >= 0; }))];
    }
    return pool.takeAt(at);
}

int64_t drawSeedFor(int64_t sessionSeed, int64_t round) {
    const uint64_t base = uint64_t(std::max<int64_t>(sessionSeed, 1));
    // Unsigned arithmetic: wraps instead of overflowing for any seed.
    return int64_t((base + 99991ull * uint64_t(round)) & 0x7FFFFFFFull);
}

} // namespace bk
