#pragma once
// The complete King James text (asset "assets/kjv.tsv": book, chapter, verse, text), held as
// the file's bytes with one small span per verse and one index entry per chapter. Loaded only
// when an import, the question editor or a verse lookup asks for it.

#include "content/asset_source.h"
#include "content/bible_ref.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace bk {

class KjvText {
public:
    static inline const QString kAssetKey = QStringLiteral("assets/kjv.tsv");

    // Reads the TSV text; throws AssetLoadError when a line is not a verse in Bible order.
    explicit KjvText(QByteArray tsv);
    // The text of `source`, read once per process and shared (safe from any thread).
    static std::shared_ptr<const KjvText> shared(const AssetSource &source);

    enum class Lookup { Found, UnknownBook, NoSuchChapter, NoSuchVerse };
    struct Passage {
        Lookup result = Lookup::UnknownBook;
        QString text; // the verses joined by single blanks, when found
    };
    // The verses of `ref`; a whole-chapter reference gives the whole chapter.
    Passage passage(const VerseRef &ref) const;

    qsizetype verseCount() const { return qsizetype(_verses.size()); }
    int chapterCount(int book) const { return _bookFirstChapter[book + 1] - _bookFirstChapter[book]; }
    int versesInChapter(int book, int chapter) const; // 0 when there is no such chapter

private:
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    QByteArray _bytes;
    std::vector<Span> _verses;           // in Bible order
    std::vector<uint32_t> _chapterFirst; // first verse of each chapter, plus an end entry
    std::vector<int> _bookFirstChapter;  // first chapter entry of each book, plus an end entry
};

// The index of a canonical book name in Bible order (0 Genesis ... 65 Revelation), or -1.
int bookIndex(QStringView canonicalBook);

} // namespace bk
