#pragma once
// Small question lists for tests.

#include "content/question.h"

#include <QList>

namespace bk::testing {

inline Question makeQuestion(const QString &prompt, const QString &ref = QStringLiteral("Genesis 1:1"),
                             int64_t correct = 0) {
    Question q;
    q.prompt = prompt;
    q.options = {prompt + " A", prompt + " B", prompt + " C", prompt + " D"};
    q.correctIndex = correct;
    q.bibleRef = ref;
    return q;
}

// n distinct questions "Q01" ... with the correct answer cycling through A to D.
inline QList<Question> makeQuestions(int n, const QString &ref = QStringLiteral("Genesis 1:1")) {
    QList<Question> out;
    for (int i = 1; i <= n; ++i)
        out << makeQuestion(QStringLiteral("Q%1").arg(i, 2, 10, QChar('0')), ref, (i - 1) % 4);
    return out;
}

// makeQuestions(levels.size()) with the given bank levels, in order.
inline QList<Question> makeLevelledQuestions(const QList<int64_t> &levels,
                                             const QString &ref = QStringLiteral("Genesis 1:1")) {
    QList<Question> out = makeQuestions(int(levels.size()), ref);
    for (qsizetype i = 0; i < levels.size(); ++i)
        out[i].level = levels[i];
    return out;
}

} // namespace bk::testing
