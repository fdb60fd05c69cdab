#pragma once
// The seeded draw of a game's questions.

#include "content/question.h"

#include <QList>

#include <cstdint>
#include <optional>
#include <random>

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

// The question level that ladder position `position` (1 to `count`) of a game of `count`
// questions asks for: the levels 1 to 15 spread evenly over the positions, the first at 1 and
// the last at 15, rounded half up (a game of 15 asks for level p at position p; of one, for 1).
int64_t gradedLevelFor(int64_t position, int64_t count);

// The draw that climbs with the ladder. The distinct questions as pickN keeps them; then, for
// each position p of the game (up to n, or all when fewer are distinct), a question drawn
// uniformly with the seed among those not yet drawn whose level is gradedLevelFor(p, game size),
// or, when none of that level is left, of the nearest level that has one (the easier of two at
// the same distance). Levels are read with questionLevel, so a question off the ladder counts
// at its difficulty's level.
QList<Question> pickGraded(const QList<Question> &pool, int64_t n, int64_t seed);

// The switch lifeline's replacement, taken out of `pool` (which must not be empty): the pool is
// shuffled with `rng`, then its first question is taken or, with a `wantedLevel`, its first
// question of that level or else of the nearest level it holds (the easier on a tie).
Question takeReplacement(QList<Question> &pool, std::optional<int64_t> wantedLevel, std::mt19937_64 &rng);

// The seed of game number `round` (1 for the first) of a window on `sessionSeed`.
int64_t drawSeedFor(int64_t sessionSeed, int64_t round);

} // namespace bk
