#include "game/game_screen_data.h"

#include "content/question_filter.h"
#include "content/question_sources.h"
#include "game/prize_money.h"
#include "game/question_draw.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace bk {

QString tooFewQuestionsMessage(int64_t needed, qsizetype found) {
    return QStringLiteral("Need at least %1 questions. Found %2.").arg(needed).arg(found);
}

GameScreenData::GameScreenData(std::shared_ptr<KeyValueStore> preferences,
                               std::shared_ptr<const AssetSource> assets, int64_t sessionSeed)
    : _store(std::move(preferences)), _assets(std::move(assets)), _sessionSeed(sessionSeed) {}

void GameScreenData::_applyLoadedSettings(AppSettings settings, PrizeLadder ladder) {
    _settings = std::move(settings);
    _ladder = std::move(ladder);
    _settingsLoaded = true;
    _prizeLevelLabels = prizeLevelLabels(_ladder, _settings.currency);
    _guaranteedLevels = guaranteedLevels(_ladder);
}

QCoro::Task<> GameScreenData::_loadSettingsOnly() {
    AppSettings settings = co_await _store.loadSettings();
    PrizeLadder ladder = co_await _store.loadPrizeLadder();
    _applyLoadedSettings(std::move(settings), std::move(ladder));
}

QCoro::Task<> GameScreenData::_loadSettingsAndData() {
    co_await _loadSettingsOnly();
    const QList<Question> all = co_await loadChosenQuestions(_assets, _store.loadQuestionSetChoiceNow(),
                                                             QuestionSetStore(_questionSetsFolder));
    QList<Question> filtered = filterQuestionsBySettings(all, _settings);
    // Character code order, no locale rules: QString's operator< compares UTF-16 code units.
    std::stable_sort(filtered.begin(), filtered.end(),
                     [](const Question &a, const Question &b) { return a.prompt < b.prompt; });
    _filteredQuestions = std::move(filtered);
    _questionPool = _filteredQuestions;
    if (_questionPool.size() < _playableLevels())
        throw std::runtime_error(
            tooFewQuestionsMessage(_playableLevels(), _questionPool.size()).toStdString());
}

QList<Question> GameScreenData::_pickN(const QList<Question> &pool, int64_t n, int64_t seed) {
    return pickN(pool, n, seed);
}

int64_t GameScreenData::_drawSeedOf(int64_t round) const {
    return drawSeedFor(_sessionSeed, round);
}

Question GameScreenData::_takeSwitchQuestion(std::mt19937_64 &rng) {
    const int64_t position = game->current().level;
    std::optional<int64_t> wanted;
    if (_drawnByLevel) wanted = gradedLevelFor(position, game->questions().size());
    return takeReplacement(_switchPool, wanted, rng).withLevel(position);
}

void GameScreenData::_drawNewGame() {
    const int64_t n = _playableLevels();
    _round += 1;
    _drawnByLevel = _settings.gradedDraw;
    const int64_t seed = _drawSeedOf(_round);
    const QList<Question> drawn =
        _drawnByLevel ? pickGraded(_questionPool, n, seed) : _pickN(_questionPool, n, seed);

    QSet<QString> drawnKeys;
    for (const Question &q : drawn)
        drawnKeys.insert(q.identityKey());
    _switchPool.clear();
    for (const Question &q : _filteredQuestions)
        if (!drawnKeys.contains(q.identityKey())) _switchPool.append(q);

    QList<Question> numbered;
    numbered.reserve(drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i)
        numbered.append(drawn[i].withLevel(i + 1));
    game = std::make_unique<GameRecord>(std::move(numbered));
}

int64_t GameScreenData::_playableLevels() const {
    return std::clamp<int64_t>(_settings.questionsPerGame, 1, 15);
}

int64_t GameScreenData::_secondsPerQuestion() const {
    return _settings.secondsPerQuestion > 0 ? _settings.secondsPerQuestion : 30;
}

QString GameScreenData::_effectiveModeName() const {
    return questionModeName(_settings.mode);
}

int64_t GameScreenData::_currentWonAmount() const {
    if (!game) return 0;
    return wonAmountAtLevel(_ladder, game->current().level);
}

int64_t GameScreenData::_safeHavenAmountForFailedLevel(int64_t level) const {
    return safeHavenAmountBelow(_ladder, _guaranteedLevels, level);
}

QString GameScreenData::_formatNumber(int64_t amount) {
    return formatNumber(amount);
}

QString GameScreenData::_formatMoney(int64_t amount) const {
    return formatMoney(amount, _settings.currency);
}

} // namespace bk
