#include "content/question_filter.h"

#include "content/bible_books.h"
#include "content/bible_ref.h"

#include <QSet>

#include <vector>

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

    // Decide first, copy after: when every question is admitted (the usual case with the default
    // scope) the result shares the input's records without copying one by one.
    std::vector<bool> admits(size_t(questions.size()));
    qsizetype count = 0;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const std::optional<BibleRefParsed> ref = parseBibleRef(questions[i].bibleRef);
        if (!ref || !allowed.contains(ref->book)) continue;
        if (scope.chapterStart <= ref->chapter && ref->chapter <= scope.chapterEnd) {
            admits[size_t(i)] = true;
            ++count;
        }
    }
    if (count == questions.size()) return questions;

    QList<Question> admitted;
    admitted.reserve(count);
    for (qsizetype i = 0; i < questions.size(); ++i)
        if (admits[size_t(i)]) admitted.append(questions[i]);
    return admitted;
}

} // namespace bk
