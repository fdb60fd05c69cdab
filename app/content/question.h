#pragma once
// One quiz question as read from the question asset.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace bk {

struct Question {
    int64_t level = 1; // 1 to 15 in the bank (questionLevel); a drawn game numbers them by place
    QString difficulty = QStringLiteral("easy");
    QString prompt;
    QStringList options; // exactly four, A to D
    int64_t correctIndex = 0;
    QString bibleRef;
    QString kjvVerseText;
    QString explanation;

    // The identity wherever duplicates matter: bibleRef + "||" + prompt.
    QString identityKey() const { return bibleRef + QStringLiteral("||") + prompt; }
    Question withLevel(int64_t newLevel) const {
        Question q = *this;
        q.level = newLevel;
        return q;
    }
    bool operator==(const Question &) const = default;
};

} // namespace bk
