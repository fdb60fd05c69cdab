#pragma once
// One question as a host writes it (a spreadsheet row, a JSON entry, the editor's fields), the
// checks that decide whether it can be played, and the Question it becomes: the reference in
// its canonical spelling, the verse filled in from the King James text when left empty, and
// the level from the difficulty.

#include "content/kjv_text.h"
#include "content/question.h"

#include <QList>
#include <QString>

#include <optional>

namespace bk {

enum class RowField { Prompt, A, B, C, D, Answer, Reference, Difficulty, Explanation, Verse };

struct QuestionRow {
    QString prompt;
    QString options[4];
    QString answer; // "A" to "D"
    QString reference;
    QString difficulty; // easy, medium, hard, a level 1 to 15, or empty
    QString explanation;
    QString verse; // empty: filled from the King James text

    static QuestionRow of(const Question &q); // the row that gives `q` back
};

struct RowProblem {
    RowField field;
    QString message; // "option B is empty"
};

struct RowCheck {
    std::optional<Question> question; // set when there are no problems
    QList<RowProblem> problems;
    QString reasons() const; // the messages joined by "; "
};

RowCheck checkQuestionRow(const QuestionRow &row, const KjvText &kjv);

// The level of a difficulty: easy 3, medium 8, hard 13, no difficulty 8, a number 1 to 15
// that level; none for anything else.
std::optional<int64_t> levelForDifficulty(const QString &difficulty);
// The difficulty word of a level: 1-5 easy, 6-10 medium, 11-15 hard (as in the packaged bank).
QString difficultyWordForLevel(int64_t level);

} // namespace bk
