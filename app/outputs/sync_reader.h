#pragma once
// The output windows' side of the sync bus: reads the snapshot and index files that a host
// window rewrites in place, refusing what no host writes. A file larger than its cap reads as
// none without being read, and JSON nested deeper than a snapshot can be is refused before it
// is decoded, so a huge or hostile file costs neither memory nor stack.

#include "outputs/sync_bus.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace bk {

class SyncReader {
public:
    // A snapshot is a few kilobytes; the index file holds the digits of one seed.
    static constexpr qint64 kMaxSnapshotBytes = 1 << 20;
    static constexpr qint64 kMaxIndexBytes = 64;
    // Envelope, payload, a list inside it: three levels. Anything far deeper is not a snapshot.
    static constexpr int kMaxNesting = 32;

    explicit SyncReader(SyncBus bus) : _bus(std::move(bus)) {}

    // The payload object of the seed's snapshot; none for a seed below 1, a missing, empty,
    // oversized, half-written or malformed file, or one whose payload is not an object.
    std::optional<Json> read(int64_t seed) const;
    // The seed named by the index file; -1 when it is missing, oversized or not a decimal number.
    int64_t findLatestSeed() const;

    const SyncBus &bus() const { return _bus; }

    // True when no array or object in the JSON text is nested deeper than `maxDepth`
    // (brackets inside strings do not count).
    static bool nestingWithin(std::string_view text, int maxDepth);

private:
    SyncBus _bus;
};

} // namespace bk
