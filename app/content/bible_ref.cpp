/*
 * Turns a written reference such as "John 3:16" into a book name and numbers, either strictly or
 * leniently. Both parsers split the text at its last blank and send the book part through the same
 * lookup, which tries the canonical spelling first and normalises only when that misses. The
 * strict parser then refuses a malformed chapter or verse range, while the lenient one reads the
 * chapter and drops what follows the colon. Neither refuses an unknown book, so a caller that
 * cares must ask isCanonicalBook.
 */
#include "content/bible_ref.h"

#include "content/bible_books.h"
#include "core/lenient_json.h"

#include <QStringList>

#include <string>
#include <vector>

namespace bk {

namespace {
// Digits of other scripts are refused, which QChar::isDigit would let through. Empty text is no
// number either.
bool allAsciiDigits(QStringView w) {
    for (QChar c : w)
        if (c < u'0' || c > u'9') return false;
    return !w.isEmpty();
}

// The canonical book name spelt exactly as `name`, if there is one.
const QString *canonicalName(QStringView name) {
    // Grouped by length, so that a lookup compares with a handful of names at most.
    static const std::vector<std::vector<QString>> byLength = [] {
        std::vector<std::vector<QString>> groups;
        for (const QStringList *books : {&oldTestamentBooks(), &newTestamentBooks()}) {
            for (const QString &book : *books) {
                // The index is the length itself, so a name of 3 letters needs 4 groups; lengths
                // that no name has stay as empty groups.
                if (size_t(book.size()) >= groups.size()) groups.resize(size_t(book.size()) + 1);
                groups[size_t(book.size())].push_back(book);
            }
        }
        return groups;
    }();
    // A name longer than the longest canonical one has no group to look in. The pointers returned
    // below stay valid because the static table never changes once built.
    if (size_t(name.size()) >= byLength.size()) return nullptr;
    for (const QString &book : byLength[size_t(name.size())])
        if (book == name) return &book;
    return nullptr;
}
} // namespace

QString normalizeBookName(const QString &name) {
    const QStringList words = name.simplified().split(u' ', Qt::SkipEmptyParts);
    QStringList out;
    out.reserve(words.size());
    for (const QString &word : words) {
        const QString lower = word.toLower();
        if (allAsciiDigits(lower))
            out << lower;
        else
            out << lower.left(1).toUpper() + lower.mid(1);
    }
    QString joined = out.join(u' ');
    // The loop has already evened out case and blanks, so one spelling per alias is enough:
    // "PSALM" arrives here as "Psalm".
    if (joined == QLatin1String("Psalm")) return QStringLiteral("Psalms");
    // Capitalising each word also turns the canonical "Song of Solomon" into "Song Of Solomon", so
    // the small "of" has to be put back here.
    if (joined == QLatin1String("Song Of Songs") || joined == QLatin1String("Song Of Solomon"))
        return QStringLiteral("Song of Solomon");
    return joined;
}

namespace {
// A reference split at its last blank: the book part and the chapter-and-verse part.
struct RefParts {
    QStringView book;
    QStringView rest;
};

std::optional<RefParts> splitReference(const QString &reference) {
    const QStringView text = QStringView(reference).trimmed();
    if (text.isEmpty()) return std::nullopt;
    // The last blank is the one that counts, since book names hold blanks too: "1 John 3:16"
    // splits into "1 John" and "3:16". Text with no blank has no chapter and is refused.
    const qsizetype blank = text.lastIndexOf(u' ');
    if (blank < 0) return std::nullopt;
    // Both parts are views into the caller's string and must not outlive it. Extra blanks may
    // remain at the end of the book part; the canonical lookup then misses and normalizeBookName
    // removes them.
    return RefParts{text.left(blank), text.mid(blank + 1).trimmed()};
}

QString bookOf(QStringView bookPart) {
    // Canonical names are their own normal form; most references spell the book that way.
    const QString *canonical = canonicalName(bookPart);
    return canonical ? *canonical : normalizeBookName(bookPart.toString());
}

// A number of at most 4 decimal digits (no chapter or verse has more), else none.
std::optional<int64_t> smallNumber(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 4 || !allAsciiDigits(digits)) return std::nullopt;
    return digits.toLongLong();
}
} // namespace

bool isCanonicalBook(QStringView book) {
    return canonicalName(book) != nullptr;
}

QString VerseRef::text() const {
    QString out = book + u' ' + QString::number(chapter);
    if (firstVerse > 0) out += u':' + QString::number(firstVerse);
    if (lastVerse > firstVerse) out += u'-' + QString::number(lastVerse);
    return out;
}

std::optional<VerseRef> parseVerseRef(const QString &reference) {
    const std::optional<RefParts> parts = splitReference(reference);
    if (!parts) return std::nullopt;
    const qsizetype colon = parts->rest.indexOf(u':');
    VerseRef ref;
    ref.book = bookOf(parts->book);
    const std::optional<int64_t> chapter = smallNumber(colon < 0 ? parts->rest : parts->rest.left(colon));
    if (!chapter || *chapter < 1) return std::nullopt;
    ref.chapter = *chapter;
    // With no colon the verses stay 0, which marks a whole chapter: "Psalm 23" gives Psalms,
    // chapter 23, verses 0 to 0.
    if (colon < 0) return ref;
    const QStringView verses = parts->rest.mid(colon + 1);
    const qsizetype dash = verses.indexOf(u'-');
    const std::optional<int64_t> first = smallNumber(dash < 0 ? verses : verses.left(dash));
    // A single verse is a range of one, so "3:16" gives 16 and 16, and "3:16-18" gives 16 and 18.
    // A dash with nothing after it leaves no last verse and fails below.
    const std::optional<int64_t> last = dash < 0 ? first : smallNumber(verses.mid(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    ref.firstVerse = *first;
    ref.lastVerse = *last;
    return ref;
}

std::optional<BibleRefParsed> parseBibleRef(const QString &reference) {
    const std::optional<RefParts> parts = splitReference(reference);
    if (!parts) return std::nullopt;
    const QStringView rest = parts->rest;
    const qsizetype colon = rest.indexOf(u':');
    const QStringView chapterPiece = colon < 0 ? rest : rest.left(colon);
    // Only the ASCII digits before the colon are kept, so "3a:16" still reads as chapter 3, where
    // parseVerseRef gives nothing.
    std::string digits;
    for (QChar c : chapterPiece)
        if (c >= u'0' && c <= u'9') digits += char(c.unicode());
    const std::optional<int64_t> chapter = parseInteger(std::string_view(digits));
    if (!chapter) return std::nullopt;
    return BibleRefParsed{bookOf(parts->book), *chapter};
}

} // namespace bk
