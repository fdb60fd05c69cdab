// The round flow: a new game, the host's actions on the current question, and the end of a game
// in success or failure.

#include "game/game_screen_logic.h"
#include "game/sound_assets.h"

namespace bk {

using namespace sounds;

void GameScreenLogic::_resetQuestion() {
    _disabledOptions.clear();
    _wrongRevealed = false;
    _animPhase = AnimPhase::Idle;
    // The glows of the question that was left end.
    ++_revealGeneration;
    _clearFlash();
}

void GameScreenLogic::_startNewRound() {
    drawNewGame();
    _resetQuestion();
    _gameEnded = false;
    _endReason.clear();
    _resetAndStartTimer();
    _journalStart();
    _publishSync(0);
}

// The intents below are started by perform(), which has checked that they apply; a check that
// remains is one that can change while a sound starts.

void GameScreenLogic::_handleSelect(int index) {
    game->select(index);
    _redraw();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_handleLock() {
    if (!game->lock()) co_return;
    _stopTimer();
    _bumpAnim(AnimPhase::Lock);
    _publishSync(0);
    _questionMusicOn = false;
    const bool open = co_await _whileOpen(_playSound(kLockSound));
    if (!open) co_return;
    _requestKeyboardFocus();
    _redraw();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_handleFinal() {
    _stopTimer();
    if (!game->reveal()) co_return;
    const bool correct = game->isCorrect();
    // A wrong answer is lost from the moment it is revealed: nothing that runs while its sound
    // is starting (a lifeline ending, a countdown) may treat the question as still open.
    if (!correct) _wrongRevealed = true;
    _bumpAnim(correct ? AnimPhase::RevealCorrect : AnimPhase::RevealWrong);
    _publishSync(0);
    _questionMusicOn = false;
    const uint64_t generation = _revealGeneration;
    const bool open = co_await _whileOpen(_playSound(correct ? kCorrectSound : kWrongSound));
    // The host moved on (next question, new game) while the sound was starting: the rest of
    // this reveal belongs to a question that is gone.
    if (!open || generation != _revealGeneration) co_return;
    co_await _finishReveal();
}

QCoro::Task<> GameScreenLogic::_handleNext() {
    if (game->isLast()) {
        co_await _goToSuccess();
        co_return;
    }
    game->next();
    _resetQuestion();
    _questionMusicOn = true;
    _redraw();
    const bool open = co_await _whileOpen(_playMusic(kQuestionMusic));
    if (!open) co_return;
    _resetAndStartTimer();
    _requestKeyboardFocus();
    _redraw();
    _publishSync();
}

QCoro::Task<> GameScreenLogic::_goToSuccess() {
    // A game ends once: a second end while the result screen is open does nothing.
    if (!game || _gameEnded) co_return;
    _stopTimer();
    _gameEnded = true;
    _endReason = QStringLiteral("success");
    _animPhase = AnimPhase::Idle;
    _redraw();
    _publishSync(0);
    const int64_t round = roundNumber;
    const bool open = co_await _whileOpen(_playMusic(kIntroMusic));
    // A restart while the music was starting left this game: its result screen is stale.
    if (!open || !_ports.navigator || roundNumber != round || !_gameEnded) co_return;
    std::optional<EndAction> action;
    {
        DialogScope shown(this, OpenDialog::Success);
        action = co_await _whileOpen(_ports.navigator->openSuccess(currentWonAmount()));
    }
    if (!action) co_return;
    if (*action == EndAction::Exit) {
        if (_ports.process) _ports.process->exitNow(0);
        co_return;
    }
    _gameEnded = false;
    _endReason.clear();
    _resetQuestion();
    game->setIndexAndReset(game->questions().size() - 1);
    _questionMusicOn = true;
    _redraw();
    const bool stillOpen = co_await _whileOpen(_playMusic(kQuestionMusic));
    if (!stillOpen) co_return;
    _resetAndStartTimer();
    _redraw();
    _requestKeyboardFocus();
    _publishSync(0);
}

QCoro::Task<> GameScreenLogic::_goToFailed() {
    if (!game || _gameEnded) co_return;
    _stopTimer();
    _gameEnded = true;
    _endReason = QStringLiteral("failed");
    _animPhase = AnimPhase::Idle;
    _redraw();
    _publishSync(0);
    const int64_t round = roundNumber;
    const bool open = co_await _whileOpen(_playMusic(kIntroMusic));
    if (!open || !_ports.navigator || roundNumber != round || !_gameEnded) co_return; // as above
    const int64_t kept = safeHavenAmountForFailedLevel(game->current().level);
    std::optional<FailedAction> action;
    {
        DialogScope shown(this, OpenDialog::Failed);
        action = co_await _whileOpen(_ports.navigator->openFailed(kept));
    }
    if (!action) co_return;
    if (*action != FailedAction::Retry) {
        co_await _returnToWelcome();
        co_return;
    }
    const std::optional<bool> started = co_await _whileOpen(_reloadAndStartNewRound());
    if (!started) co_return;
    if (!*started) {
        _redraw(); // the previous game stays on screen with its countdown stopped
        co_return;
    }
    _redraw();
    _questionMusicOn = true;
    const bool stillOpen = co_await _whileOpen(_playMusic(kQuestionMusic));
    if (!stillOpen) co_return;
    _requestKeyboardFocus();
    _publishSync(0);
}

QCoro::Task<> GameScreenLogic::_returnToWelcome() {
    _stopTimer();
    const bool open = co_await _whileOpen(_playMusic(kIntroMusic));
    if (!open || !_ports.navigator) co_return;
    _ports.navigator->returnToWelcome();
}

} // namespace bk
