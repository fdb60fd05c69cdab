/*
 * Indexes the King James text in place: the constructor walks the TSV once, checks each row and
 * notes where the verse text lies in the bytes. A lookup goes from book to chapter entry to verse
 * span, and decodes only the verses asked for. Rows out of order or missing books make the
 * constructor throw, so the lookups can compute positions without searching. Nothing changes after
 * construction, which is what lets shared() give one object to several threads.
 */
#include "content/kjv_text.h"

#include "content/bible_books.h"

#include <QHash>

#include <charconv>
#include <mutex>
#include <string_view>

namespace bk {

int bookIndex(QStringView canonicalBook) {
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> map;
        // "both" is neither "old" nor "new", so it gets the full list of 66 names, whose positions
        // become the indexes.
        const QStringList all = booksForTestament(QStringLiteral("both"));
        for (int i = 0; i < all.size(); ++i)
            map.insert(all[i], i);
        return map;
    }();
    return indexes.value(canonicalBook.toString(), -1);
}

namespace {
[[noreturn]] void damaged(int line, const char *what) {
    throw AssetLoadError("The King James text is damaged at line " + std::to_string(line) + ": " + what);
}

int number(std::string_view text, int line) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the whole column, so "3a" and an empty column are refused, and so is 0,
    // because chapters and verses count from 1.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) damaged(line, "not a number");
    return value;
}
} // namespace

KjvText::KjvText(QByteArray tsv) : _bytes(std::move(tsv)) {
    const std::string_view all(_bytes.constData(), size_t(_bytes.size()));
    const QStringList books = booksForTestament(QStringLiteral("both"));
    _verses.reserve(31102);
    int book = -1, chapter = 0, verse = 0, line = 0;
    size_t pos = all.find('\n'); // the header row
    pos = pos == std::string_view::npos ? all.size() : pos + 1;
    line = 1;
    while (pos < all.size()) {
        ++line;
        size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::string_view row = all.substr(pos, end - pos);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1); // a copy with Windows line ends
        // A missing tab gives npos, and npos + 1 wraps round to 0, so the later searches stay
        // within the row and the test below catches the gap.
        size_t t1 = row.find('\t'), t2 = row.find('\t', t1 + 1), t3 = row.find('\t', t2 + 1);
        if (t1 == std::string_view::npos || t2 == std::string_view::npos || t3 == std::string_view::npos)
            damaged(line, "not four columns");
        const QString name = QString::fromUtf8(row.data(), qsizetype(t1));
        const int c = number(row.substr(t1 + 1, t2 - t1 - 1), line);
        const int v = number(row.substr(t2 + 1, t3 - t2 - 1), line);
        // Only the same book or the very next one may follow. Testing book < 0 first keeps the
        // first row from indexing the list at -1.
        if (book < 0 || name != books[book]) {
            if (book + 1 >= books.size() || name != books[book + 1]) damaged(line, "book out of order");
            ++book;
            _bookFirstChapter.push_back(int(_chapterFirst.size()));
            // number() never returns 0, so the first row of a book always enters the chapter
            // branch below, which accepts only chapter 1, verse 1.
            chapter = 0;
        }
        if (c != chapter) {
            if (c != chapter + 1 || v != 1) damaged(line, "chapter out of order");
            chapter = c;
            verse = 0;
            _chapterFirst.push_back(uint32_t(_verses.size()));
        }
        if (v != verse + 1) damaged(line, "verse out of order");
        verse = v;
        // The offset counts from the start of the whole file, not of the row. Any further tab
        // belongs to the verse text.
        _verses.push_back({uint32_t(pos + t3 + 1), uint32_t(row.size() - t3 - 1)});
        pos = end + 1;
    }
    if (book != books.size() - 1) damaged(line, "books missing at the end");
    // The closing entries let the last book and the last chapter be measured like the others, as
    // the next start minus their own.
    _bookFirstChapter.push_back(int(_chapterFirst.size()));
    _chapterFirst.push_back(uint32_t(_verses.size()));
}

std::shared_ptr<const KjvText> KjvText::shared(const AssetSource &source) {
    static std::mutex mutex;
    static std::shared_ptr<const KjvText> text;
    static QString path;
    // The lock is held during the load, so threads arriving together wait for one read instead of
    // each doing their own. A different path replaces the text, while earlier callers keep theirs
    // through the shared pointer. If the load throws, nothing is stored and the next call tries
    // again.
    const std::lock_guard<std::mutex> lock(mutex);
    const QString wanted = source.pathOf(kAssetKey);
    if (!text || path != wanted) {
        text = std::make_shared<const KjvText>(source.load(kAssetKey));
        path = wanted;
    }
    return text;
}

int KjvText::versesInChapter(int book, int chapter) const {
    // The book is checked first because chapterCount indexes its vector unchecked.
    if (book < 0 || book >= 66 || chapter < 1 || chapter > chapterCount(book)) return 0;
    // Genesis has 50 chapters, so Exodus starts at entry 50 and Exodus 2 is entry 50 + 2 - 1 = 51.
    const int entry = _bookFirstChapter[book] + chapter - 1;
    return int(_chapterFirst[entry + 1] - _chapterFirst[entry]);
}

KjvText::Passage KjvText::passage(const VerseRef &ref) const {
    const int book = bookIndex(ref.book);
    if (book < 0) return {Lookup::UnknownBook, {}};
    // The chapter is compared as a 64-bit number before it is narrowed to int below, so a huge
    // value cannot wrap into a valid one.
    if (ref.chapter < 1 || ref.chapter > chapterCount(book)) return {Lookup::NoSuchChapter, {}};
    const int count = versesInChapter(book, int(ref.chapter));
    const int64_t first = ref.wholeChapter() ? 1 : ref.firstVerse;
    const int64_t last = ref.wholeChapter() ? count : ref.lastVerse;
    // A range running past the end of the chapter is refused as a whole, not cut short.
    if (first < 1 || last > count || last < first) return {Lookup::NoSuchVerse, {}};
    const uint32_t base = _chapterFirst[_bookFirstChapter[book] + int(ref.chapter) - 1];
    // A single verse is decoded straight from the file's bytes, without the joined buffer. For
    // verse 16 the span is base + 15.
    if (first == last) {
        const Span &s = _verses[base + uint32_t(first - 1)];
        return {Lookup::Found, QString::fromUtf8(_bytes.constData() + s.offset, qsizetype(s.length))};
    }
    QByteArray joined;
    for (int64_t v = first; v <= last; ++v) {
        const Span &s = _verses[base + uint32_t(v - 1)];
        if (!joined.isEmpty()) joined += ' ';
        joined.append(_bytes.constData() + s.offset, qsizetype(s.length));
    }
    return {Lookup::Found, QString::fromUtf8(joined)};
}

} // namespace bk
