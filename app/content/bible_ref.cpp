#include "content/bible_ref.h"

#include "settings_model/lenient_json.h"

#include <QStringList>

namespace bk {

namespace {
bool allAsciiDigits(const QString &w) {
    for (QChar c : w)
        if (c < u'0' || c > u'9') return false;
    return !w.isEmpty();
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
    const QString text = reference.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const qsizetype blank = text.lastIndexOf(u' ');
    if (blank < 0) return std::nullopt;
    const QString book = normalizeBookName(text.left(blank));
    const QString rest = text.mid(blank + 1).trimmed();
    const QString chapterPiece = rest.section(u':', 0, 0);
    QString digits;
    for (QChar c : chapterPiece)
        if (c >= u'0' && c <= u'9') digits += c;
    const std::optional<int64_t> chapter = parseInteger(digits);
    if (!chapter) return std::nullopt;
    return BibleRefParsed{book, *chapter};
}

} // namespace bk
