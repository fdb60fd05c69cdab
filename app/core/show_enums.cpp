/*
 * Translates the show's enums to and from names and numbers. Reveal states and cues have their
 * names written out here, while refusals and intents take theirs from Qt's enum metadata through
 * hyphenatedKey. The lookups by name compare against what the naming functions return, so both
 * directions stay in step. Input that fits nothing gives a default or none.
 */
#include "core/show_enums.h"

#include <QMetaEnum>

namespace bk {

QString revealStateName(RevealState state) {
    switch (state) {
    case RevealState::Idle:
        return QStringLiteral("idle");
    case RevealState::Locked:
        return QStringLiteral("locked");
    case RevealState::Revealed:
        return QStringLiteral("revealed");
    }
    // Reached only by a number cast to the enum that matches no constant.
    return QStringLiteral("idle");
}

QString animPhaseName(AnimPhase phase) {
    switch (phase) {
    case AnimPhase::Idle:
        return QStringLiteral("idle");
    case AnimPhase::Lock:
        return QStringLiteral("lock");
    case AnimPhase::RevealCorrect:
        return QStringLiteral("reveal_correct");
    case AnimPhase::RevealWrong:
        return QStringLiteral("reveal_wrong");
    }
    return QStringLiteral("idle");
}

AnimPhase animPhaseFromName(const QString &name) {
    for (AnimPhase phase : {AnimPhase::Lock, AnimPhase::RevealCorrect, AnimPhase::RevealWrong})
        if (name == animPhaseName(phase)) return phase;
    return AnimPhase::Idle;
}

std::optional<HostIntent> selectIntentFor(int option) {
    if (option < 0 || option > 3) return std::nullopt;
    // Relies on SelectA to SelectD being consecutive and in order: option 2 gives SelectC.
    return HostIntent(int(HostIntent::SelectA) + option);
}

std::optional<int> optionOf(HostIntent intent) {
    const int n = int(intent) - int(HostIntent::SelectA);
    if (n < 0 || n > 3) return std::nullopt;
    return n;
}

std::optional<ScreenAnswer> screenAnswerOf(const QVariant &result) {
    bool isNumber = false;
    const int value = result.toInt(&isNumber);
    // toInt also converts text, so "3" gives Retry. The bounds need Computer to stay first and
    // ReplayLast last.
    if (!result.isValid() || !isNumber || value < int(ScreenAnswer::Computer) ||
        value > int(ScreenAnswer::ReplayLast))
        return std::nullopt;
    return ScreenAnswer(value);
}

namespace {
// An enum key as a lower-case, hyphenated name: "DialogOpen" -> "dialog-open".
QString hyphenatedKey(const char *key) {
    QString out;
    for (const char *c = key; *c; ++c) {
        // The first letter gets no hyphen, each later capital does: "SelectA" becomes "select-a".
        if (QChar::isUpper(uchar(*c)) && !out.isEmpty()) out += u'-';
        out += QChar(uchar(*c)).toLower();
    }
    return out;
}
} // namespace

QString refusalName(Refusal refusal) {
    const char *key = QMetaEnum::fromType<Refusal>().valueToKey(int(refusal));
    return hyphenatedKey(key ? key : "None");
}

// The name follows the constant's spelling, so renaming a constant changes it.
QString hostIntentName(HostIntent intent) {
    const char *key = QMetaEnum::fromType<HostIntent>().valueToKey(int(intent));
    return key ? hyphenatedKey(key) : QString();
}

std::optional<HostIntent> hostIntentFromName(QStringView name) {
    // Counts on the intents being numbered from 0 without gaps.
    for (int i = 0; i < kHostIntentCount; ++i)
        if (hostIntentName(HostIntent(i)) == name) return HostIntent(i);
    return std::nullopt;
}

} // namespace bk
