#include "outputs/sync_reader.h"

#include <QFile>

namespace bk {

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

bool SyncReader::nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return true;
}

std::optional<Json> SyncReader::read(int64_t seed) const {
    if (seed <= 0) return std::nullopt;
    try {
        const std::optional<QByteArray> bytes = readCapped(_bus._seedFile(seed), kMaxSnapshotBytes);
        if (!bytes || bytes->trimmed().isEmpty()) return std::nullopt;
        const std::string_view text(bytes->constData(), size_t(bytes->size()));
        if (!nestingWithin(text, kMaxNesting)) return std::nullopt;
        return SyncBus::decodeEnvelope(text);
    } catch (...) {
        return std::nullopt;
    }
}

int64_t SyncReader::findLatestSeed() const {
    try {
        const std::optional<QByteArray> bytes = readCapped(_bus._seedIndexFile(), kMaxIndexBytes);
        if (!bytes) return -1;
        bool ok = false;
        const qlonglong seed = bytes->trimmed().toLongLong(&ok, 10);
        return ok ? int64_t(seed) : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace bk
