#pragma once
// Book-name normalisation and parsing of references such as "John 3:16".

#include <QString>

#include <cstdint>
#include <optional>

namespace bk {

struct BibleRefParsed {
    QString book;    // normalised, not checked against the canonical lists
    int64_t chapter; // the verse part is accepted and not kept
    bool operator==(const BibleRefParsed &) const = default;
};

QString normalizeBookName(const QString &name);
std::optional<BibleRefParsed> parseBibleRef(const QString &reference);

} // namespace bk
