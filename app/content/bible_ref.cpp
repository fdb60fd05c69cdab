#include "content/bible_ref.h"

#include "content/bible_books.h"
#include "settings_model/lenient_json.h"

#include <QStringList>

#include <string>
#include <vector>

namespace bk {

namespace {
bool allAsciiDigits(const QString &w) {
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
                if (size_t(book.size()) >= groups.size()) groups.resize(size_t(book.size()) + 1);
                groups[size_t(book.size())].push_back(book);
            }
        }
        return groups;
    }();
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
        if (allAsciiDigits(lower)) out << lower;
        else out << lower.left(1).toUpper() + lower.mid(1);
    }
    QString joined = out.join(u' ');
    if (joined == QLatin1String("Psalm")) return QStringLiteral("Psalms");
    if (joined == QLatin1String("Song Of Songs") || joined == QLatin1String("Song Of Solomon"))
        return QStringLiteral("Song of Solomon");
    return joined;
}

std::optional<BibleRefParsed> parseBibleRef(const QString &reference) {
    const QStringView text = QStringView(reference).trimmed();
    if (text.isEmpty()) return std::nullopt;
    const qsizetype blank = text.lastIndexOf(u' ');
    if (blank < 0) return std::nullopt;
    const QStringView bookPart = text.left(blank);
    const QStringView rest = text.mid(blank + 1).trimmed();
    const qsizetype colon = rest.indexOf(u':');
    const QStringView chapterPiece = colon < 0 ? rest : rest.left(colon);
    std::string digits;
    for (QChar c : chapterPiece)
        if (c >= u'0' && c <= u'9') digits += char(c.unicode());
    const std::optional<int64_t> chapter = parseInteger(std::string_view(digits));
    if (!chapter) return std::nullopt;
    // Canonical names are their own normal form; most references spell the book that way.
    const QString *canonical = canonicalName(bookPart);
    return BibleRefParsed{canonical ? *canonical : normalizeBookName(bookPart.toString()), *chapter};
}

} // namespace bk
