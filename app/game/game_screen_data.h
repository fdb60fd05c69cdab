#pragma once
// The data half of the game screen's state: settings and ladder in force, the questions of
// the Bible scope, the draw of each game, and the prize amounts. The game screen's logic
// object owns one of these; it has no timers, sounds or views.

#include "content/asset_source.h"
#include "content/question.h"
#include "content/question_set_store.h"
#include "game/game_record.h"
#include "settings_model/settings_store.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <random>

namespace bk {

class GameScreenData {
public:
    GameScreenData(std::shared_ptr<KeyValueStore> preferences, std::shared_ptr<const AssetSource> assets,
                   int64_t sessionSeed);

    // Loads settings, ladder and the questions of the chosen sources; throws when the asset fails or when
    // fewer questions than playable levels are in scope ("Need at least 15 questions. Found 3."). Fields set
    // before a failure keep their new values; `game` is never touched.
    QCoro::Task<> loadSettingsAndData();
    // Settings and ladder only; the running game keeps its questions.
    QCoro::Task<> loadSettingsOnly();
    // The data part of starting a new game: next round, draw, switch pool, new controller.
    void drawNewGame();

    static QList<Question> pickQuestions(const QList<Question> &pool, int64_t n, int64_t seed);
    // The switch lifeline's replacement for the current question, taken out of `switchPool`
    // (not empty) with `rng` and numbered with the current level: in a game drawn by level, a
    // question of the level that the current position asks for, or of the nearest level left.
    Question takeSwitchQuestion(std::mt19937_64 &rng);

    int64_t levelsInPlay() const;
    bool timerOn() const { return settingsInForce.timerEnabled; }
    int64_t questionSeconds() const;
    QString effectiveModeName() const;

    int64_t currentWonAmount() const;
    int64_t safeHavenAmountForFailedLevel(int64_t level) const;
    static QString numberText(int64_t amount);
    QString moneyText(int64_t amount) const;
    int64_t drawSeedOf(int64_t round) const;

    SettingsStore preferenceStore;
    std::shared_ptr<const AssetSource> assetSource;
    int64_t sessionSeedValue;
    QString questionSetsFolder = QuestionSetStore::defaultFolder(); // the host's own sets

    bool haveSettings = false;
    AppSettings settingsInForce;
    PrizeLadder ladderInForce;
    QList<Question> scopeQuestions;
    QList<Question> drawPool;
    QList<Question> switchPool;
    int64_t roundNumber = 0;
    bool drawnByLevel = false; // the running game was drawn with the graded draw
    QStringList prizeLabels = QStringList(16, QStringLiteral("0"));
    QList<int64_t> safeHavenLevels;
    std::unique_ptr<GameRecord> game;

private:
    void _applyLoadedSettings(AppSettings settings, PrizeLadder ladder);
};

// The too-few-questions message: "Need at least 15 questions. Found 3."
QString tooFewQuestionsMessage(int64_t needed, qsizetype found);

} // namespace bk
