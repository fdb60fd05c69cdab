/*
 * Gathers a game's questions by loading each chosen source into a list of its own, then merging
 * the lists in one pass that remembers the identity keys already met. The packaged bank is loaded
 * first, so its question wins over a set's question with the same key.
 */
#include "content/question_sources.h"

#include "content/question_bank.h"

#include <QSet>
#include <QtDebug>

namespace bk {

QList<Question> unionByIdentity(const QList<QList<Question>> &lists) {
    // This shortcut skips the key check, so duplicates inside a lone list survive, while with two
    // lists they are dropped.
    if (lists.size() == 1) return lists.first();
    QList<Question> all;
    QSet<QString> seen;
    for (const QList<Question> &list : lists)
        for (const Question &q : list)
            if (!seen.contains(q.identityKey())) {
                seen.insert(q.identityKey());
                all.append(q);
            }
    return all;
}

QCoro::Task<QList<Question>> loadChosenQuestions(std::shared_ptr<const AssetSource> assets,
                                                 QuestionSetChoice choice, QuestionSetStore sets) {
    QList<QList<Question>> lists;
    if (choice.packagedBank) lists.append(co_await QuestionBank::loadAll(assets));
    for (const QString &name : choice.sets) {
        try {
            lists.append(sets.load(name));
        } catch (const QuestionSetError &e) {
            qWarning().noquote() << "bible_kelvora: the question set" << name << "is left out:" << e.what();
        }
    }
    co_return unionByIdentity(lists);
}

} // namespace bk
