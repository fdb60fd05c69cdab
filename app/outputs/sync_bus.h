#pragma once
// The file bus between the host window and the output windows: bk_sync/seed_<n>.json holds the
// latest snapshot of session n, bk_sync/latest_seed.txt names the session written last. Files are
// rewritten in place (truncate, write, flush): readers in other processes poll them and treat a
// half-written file as "nothing new". No operation ever fails towards its caller.

#include "settings_model/lenient_json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace bk {

class SyncBus {
public:
    // `documentsFolder`: the user's documents folder (the sync folder is created inside it).
    explicit SyncBus(QString documentsFolder);
    static SyncBus forUserDocuments();

    // Writes {"ts", "seed", "payload"} to the seed's file, then the seed to the index file.
    // Seeds of 0 or below are never written; failures are swallowed.
    void write(int64_t seed, const Json &payload, int64_t nowMs) const;
    std::optional<Json> read(int64_t seed) const; // the payload object, or none
    int64_t findLatestSeed() const;                // -1 when there is none

    QString _dir() const;      // the sync folder, created when missing (empty when it cannot be)
    QString _seedFile(int64_t seed) const;
    QString _seedIndexFile() const;
    QString folderPath() const; // the sync folder's path, without creating it

    // The bytes written for a snapshot: compact UTF-8 JSON of the envelope.
    static std::string encodeEnvelope(int64_t seed, const Json &payload, int64_t nowMs);
    // Decodes the bytes of a snapshot file into its payload object, or none.
    static std::optional<Json> decodeEnvelope(std::string_view bytes);

private:
    QString _documents;
};

} // namespace bk
