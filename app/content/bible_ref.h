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

// A reference read strictly, for looking verses up: "John 3:16", "John 3:16-18", "Psalm 23".
// The chapter and verses are plain decimal numbers; a range stays within one chapter.
struct VerseRef {
    QString book; // normalised; canonicalBook tells whether it names a book of the Bible
    int64_t chapter = 0;
    int64_t firstVerse = 0; // 0 for a whole chapter
    int64_t lastVerse = 0;  // equal to firstVerse for a single verse

    bool wholeChapter() const { return firstVerse == 0; }
    // "John 3:16", "John 3:16-18", "Psalms 23".
    QString text() const;
    bool operator==(const VerseRef &) const = default;
};

std::optional<VerseRef> parseVerseRef(const QString &reference);
// True when `book` is one of the 66 canonical names, spelt exactly.
bool isCanonicalBook(QStringView book);

} // namespace bk
