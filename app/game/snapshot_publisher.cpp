// Publication of the game snapshot that the output windows follow.

#include "game/game_screen_logic.h"

namespace bk {

void GameScreenLogic::_publishSync(int throttleMs) {
    if (!_isHostWindow() || _loading || !_open || !game) return;
    // A burst of requests collapses into one write, throttleMs after the last request.
    _syncTimer->stop();
    _syncTimer->start(Ms(std::max(throttleMs, 0)), false);
}

void GameScreenLogic::_writeSnapshotNow() {
    if (!_open || !game) return;
    _ports.syncBus->write(_sessionSeed, _buildSnapshot(), _clock->nowMs());
}

Json GameScreenLogic::_buildSnapshot() const {
    Json p = Json::object();
    if (!game) return p;
    const Question &q = game->current();
    const QString uiScreen = !_gameEnded                                    ? QStringLiteral("game")
                             : _endReason == QLatin1String("success")       ? QStringLiteral("success")
                             : _endReason == QLatin1String("failed")        ? QStringLiteral("failed")
                                                                            : QStringLiteral("game");
    int64_t payout = 0;
    QString finalMessage;
    if (uiScreen == QLatin1String("success")) {
        payout = _currentWonAmount();
        finalMessage = QStringLiteral("You finished the round!");
    } else if (uiScreen == QLatin1String("failed")) {
        payout = _safeHavenAmountForFailedLevel(q.level);
        finalMessage = QStringLiteral("Safe haven protected.");
    }
    auto texts = [](const QStringList &list) {
        Json a = Json::array();
        for (const QString &s : list) a.push_back(s.toStdString());
        return a;
    };
    auto integers = [](const auto &list) {
        Json a = Json::array();
        for (auto n : list) a.push_back(int64_t(n));
        return a;
    };
    p["ts"] = _clock->nowMs();
    p["seed"] = _sessionSeed;
    p["round"] = _round;
    p["uiScreen"] = uiScreen.toStdString();
    p["payout"] = payout;
    p["finalMessage"] = finalMessage.toStdString();
    p["animPhase"] = _animPhase.toStdString();
    p["animTick"] = _animTick;
    p["level"] = q.level;
    p["prompt"] = q.prompt.toStdString();
    p["options"] = texts(q.options);
    p["correctIndex"] = q.correctIndex;
    p["selectedIndex"] = game->selectedIndex() ? Json(int64_t(*game->selectedIndex())) : Json(nullptr);
    p["revealState"] = revealStateName(game->revealState()).toStdString();
    p["wrongRevealed"] = _wrongRevealed;
    p["isCorrect"] = game->isCorrect();
    p["showReference"] = game->revealState() == RevealState::Revealed;
    p["gameEnded"] = _gameEnded;
    p["endReason"] = _endReason.toStdString();
    p["timerEnabled"] = _settings.timerEnabled;
    p["secondsLeft"] = _secondsLeft;
    p["secondsPerQuestion"] = _secondsPerQuestion();
    p["lifeline5050Available"] = game->lifeline5050Available;
    p["lifelinePhoneAvailable"] = game->lifelinePhoneAvailable;
    p["lifelineAudienceAvailable"] = game->lifelineAudienceAvailable;
    p["lifelineSwitchAvailable"] = game->lifelineSwitchAvailable;
    p["disabledOptions"] = integers(_disabledOptions);
    p["prizeLevels"] = texts(_prizeLevelLabels);
    p["guaranteedLevels"] = integers(_guaranteedLevels);
    p["playableLevels"] = _playableLevels();
    p["bibleRef"] = q.bibleRef.toStdString();
    p["kjvVerseText"] = q.kjvVerseText.toStdString();
    p["explanation"] = q.explanation.toStdString();
    p["mode"] = _effectiveModeName().toStdString();
    return p;
}

} // namespace bk
