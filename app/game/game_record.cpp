/*
 * Tracks the current question, the chosen option and the reveal state. Calls must run select(),
 * lock(), reveal(), next(); one made out of turn is refused and leaves the state as it was.
 * Changing the question goes through reviveCurrentQuestion(), which makes it answerable afresh.
 */
#include "game/game_record.h"

#include <stdexcept>

namespace bk {

GameRecord::GameRecord(QList<Question> questions) : _questions(std::move(questions)) {
    if (_questions.isEmpty()) throw std::invalid_argument("GameController requires at least 1 question.");
}

void GameRecord::select(int i) {
    if (_revealState != RevealState::Idle || i < 0 || i > 3) return;
    _selectedIndex = i;
}

bool GameRecord::lock() {
    // Locking needs a choice, so a locked question has one.
    if (_revealState != RevealState::Idle || !_selectedIndex) return false;
    _revealState = RevealState::Locked;
    return true;
}

bool GameRecord::reveal() {
    if (_revealState != RevealState::Locked) return false;
    _revealState = RevealState::Revealed;
    return true;
}

bool GameRecord::isCorrect() const {
    // Stays false until the reveal, whatever was chosen.
    return _revealState == RevealState::Revealed && _selectedIndex &&
           *_selectedIndex == current().correctIndex;
}

bool GameRecord::next() {
    if (_revealState != RevealState::Revealed || _index >= _questions.size() - 1) return false;
    ++_index;
    reviveCurrentQuestion();
    return true;
}

bool GameRecord::setIndexAndReset(int64_t i) {
    if (i < 0 || i >= _questions.size()) return false;
    _index = i;
    reviveCurrentQuestion();
    return true;
}

void GameRecord::reviveCurrentQuestion() {
    _selectedIndex.reset();
    _revealState = RevealState::Idle;
}

bool GameRecord::replaceCurrentQuestion(Question q) {
    // Once locked, a question can no longer be exchanged under its answer.
    if (_revealState != RevealState::Idle) return false;
    _questions[qsizetype(_index)] = std::move(q);
    // Drops a choice made for the old question.
    reviveCurrentQuestion();
    return true;
}

} // namespace bk
