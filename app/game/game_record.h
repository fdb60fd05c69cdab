#pragma once
// The state of one game: its questions, the current one, the chosen option, how far the
// answer has been revealed and which lifelines are left. Every transition checks its own
// precondition and quietly refuses when called in the wrong state.

#include "content/question.h"
#include "core/show_enums.h"

#include <QList>

#include <optional>

namespace bk {

class GameRecord {
public:
    // Throws std::invalid_argument for an empty list, with the message the record has always had:
    // "GameController requires at least 1 question."
    explicit GameRecord(QList<Question> questions);

    const QList<Question> &questions() const { return _questions; }
    int64_t index() const { return _index; }
    std::optional<int> selectedIndex() const { return _selectedIndex; }
    RevealState revealState() const { return _revealState; }
    const Question &current() const { return _questions[qsizetype(_index)]; }
    bool isLast() const { return _index == _questions.size() - 1; }

    void select(int i);
    bool lock();
    bool reveal();
    bool isCorrect() const;
    bool next();
    bool setIndexAndReset(int64_t i);
    void reviveCurrentQuestion();
    bool replaceCurrentQuestion(Question q);

    // Used at most once per game; the lifeline operations clear them.
    bool lifeline5050Available = true;
    bool lifelinePhoneAvailable = true;
    bool lifelineAudienceAvailable = true;
    bool lifelineSwitchAvailable = true;

private:
    QList<Question> _questions;
    int64_t _index = 0;
    std::optional<int> _selectedIndex;
    RevealState _revealState = RevealState::Idle;
};

} // namespace bk
