// What the host window's game writes to its journal: the start line that makes the game
// reproducible, a line for each intent with its outcome and the state it left, and a line for
// each later change of that state (a lifeline's result, the failed screen after a reveal).

#include "game/game_screen_logic.h"

#include <QCryptographicHash>

namespace bk {

namespace {
// A question as the journal keeps it: its identity key and what the history shows of it.
Json questionEntry(const Question &q) {
    Json options = Json::array();
    for (const QString &o : q.options)
        options.push_back(toUtf8(o));
    return Json{{"key", toUtf8(q.identityKey())}, {"level", q.level},
                {"ref", toUtf8(q.bibleRef)},      {"prompt", toUtf8(q.prompt)},
                {"options", std::move(options)},  {"correct", q.correctIndex}};
}

Json questionEntries(const QList<Question> &questions) {
    Json list = Json::array();
    for (const Question &q : questions)
        list.push_back(questionEntry(q));
    return list;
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
    _journaledKeys.clear();
    for (const Question &q : game->questions())
        _journaledKeys.insert(q.identityKey());
    _journal.begin(_ports.journalFolder, Json{{"sessionSeed", sessionSeedValue},
                                              {"round", roundNumber},
                                              {"drawSeed", drawSeedOf(roundNumber)},
                                              {"gradedDraw", drawnByLevel},
                                              {"settings", settingsInForce.toMap()},
                                              {"ladder", ladderInForce.toMap()},
                                              {"questions", questionEntries(game->questions())},
                                              {"switchPool", poolDigest(switchPool)},
                                              {"secondsLeft", _secondsLeft},
                                              {"state", _journaledSummary}});
}

// The line's state; a question the journal has not seen yet (a switch's replacement) comes with
// its texts.
void GameScreenLogic::_journalState(Json &line) {
    Json now = _journalSummary();
    if (game && !_journaledKeys.contains(game->current().identityKey())) {
        _journaledKeys.insert(game->current().identityKey());
        line["questionData"] = questionEntry(game->current());
    }
    _journaledSummary = now;
    line["state"] = std::move(now);
}

void GameScreenLogic::_journalIntent(HostIntent intent, Refusal refusal) {
    if (!_journal.active()) return;
    Json line{{"type", "intent"}, {"intent", toUtf8(hostIntentName(intent))}};
    line["outcome"] = refusal == Refusal::None ? "done" : "refused";
    if (refusal != Refusal::None) line["reason"] = toUtf8(refusalName(refusal));
    _journalState(line);
    line["secondsLeft"] = _secondsLeft;
    _journal.record(std::move(line), refusal == Refusal::None && GameJournal::flushesAfter(intent));
}

void GameScreenLogic::_journalStateChange() {
    if (!_journal.active()) return;
    if (_journalSummary() == _journaledSummary) return;
    Json line{{"type", "state"}};
    _journalState(line);
    line["secondsLeft"] = _secondsLeft;
    _journal.record(std::move(line), true);
}

} // namespace bk
