/*
 * Steps through a quiz one question at a time, each going from Idle to Locked to Revealed.
 * select() and lock() work while Idle, reveal() needs Locked and next() needs Revealed; a call out
 * of turn changes nothing. Moving to or replacing a question clears the choice and returns to
 * Idle.
 */
#include "game/game_controller.h"

#include <stdexcept>

namespace bk {

GameController::GameController(QList<Question> questions) : _questions(std::move(questions)) {
    if (_questions.isEmpty()) throw std::invalid_argument("GameController requires at least 1 question.");
}

void GameController::select(int i) {
    if (_revealState != RevealState::Idle || i < 0 || i > 3) return;
    _selectedIndex = i;
}

bool GameController::lock() {
    if (_revealState != RevealState::Idle || !_selectedIndex) return false;
    _revealState = RevealState::Locked;
    return true;
}

bool GameController::reveal() {
    if (_revealState != RevealState::Locked) return false;
    _revealState = RevealState::Revealed;
    return true;
}

bool GameController::isCorrect() const {
    // False before the reveal too, so false alone does not mean a wrong answer.
    return _revealState == RevealState::Revealed && _selectedIndex && *_selectedIndex == current().correctIndex;
}

bool GameController::next() {
    // With 15 questions, index 14 is the last and stays.
    if (_revealState != RevealState::Revealed || _index >= _questions.size() - 1) return false;
    ++_index;
    reviveCurrentQuestion();
    return true;
}

bool GameController::setIndexAndReset(int64_t i) {
    // Unlike next(), this jumps from whatever reveal state holds.
    if (i < 0 || i >= _questions.size()) return false;
    _index = i;
    reviveCurrentQuestion();
    return true;
}

void GameController::reviveCurrentQuestion() {
    _selectedIndex.reset();
    _revealState = RevealState::Idle;
}

bool GameController::replaceCurrentQuestion(Question q) {
    if (_revealState != RevealState::Idle) return false;
    _questions[qsizetype(_index)] = std::move(q);
    reviveCurrentQuestion();
    return true;
}

} // namespace bk
