#pragma once
// The picture of the show: everything the host view and the output views show of a game, as one
// value. The host writes it to the snapshot file (encode) and every output window reads it back
// (decode). The encoding is a contract with output windows of every version: the keys, their
// order and their value types stay as they are; new keys may be added at the end, and readers
// ignore keys they do not know. Decoding is lenient: a missing or malformed value takes its
// default, nothing ever fails.

#include "core/lenient_json.h"
#include "core/show_enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace bk {

struct ShowState {
    Q_GADGET
    Q_PROPERTY(qint64 seed MEMBER seed)
    Q_PROPERTY(qint64 round MEMBER round)
    Q_PROPERTY(QString uiScreen MEMBER uiScreen)
    Q_PROPERTY(qint64 payout MEMBER payout)
    Q_PROPERTY(QString finalMessage MEMBER finalMessage)
    Q_PROPERTY(bk::AnimPhases::Value animPhase MEMBER animPhase)
    Q_PROPERTY(qint64 animTick MEMBER animTick)
    Q_PROPERTY(qint64 level MEMBER level)
    Q_PROPERTY(QString prompt MEMBER prompt)
    Q_PROPERTY(QStringList options MEMBER options)
    Q_PROPERTY(qint64 correctIndex MEMBER correctIndex)
    Q_PROPERTY(qint64 selectedIndex READ selectedOrNone) // -1: none
    Q_PROPERTY(bool wrongRevealed MEMBER wrongRevealed)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)
    Q_PROPERTY(bool showReference MEMBER showReference)
    Q_PROPERTY(bool gameEnded MEMBER gameEnded)
    Q_PROPERTY(QString endReason MEMBER endReason)
    Q_PROPERTY(bool timerEnabled MEMBER timerEnabled)
    Q_PROPERTY(qint64 secondsLeft MEMBER secondsLeft)
    Q_PROPERTY(qint64 secondsPerQuestion MEMBER secondsPerQuestion)
    Q_PROPERTY(bool lifeline5050Available MEMBER lifeline5050Available)
    Q_PROPERTY(bool lifelinePhoneAvailable MEMBER lifelinePhoneAvailable)
    Q_PROPERTY(bool lifelineAudienceAvailable MEMBER lifelineAudienceAvailable)
    Q_PROPERTY(bool lifelineSwitchAvailable MEMBER lifelineSwitchAvailable)
    Q_PROPERTY(QStringList prizeLevels MEMBER prizeLevels)
    Q_PROPERTY(qint64 playableLevels MEMBER playableLevels)
    Q_PROPERTY(QString bibleRef MEMBER bibleRef)
    Q_PROPERTY(QString kjvVerseText MEMBER kjvVerseText)
    Q_PROPERTY(QString explanation MEMBER explanation)
    Q_PROPERTY(QString mode MEMBER mode)

public:
    int64_t ts = 0; // when it was written (ms since the epoch); set by the writer
    int64_t seed = 0;
    int64_t round = 0;
    QString uiScreen = QStringLiteral("game"); // "game", "success", "failed" (lower-cased)
    int64_t payout = 0;
    QString finalMessage;
    AnimPhase animPhase = AnimPhase::Idle;
    int64_t animTick = 0;
    int64_t level = 1;
    QString prompt;
    QStringList options = QStringList(4, QString());
    int64_t correctIndex = 0;
    std::optional<int64_t> selectedIndex;
    RevealState revealState = RevealState::Idle;
    bool wrongRevealed = false;
    bool isCorrect = false;
    bool showReference = false;
    bool gameEnded = false;
    QString endReason;
    bool timerEnabled = false;
    int64_t secondsLeft = 0;
    int64_t secondsPerQuestion = 0;
    bool lifeline5050Available = false;
    bool lifelinePhoneAvailable = false;
    bool lifelineAudienceAvailable = false;
    bool lifelineSwitchAvailable = false;
    QList<int64_t> disabledOptions; // a set of 0..3, in first-seen order
    QStringList prizeLevels;
    QList<int64_t> guaranteedLevels; // a set of values above 0, in first-seen order
    int64_t playableLevels = 15;
    QString bibleRef;
    QString kjvVerseText;
    QString explanation;
    QString mode = QStringLiteral("auto");

    // The snapshot payload: the 34 keys in their fixed order.
    Json encode() const;
    static ShowState decode(const Json &payload);

    qint64 selectedOrNone() const { return selectedIndex.value_or(-1); }
    bool showsEndCard() const {
        return uiScreen == QLatin1String("success") || uiScreen == QLatin1String("failed");
    }
    // An option the 50:50 took away.
    bool isRemoved(int index) const { return disabledOptions.contains(index); }

    bool operator==(const ShowState &) const = default;
};

// The parts of the show that views redraw on their own, and which of them differ between two
// states. Every value of the picture belongs to exactly one part; the time stamp to none.
struct ShowChanges {
    bool game = false;      // seed, round, result screen, payout, end, mode
    bool question = false;  // level, prompt, options, reference texts
    bool answers = false;   // selection, reveal, correct option, removed options
    bool timer = false;     // countdown on or off, seconds left, seconds per question
    bool ladder = false;    // prize levels, guaranteed levels, playable levels
    bool lifelines = false; // which lifelines are left
    bool animation = false; // the last cue and its counter
    bool any() const { return game || question || answers || timer || ladder || lifelines || animation; }
    bool operator==(const ShowChanges &) const = default;
};
ShowChanges showChanges(const ShowState &before, const ShowState &after);

// A missing value counts as ""; any other value as its text; an empty text gives the fallback.
QString asStr(const Json *value, const QString &fallback);
// An integer unchanged; anything else parsed from its text as a decimal integer, else fallback.
int64_t asInt(const Json *value, int64_t fallback);
RevealState revealFromString(const QString &text);

} // namespace bk
