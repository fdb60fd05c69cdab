// The countdown of each question and what happens when it runs out.

#include "game/game_screen_logic.h"
#include "game/sound_assets.h"

#include "core/error_hooks.h"

#include <algorithm>

namespace bk {

using namespace sounds;

void GameScreenLogic::_resetAndStartTimer() {
    _stopTimer();
    if (!game) return;
    // The settings screen or a lifeline may return after the question was lost or the game
    // ended: no new countdown then, and the display keeps the seconds it had (at most the
    // full time of the settings now in force).
    if (timerOn() && (_wrongRevealed || _gameEnded)) {
        _secondsLeft = std::min(_secondsLeft, questionSeconds());
        _redraw();
        return;
    }
    if (timerOn()) {
        _secondsLeft = questionSeconds();
        // A lifeline in progress keeps the countdown stopped; it starts when the lifeline ends.
        if (_lifelineRunning) {
            _redraw();
            return;
        }
        _questionTimer->start(Ms(1000), true);
        _redraw();
    } else {
        _secondsLeft = 0;
        _redraw();
        _publishSync();
    }
}

void GameScreenLogic::_stopTimer() {
    _questionTimer->stop();
}

void GameScreenLogic::_tick() {
    if (!_open || !game || _wrongRevealed || game->revealState() == RevealState::Revealed) return;
    _secondsLeft = std::max<int64_t>(_secondsLeft - 1, 0);
    _redraw();
    _publishSync(120);
    if (_secondsLeft == 0) {
        _stopTimer();
        startDetached(_handleTimeUp());
    }
}

QCoro::Task<> GameScreenLogic::_handleTimeUp() {
    if (!_open || !game || _wrongRevealed || _gameEnded) co_return;
    switch (game->revealState()) {
    case RevealState::Revealed:
        co_return;
    case RevealState::Locked:
        co_await _handleFinal();
        co_return;
    case RevealState::Idle:
        break;
    }
    if (const std::optional<int> pick = _pickAutoWrongIndex()) {
        game->select(*pick);
        _redraw();
    }
    if (game->lock()) {
        _stopTimer();
        _bumpAnim(AnimPhase::Lock);
        _publishSync(0);
        _questionMusicOn = false;
        const bool open = co_await _whileOpen(_playSound(kLockSound));
        if (!open) co_return;
    }
    if (!game->reveal()) co_return;
    _bumpAnim(AnimPhase::RevealWrong);
    _publishSync(0);
    _wrongRevealed = true;
    _questionMusicOn = false;
    _redraw();
    const bool open = co_await _whileOpen(_playSound(kWrongSound));
    if (!open) co_return;
    co_await _finishReveal();
}

std::optional<int> GameScreenLogic::_pickAutoWrongIndex() {
    if (!game) return std::nullopt;
    QList<int> candidates;
    for (int i = 0; i < 4; ++i)
        if (i != game->current().correctIndex && !_disabledOptions.contains(i)) candidates << i;
    if (!candidates.isEmpty()) {
        std::shuffle(candidates.begin(), candidates.end(), _rng);
        return candidates.first();
    }
    for (int i = 0; i < 4; ++i)
        if (!_disabledOptions.contains(i)) return i;
    return std::nullopt;
}

QCoro::Task<> GameScreenLogic::_openFailedScreenIfWrong() {
    if (!_open || !game || !_wrongRevealed || game->revealState() != RevealState::Revealed ||
        game->isCorrect())
        co_return;
    co_await _goToFailed();
}

} // namespace bk
