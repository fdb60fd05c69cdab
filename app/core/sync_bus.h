#pragma once
// The file bus between the host window and the output windows: bk_sync/seed_<n>.json holds the
// latest snapshot of session n, bk_sync/latest_seed.txt names the session written last. Files are
// rewritten in place (truncate, write, flush): readers in other processes poll them and treat a
// half-written file as "nothing new". No operation ever fails towards its caller.
//
// Reading refuses what no host writes: a file larger than its cap reads as none without being
// read, and JSON nested deeper than a snapshot can be is refused before it is decoded, so a huge
// or hostile file costs neither memory nor stack.

#include "core/lenient_json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace bk {

class SyncBus {
public:
    // A snapshot is a few kilobytes; the index file holds the digits of one seed.
    static constexpr qint64 kMaxSnapshotBytes = 1 << 20;
    static constexpr qint64 kMaxIndexBytes = 64;
    // Envelope, payload, a list inside it: three levels. Anything far deeper is not a snapshot.
    static constexpr int kMaxNesting = 32;

    // `documentsFolder`: the user's documents folder (the sync folder is created inside it).
    explicit SyncBus(QString documentsFolder);
    static SyncBus forUserDocuments();

    // Writes {"ts", "seed", "payload"} to the seed's file, then the seed to the index file.
    // Seeds of 0 or below are never written; failures are swallowed.
    void write(int64_t seed, const Json &payload, int64_t nowMs) const;
    // The payload object of the seed's snapshot; none for a seed below 1, a missing, empty,
    // oversized, half-written or malformed file, or one whose payload is not an object.
    std::optional<Json> read(int64_t seed) const;
    // The seed named by the index file; -1 when it is missing, oversized or not a decimal number.
    int64_t findLatestSeed() const;

    QString ensureFolder() const; // the sync folder, created when missing (empty when it cannot be)
    QString seedFile(int64_t seed) const;
    QString seedIndexFile() const;
    QString folderPath() const; // the sync folder's path, without creating it

    // The bytes written for a snapshot: compact UTF-8 JSON of the envelope.
    static std::string encodeEnvelope(int64_t seed, const Json &payload, int64_t nowMs);
    // Decodes the bytes of a snapshot file into its payload object, or none.
    static std::optional<Json> decodeEnvelope(std::string_view bytes);
    // True when no array or object in the JSON text is nested deeper than `maxDepth`
    // (brackets inside strings do not count).
    static bool nestingWithin(std::string_view text, int maxDepth);

private:
    QString _documents;
};

} // namespace bk
