/*
 * Translates between the host's actions and their names in both directions. The two switches hold
 * the names; the lookup and the full list walk the enum values and ask those switches, so a
 * renamed action changes everywhere at once.
 */
#include "remote/intent_names.h"

#include <QStringList>

#include <array>
#include <utility>

namespace bk {

namespace {
// The switch has no default, so the compiler names an intent added without a name.
const char *intentName(HostIntent intent) {
    switch (intent) {
    case HostIntent::SelectA:
        return "select-a";
    case HostIntent::SelectB:
        return "select-b";
    case HostIntent::SelectC:
        return "select-c";
    case HostIntent::SelectD:
        return "select-d";
    case HostIntent::Lock:
        return "lock";
    case HostIntent::Reveal:
        return "reveal";
    case HostIntent::Next:
        return "next";
    case HostIntent::End:
        return "end";
    case HostIntent::Restart:
        return "restart";
    case HostIntent::Mute:
        return "mute";
    case HostIntent::FiftyFifty:
        return "fifty-fifty";
    case HostIntent::Phone:
        return "phone";
    case HostIntent::Audience:
        return "audience";
    case HostIntent::Switch:
        return "switch";
    case HostIntent::Theme:
        return "theme";
    case HostIntent::AudienceComputer:
        return "audience-computer";
    case HostIntent::AudienceHuman:
        return "audience-human";
    case HostIntent::TimerStart:
        return "timer-start";
    case HostIntent::TimerStop:
        return "timer-stop";
    case HostIntent::TimerClose:
        return "timer-close";
    case HostIntent::PollClose:
        return "poll-close";
    case HostIntent::Retry:
        return "retry";
    case HostIntent::Exit:
        return "exit";
    case HostIntent::PlayLast:
        return "play-last";
    }
    // Reached only by a value outside the enumerators; callers still get a valid string to
    // convert.
    return "";
}

const char *stepName(RemoteStep step) {
    switch (step) {
    case RemoteStep::Continue:
        return "continue";
    case RemoteStep::StartQuiz:
        return "start-quiz";
    }
    return "";
}

// Kept by hand: a new step must be added here as well as in stepName. Otherwise nameOfStep names
// it, but actionFromName and allActionNames pass over it, and no switch warning tells.
constexpr std::array kSteps{RemoteStep::Continue, RemoteStep::StartQuiz};
} // namespace

QString nameOfIntent(HostIntent intent) {
    return QString::fromLatin1(intentName(intent));
}

QString nameOfStep(RemoteStep step) {
    return QString::fromLatin1(stepName(step));
}

QString nameOfAction(const RemoteAction &action) {
    // get_if gives null when the variant holds the other type, so the std::get below finds a
    // RemoteStep.
    if (const auto *intent = std::get_if<HostIntent>(&action)) return nameOfIntent(*intent);
    return nameOfStep(std::get<RemoteStep>(action));
}

std::optional<RemoteAction> actionFromName(QStringView name) {
    // Relies on the intents being numbered from 0 without gaps and on kHostIntentCount matching
    // them. "start-quiz" matches none of them and is found among the steps; "Lock" matches
    // nothing, since case counts.
    for (int i = 0; i < kHostIntentCount; ++i) {
        const auto intent = HostIntent(i);
        if (name == QLatin1String(intentName(intent))) return RemoteAction(intent);
    }
    for (RemoteStep step : kSteps)
        if (name == QLatin1String(stepName(step))) return RemoteAction(step);
    return std::nullopt;
}

// Walks the same two ranges as actionFromName, so an action missing from one is missing from both.
QStringList allActionNames() {
    QStringList names;
    for (int i = 0; i < kHostIntentCount; ++i)
        names << nameOfIntent(HostIntent(i));
    for (RemoteStep step : kSteps)
        names << nameOfStep(step);
    return names;
}

} // namespace bk
