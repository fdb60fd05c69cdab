// Reveal cues for the output windows and the glows on the answer plates of the host view.

#include "game/game_screen_logic.h"

namespace bk {

void GameScreenLogic::_bumpAnim(AnimPhase phase) {
    _animPhase = phase;
    ++_animTick;
    _redraw();
}

void GameScreenLogic::_setFlash(int index, FlashKind kind) {
    _answerFlashes[index] = kind;
    _flashPulseRunning = true;
    _redraw();
}

void GameScreenLogic::_clearFlash() {
    if (_answerFlashes.isEmpty() && !_flashPulseRunning) return;
    _answerFlashes.clear();
    _flashPulseRunning = false;
    _redraw();
}

QCoro::Task<> GameScreenLogic::_flashFor(int index, FlashKind kind, Ms duration, uint64_t generation) {
    if (generation != _revealGeneration) co_return;
    _setFlash(index, kind);
    const bool open = co_await _whileOpen(_clock->sleep(duration));
    if (!open || generation != _revealGeneration) co_return;
    _clearFlash();
}

QCoro::Task<> GameScreenLogic::_runKelvoraRevealFx() {
    if (!game || !game->selectedIndex()) co_return;
    // The sequence belongs to this question: once the host moves on it sets no further glow.
    const uint64_t generation = _revealGeneration;
    const int chosen = *game->selectedIndex();
    const int correct = int(game->current().correctIndex);
    const bool right = game->isCorrect();
    bool open = co_await _whileOpen(_flashFor(chosen, FlashKind::Lock, Ms(900), generation));
    if (!open || generation != _revealGeneration) co_return;
    if (right) {
        open = co_await _whileOpen(_flashFor(chosen, FlashKind::Correct, Ms(1200), generation));
    } else {
        open = co_await _whileOpen(_flashFor(chosen, FlashKind::Wrong, Ms(1100), generation));
        if (!open || generation != _revealGeneration) co_return;
        open = co_await _whileOpen(_flashFor(correct, FlashKind::Correct, Ms(1200), generation));
    }
    if (!open || generation != _revealGeneration) co_return;
    _clearFlash();
}

QCoro::Task<> GameScreenLogic::_finishReveal() {
    bool open = co_await _whileOpen(_runKelvoraRevealFx());
    if (!open) co_return;
    open = co_await _whileOpen(_openFailedScreenIfWrong()); // after a wrong answer: the failed screen
    if (!open) co_return;
    _requestKeyboardFocus();
    _redraw();
    _publishSync();
}

} // namespace bk
