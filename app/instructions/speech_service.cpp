/*
 * Picks a voice out of a list, builds the string to be spoken and converts a speech value to Qt's
 * scale. The functions keep no state between calls.
 */
#include "instructions/speech_service.h"

#include <algorithm>

namespace bk {

// The first match in list order wins, and the second group is tried only when the whole list fails
// the first: en-GB before en-NG still gives en-NG.
std::optional<VoicePick> pickVoice(const QList<VoiceInfo> &voices) {
    const auto first = [&voices](auto matches) -> std::optional<VoicePick> {
        for (const VoiceInfo &v : voices) {
            const QString name = v.name.toLower();
            const QString locale = v.locale.toLower();
            if (matches(name, locale)) return VoicePick{v.name, v.locale};
        }
        return std::nullopt;
    };
    if (auto v = first([](const QString &name, const QString &locale) {
            return locale.contains(u"ng") || name.contains(u"nigeria") || name.contains(u"african");
        }))
        return v;
    return first([](const QString &, const QString &locale) {
        return locale.contains(u"za") || locale.contains(u"gh") || locale.contains(u"gb");
    });
}

QString spokenText(const QString &title, const QString &text) {
    QString spoken = title + QStringLiteral(". ") + text;
    // Each replacement is one pass over the text as it stands after the previous one.
    spoken.replace(QStringLiteral(". "), QStringLiteral(". ... "));
    // These passes must follow the one for ". ": the "... " they insert ends in ". ", which that
    // pass would expand again.
    spoken.replace(QStringLiteral("! "), QStringLiteral("! ... "));
    spoken.replace(QStringLiteral("? "), QStringLiteral("? ... "));
    spoken.replace(QStringLiteral(", "), QStringLiteral(", ... "));
    return spoken;
}

double toQtSpeechScale(double value, double normal) {
    return std::clamp((value - normal) / normal, -1.0, 1.0);
}

} // namespace bk
