#pragma once
// The game snapshot as the output views read it, decoded leniently: every key that is missing
// or malformed takes its default, nothing ever fails.

#include "game/game_controller.h"
#include "settings_model/lenient_json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bk {

struct GameSnapshot {
    QString uiScreen = QStringLiteral("game"); // "game", "success", "failed" (lower-cased)
    int64_t payout = 0;
    QString finalMessage;
    QString animPhase = QStringLiteral("idle");
    int64_t animTick = 0;
    int64_t level = 1;
    QString prompt;
    QStringList options = QStringList(4, QString());
    int64_t correctIndex = 0;
    std::optional<int64_t> selectedIndex;
    RevealState revealState = RevealState::Idle;
    bool isCorrect = false;
    bool showReference = false;
    bool timerEnabled = false;
    int64_t secondsLeft = 0;
    bool lifeline5050Available = false;
    bool lifelinePhoneAvailable = false;
    bool lifelineAudienceAvailable = false;
    bool lifelineSwitchAvailable = false;
    QList<int64_t> disabledOptions;  // a set of 0..3, in first-seen order
    QStringList prizeLevels;
    QList<int64_t> guaranteedLevels; // a set of values above 0, in first-seen order
    int64_t playableLevels = 15;
    QString bibleRef;
    QString kjvVerseText;
    QString explanation;

    static GameSnapshot decode(const Json &payload);
    bool operator==(const GameSnapshot &) const = default;
};

// A missing value counts as ""; any other value as its text; an empty text gives the fallback.
QString _asStr(const Json *value, const QString &fallback);
// An integer unchanged; anything else parsed from its text as a decimal integer, else fallback.
int64_t _asInt(const Json *value, int64_t fallback);
RevealState _revealFromString(const QString &text);

} // namespace bk
