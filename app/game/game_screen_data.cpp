/*
 * Turns stored settings and question sources into a playable game. A load fills the settings, the
 * ladder, the labels derived from them and the sorted question scope; a draw then picks a numbered
 * set of questions from that scope. The draw reads what the load left in the fields, so a load has
 * to finish first. Questions left undrawn become the stock for the switch lifeline.
 */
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
    : preferenceStore(std::move(preferences)), assetSource(std::move(assets)), sessionSeedValue(sessionSeed) {
}

void GameScreenData::_applyLoadedSettings(AppSettings settings, PrizeLadder ladder) {
    settingsInForce = std::move(settings);
    ladderInForce = std::move(ladder);
    haveSettings = true;
    // Derived from the two fields assigned above, so those assignments have to come first.
    prizeLabels = prizeLevelLabels(ladderInForce, settingsInForce.currency);
    safeHavenLevels = guaranteedLevels(ladderInForce);
}

QCoro::Task<> GameScreenData::loadSettingsOnly() {
    // Both values are awaited into locals before a field changes, so a failing ladder load cannot
    // leave new settings beside the old ladder.
    AppSettings settings = co_await preferenceStore.loadSettings();
    PrizeLadder ladder = co_await preferenceStore.loadPrizeLadder();
    _applyLoadedSettings(std::move(settings), std::move(ladder));
}

QCoro::Task<> GameScreenData::loadSettingsAndData() {
    co_await loadSettingsOnly();
    const QList<Question> all = co_await loadChosenQuestions(
        assetSource, preferenceStore.loadQuestionSetChoiceNow(), QuestionSetStore(questionSetsFolder));
    // Filtering reads the settings just loaded. The stable sort then makes the pool's order follow
    // the prompts, with equal prompts keeping their loaded order.
    QList<Question> filtered = filterQuestionsBySettings(all, settingsInForce);
    // Character code order, no locale rules: QString's operator< compares UTF-16 code units.
    std::stable_sort(filtered.begin(), filtered.end(),
                     [](const Question &a, const Question &b) { return a.prompt < b.prompt; });
    scopeQuestions = std::move(filtered);
    drawPool = scopeQuestions;
    // An exact fit passes: with 15 levels in play, 15 questions are enough and 14 throw.
    if (drawPool.size() < levelsInPlay())
        throw std::runtime_error(tooFewQuestionsMessage(levelsInPlay(), drawPool.size()).toStdString());
}

QList<Question> GameScreenData::pickQuestions(const QList<Question> &pool, int64_t n, int64_t seed) {
    return pickN(pool, n, seed);
}

int64_t GameScreenData::drawSeedOf(int64_t round) const {
    return drawSeedFor(sessionSeedValue, round);
}

Question GameScreenData::takeSwitchQuestion(std::mt19937_64 &rng) {
    const int64_t position = game->current().level;
    std::optional<int64_t> wanted;
    // Uses the running game's own draw mode and size, because loadSettingsOnly() can change the
    // settings in mid-game. Without a graded draw, no level is asked for.
    if (drawnByLevel) wanted = gradedLevelFor(position, game->questions().size());
    return takeReplacement(switchPool, wanted, rng).withLevel(position);
}

void GameScreenData::drawNewGame() {
    const int64_t n = levelsInPlay();
    // Raised before the seed is derived, so the first game uses round 1.
    roundNumber += 1;
    drawnByLevel = settingsInForce.gradedDraw;
    const int64_t seed = drawSeedOf(roundNumber);
    const QList<Question> drawn =
        drawnByLevel ? pickGraded(drawPool, n, seed) : pickQuestions(drawPool, n, seed);

    // Matching by key also keeps other copies of a drawn question out of the switch pool, which
    // ends up empty when the draw covers the whole scope.
    QSet<QString> drawnKeys;
    for (const Question &q : drawn)
        drawnKeys.insert(q.identityKey());
    switchPool.clear();
    for (const Question &q : scopeQuestions)
        if (!drawnKeys.contains(q.identityKey())) switchPool.append(q);

    QList<Question> numbered;
    numbered.reserve(drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i)
        numbered.append(drawn[i].withLevel(i + 1));
    game = std::make_unique<GameRecord>(std::move(numbered));
}

int64_t GameScreenData::levelsInPlay() const {
    // A setting of 0 gives 1 level, and 20 gives 15.
    return std::clamp<int64_t>(settingsInForce.questionsPerGame, 1, 15);
}

int64_t GameScreenData::questionSeconds() const {
    // Zero or a negative setting falls back to 30 seconds.
    return settingsInForce.secondsPerQuestion > 0 ? settingsInForce.secondsPerQuestion : 30;
}

QString GameScreenData::effectiveModeName() const {
    return questionModeName(settingsInForce.mode);
}

int64_t GameScreenData::currentWonAmount() const {
    if (!game) return 0;
    return wonAmountAtLevel(ladderInForce, game->current().level);
}

int64_t GameScreenData::safeHavenAmountForFailedLevel(int64_t level) const {
    return safeHavenAmountBelow(ladderInForce, safeHavenLevels, level);
}

QString GameScreenData::numberText(int64_t amount) {
    return formatNumber(amount);
}

QString GameScreenData::moneyText(int64_t amount) const {
    return formatMoney(amount, settingsInForce.currency);
}

} // namespace bk
