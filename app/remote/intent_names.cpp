#include "remote/intent_names.h"

#include <QStringList>

#include <array>
#include <utility>

namespace bk {

namespace {
const char *stepName(RemoteStep step) {
    switch (step) {
    case RemoteStep::Continue:
        return "continue";
    case RemoteStep::StartQuiz:
        return "start-quiz";
    }
    return "";
}

constexpr std::array kSteps{RemoteStep::Continue, RemoteStep::StartQuiz};
} // namespace

QString nameOfIntent(HostIntent intent) {
    return hostIntentName(intent);
}

QString nameOfStep(RemoteStep step) {
    return QString::fromLatin1(stepName(step));
}

QString nameOfAction(const RemoteAction &action) {
    if (const auto *intent = std::get_if<HostIntent>(&action)) return nameOfIntent(*intent);
    return nameOfStep(std::get<RemoteStep>(action));
}

std::optional<RemoteAction> actionFromName(QStringView name) {
    if (const std::optional<HostIntent> intent = hostIntentFromName(name)) return RemoteAction(*intent);
    for (RemoteStep step : kSteps)
        if (name == QLatin1String(stepName(step))) return RemoteAction(step);
    return std::nullopt;
}

QStringList allActionNames() {
    QStringList names;
    for (int i = 0; i < kHostIntentCount; ++i)
        names << nameOfIntent(HostIntent(i));
    for (RemoteStep step : kSteps)
        names << nameOfStep(step);
    return names;
}

} // namespace bk
