// Publication of the show's state that the output windows follow.

#include "game/game_screen_logic.h"

namespace bk {

// A request made outside the host window, while loading, or with no open game is dropped, not
// postponed, so whoever changes state at such a time has to publish again later.
void GameScreenLogic::_publishSync(int throttleMs) {
    if (!_isHostWindow() || _loading || !_open || !game) return;
    // A burst of requests collapses into one write, throttleMs after the last request.
    _syncTimer->stop();
    // The newest delay wins even when it is longer: a tick's 120 ms request arriving while a
    // lock's 0 ms write is pending pushes that write back. A negative delay counts as 0.
    _syncTimer->start(Ms(std::max(throttleMs, 0)), false);
}

// The state is gathered here rather than at the request, so a collapsed burst writes the latest
// values. The game is checked again because it can close during the delay.
void GameScreenLogic::_writeSnapshotNow() {
    if (!_open || !game) return;
    ShowState state = showState();
    state.ts = _clock->nowMs();
    _ports.syncBus->write(sessionSeedValue, state.encode(), state.ts);
    _journalStateChange();
}

ShowState GameScreenLogic::showState() const {
    ShowState s;
    s.seed = sessionSeedValue;
    s.round = roundNumber;
    s.animPhase = _animPhase;
    s.animTick = _animTick;
    s.wrongRevealed = _wrongRevealed;
    s.gameEnded = _gameEnded;
    s.endReason = _endReason;
    s.timerEnabled = settingsInForce.timerEnabled;
    s.secondsLeft = _secondsLeft;
    s.secondsPerQuestion = questionSeconds();
    s.disabledOptions.clear();
    for (int i : _disabledOptions)
        s.disabledOptions << i;
    s.prizeLevels = prizeLabels;
    s.guaranteedLevels = safeHavenLevels;
    s.playableLevels = levelsInPlay();
    s.mode = effectiveModeName();
    // Without a game, the question fields below keep the defaults of ShowState.
    if (!game) return s;

    const Question &q = game->current();
    // These strings must match what _goToSuccess and _goToFailed store in _endReason; with any
    // other value uiScreen stays at its default.
    if (_gameEnded && _endReason == QLatin1String("success")) {
        s.uiScreen = QStringLiteral("success");
        s.payout = currentWonAmount();
        s.finalMessage = QStringLiteral("You finished the round!");
    } else if (_gameEnded && _endReason == QLatin1String("failed")) {
        s.uiScreen = QStringLiteral("failed");
        s.payout = safeHavenAmountForFailedLevel(q.level);
        // As the host's failed screen says it.
        s.finalMessage = s.payout < 1 ? QStringLiteral("No safe haven reached yet.")
                                      : QStringLiteral("Safe haven protected.");
    }
    s.level = q.level;
    s.prompt = q.prompt;
    s.options = q.options;
    s.correctIndex = q.correctIndex;
    if (game->selectedIndex()) s.selectedIndex = *game->selectedIndex();
    s.revealState = game->revealState();
    s.isCorrect = game->isCorrect();
    // The verse and explanation are copied below in every reveal state; this flag turns true only
    // at the reveal.
    s.showReference = game->revealState() == RevealState::Revealed;
    s.lifeline5050Available = game->lifeline5050Available;
    s.lifelinePhoneAvailable = game->lifelinePhoneAvailable;
    s.lifelineAudienceAvailable = game->lifelineAudienceAvailable;
    s.lifelineSwitchAvailable = game->lifelineSwitchAvailable;
    s.bibleRef = q.bibleRef;
    s.kjvVerseText = q.kjvVerseText;
    s.explanation = q.explanation;
    return s;
}

} // namespace bk
