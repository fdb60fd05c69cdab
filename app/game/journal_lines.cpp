// What the host window's game writes to its journal: the start line that makes the game
// reproducible, a line for each intent with its outcome and the state it left, and a line for
// each later change of that state (a lifeline's result, the failed screen after a reveal).

#include "game/game_screen_logic.h"

#include <QCryptographicHash>

namespace bk {

namespace {
Json identityKeys(const QList<Question> &questions) {
    Json keys = Json::array();
    for (const Question &q : questions)
        keys.push_back(toUtf8(q.identityKey()));
    return keys;
}

// The switch pool is the scope without the drawn questions (thousands of them): the journal
// keeps its size and a digest of its keys in order, enough to tell whether a bank still gives it.
Json poolDigest(const QList<Question> &pool) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Question &q : pool) {
        hash.addData(q.identityKey().toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return Json{{"count", pool.size()}, {"sha256", hash.result().toHex().toStdString()}};
}

const char *revealName(RevealState state) {
    switch (state) {
    case RevealState::Locked:
        return "locked";
    case RevealState::Revealed:
        return "revealed";
    default:
        return "idle";
    }
}
} // namespace

Json GameScreenLogic::_journalSummary() const {
    Json s = Json::object();
    if (!game) return s;
    const Question &q = game->current();
    s["level"] = q.level;
    s["question"] = toUtf8(q.identityKey());
    s["selected"] = game->selectedIndex().value_or(-1);
    s["reveal"] = revealName(game->revealState());
    s["wrongRevealed"] = _wrongRevealed;
    Json removed = Json::array();
    for (int i : _disabledOptions)
        removed.push_back(i);
    s["removed"] = removed;
    s["lifelines"] = Json{{"fiftyFifty", game->lifeline5050Available},
                          {"phone", game->lifelinePhoneAvailable},
                          {"audience", game->lifelineAudienceAvailable},
                          {"switch", game->lifelineSwitchAvailable}};
    s["ended"] = _gameEnded;
    s["endReason"] = toUtf8(_endReason);
    return s;
}

void GameScreenLogic::_journalStart() {
    if (!_isHostWindow() || !game) return;
    if (_journal.active()) _journal.finish(QStringLiteral("restarted"));
    _journaledSummary = _journalSummary();
    _journal.begin(_ports.journalFolder, Json{{"sessionSeed", sessionSeedValue},
                                              {"round", roundNumber},
                                              {"drawSeed", drawSeedOf(roundNumber)},
                                              {"gradedDraw", drawnByLevel},
                                              {"settings", settingsInForce.toMap()},
                                              {"ladder", ladderInForce.toMap()},
                                              {"questions", identityKeys(game->questions())},
                                              {"switchPool", poolDigest(switchPool)},
                                              {"secondsLeft", _secondsLeft},
                                              {"state", _journaledSummary}});
}

void GameScreenLogic::_journalIntent(HostIntent intent, Refusal refusal) {
    if (!_journal.active()) return;
    Json line{{"type", "intent"}, {"intent", toUtf8(hostIntentName(intent))}};
    line["outcome"] = refusal == Refusal::None ? "done" : "refused";
    if (refusal != Refusal::None) line["reason"] = toUtf8(refusalName(refusal));
    _journaledSummary = _journalSummary();
    line["state"] = _journaledSummary;
    line["secondsLeft"] = _secondsLeft;
    _journal.record(std::move(line), refusal == Refusal::None && GameJournal::flushesAfter(intent));
}

void GameScreenLogic::_journalStateChange() {
    if (!_journal.active()) return;
    Json now = _journalSummary();
    if (now == _journaledSummary) return;
    _journaledSummary = now;
    _journal.record(Json{{"type", "state"}, {"state", std::move(now)}, {"secondsLeft", _secondsLeft}}, true);
}

} // namespace bk
