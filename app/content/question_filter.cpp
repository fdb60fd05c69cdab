#include "content/question_filter.h"

#include "content/bible_books.h"
#include "content/bible_ref.h"

#include <QSet>

namespace bk {

QList<Question> filterQuestionsBySettings(const QList<Question> &questions, const AppSettings &settings) {
    const BibleScope &scope = settings.bibleScope;
    const QStringList testamentBooks = booksForTestament(scope.testament);
    QSet<QString> allowed(testamentBooks.cbegin(), testamentBooks.cend());

    QSet<QString> chosen;
    for (const QString &b : scope.books) {
        const QString name = normalizeBookName(b).trimmed();
        if (!name.isEmpty()) chosen.insert(name);
    }
    if (!chosen.isEmpty()) allowed = chosen.intersect(allowed);

    QList<Question> admitted;
    for (const Question &q : questions) {
        const std::optional<BibleRefParsed> ref = parseBibleRef(q.bibleRef);
        if (!ref || !allowed.contains(ref->book)) continue;
        if (scope.chapterStart <= ref->chapter && ref->chapter <= scope.chapterEnd) admitted.append(q);
    }
    return admitted;
}

} // namespace bk
