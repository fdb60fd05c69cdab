/*
 * Passes JSON snapshots between processes through files in one folder. write() wraps the payload
 * in an envelope, rewrites the seed's file and then the index; a reader gets the seed from
 * findLatestSeed() and hands it to read(), which checks size, then nesting, then decodes. The
 * object holds just the documents path, so what the processes share lives in the files.
 */
#include "core/sync_bus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace bk {

SyncBus::SyncBus(QString documentsFolder) : _documents(std::move(documentsFolder)) {}

SyncBus SyncBus::forUserDocuments() {
    return SyncBus(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString SyncBus::folderPath() const {
    return QDir::toNativeSeparators(QDir(_documents).filePath(QStringLiteral("bk_sync")));
}

QString SyncBus::ensureFolder() const {
    const QString path = folderPath();
    // QDir takes an empty path for the working directory, so without the first test the folder
    // would be made there. mkpath() also succeeds when the folder already exists.
    if (_documents.isEmpty() || !QDir().mkpath(path)) return {};
    return path;
}

QString SyncBus::seedFile(int64_t seed) const {
    return folderPath() + QDir::separator() + QStringLiteral("seed_%1.json").arg(seed);
}

QString SyncBus::seedIndexFile() const {
    return folderPath() + QDir::separator() + QStringLiteral("latest_seed.txt");
}

std::string SyncBus::encodeEnvelope(int64_t seed, const Json &payload, int64_t nowMs) {
    Json envelope = Json::object();
    envelope["ts"] = nowMs;
    envelope["seed"] = seed;
    envelope["payload"] = payload;
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw and
    // lose the snapshot.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// In place: truncate, write, flush. False on any failure.
bool writeInPlace(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok;
}
} // namespace

void SyncBus::write(int64_t seed, const Json &payload, int64_t nowMs) const {
    if (seed <= 0) return;
    try {
        if (ensureFolder().isEmpty()) return;
        const std::string bytes = encodeEnvelope(seed, payload, nowMs);
        // The index comes second, and not at all after a failed snapshot, so it does not name a
        // seed whose file is still to be written.
        if (!writeInPlace(seedFile(seed), QByteArray::fromStdString(bytes))) return;
        writeInPlace(seedIndexFile(), QByteArray::number(qlonglong(seed)));
    } catch (...) {
        // Output-path failures never reach the game.
    }
}

std::optional<Json> SyncBus::decodeEnvelope(std::string_view bytes) {
    try {
        // With exceptions off, half-written text gives a discarded value instead of a throw.
        const Json decoded = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (decoded.is_discarded() || !decoded.is_object()) return std::nullopt;
        auto it = decoded.find("payload");
        if (it == decoded.end() || !it->is_object()) return std::nullopt;
        return *it;
    } catch (...) {
        return std::nullopt;
    }
}

namespace {
// The whole file when it holds at most `cap` bytes; none when it is missing, unreadable or
// larger (a file that grows while it is read is caught by reading one byte past the cap).
std::optional<QByteArray> readCapped(const QString &path, qint64 cap) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > cap) return std::nullopt;
    QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap) return std::nullopt;
    return bytes;
}
} // namespace

// Counts open brackets in one pass, without recursion, and stops at the first one too deep: with
// maxDepth 2, {"a":[1]} passes and {"a":[[1]]} fails at its third opening. Pairing is left to the
// parser.
bool SyncBus::nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // An escaped quote must not end the string, or brackets after it would be counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<Json> SyncBus::read(int64_t seed) const {
    if (seed <= 0) return std::nullopt;
    try {
        const std::optional<QByteArray> bytes = readCapped(seedFile(seed), kMaxSnapshotBytes);
        // Empty is what a reader sees between the writer's truncation and its write.
        if (!bytes || bytes->trimmed().isEmpty()) return std::nullopt;
        // The view borrows from `bytes`, which must outlive the decoding.
        const std::string_view text(bytes->constData(), size_t(bytes->size()));
        if (!nestingWithin(text, kMaxNesting)) return std::nullopt;
        return decodeEnvelope(text);
    } catch (...) {
        return std::nullopt;
    }
}

int64_t SyncBus::findLatestSeed() const {
    try {
        const std::optional<QByteArray> bytes = readCapped(seedIndexFile(), kMaxIndexBytes);
        if (!bytes) return -1;
        bool ok = false;
        // Trimming lets "42\n" pass as 42. Zero or a negative number is returned as it stands;
        // read() refuses it.
        const qlonglong seed = bytes->trimmed().toLongLong(&ok, 10);
        return ok ? int64_t(seed) : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace bk
