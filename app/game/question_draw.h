#pragma once
// The seeded draw of a game's questions.

#include "content/question.h"

#include <QList>

#include <cstdint>

namespace bk {

// A small deterministic generator (SplitMix64) with an unbiased bounded draw: the same seed
// gives the same sequence on every platform and compiler.
class DrawRng {
public:
    explicit DrawRng(uint64_t seed) : _state(seed) {}
    uint64_t nextU64();
    uint64_t below(uint64_t bound); // uniform in 0 .. bound-1; bound > 0

private:
    uint64_t _state;
};

// Up to n distinct questions (by identity key, the first of each kept), shuffled with the seed.
QList<Question> pickN(const QList<Question> &pool, int64_t n, int64_t seed);

// The seed of game number `round` (1 for the first) of a window on `sessionSeed`.
int64_t drawSeedFor(int64_t sessionSeed, int64_t round);

} // namespace bk
