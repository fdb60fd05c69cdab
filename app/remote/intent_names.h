#pragma once
// The names of the host's actions in the remote API's paths ("/api/v1/intent/fifty-fifty"):
// every host intent and the two steps from the welcome screen, each with exactly one name.

#include "core/show_enums.h"
#include "remote/show_door.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace bk {

using RemoteAction = std::variant<HostIntent, RemoteStep>;

QString nameOfIntent(HostIntent intent); // "select-a", "fifty-fifty", "audience-computer", ...
QString nameOfStep(RemoteStep step);     // "continue", "start-quiz"
QString nameOfAction(const RemoteAction &action);
// The action of an exact, lower-case name, or none.
std::optional<RemoteAction> actionFromName(QStringView name);
// Every name, in the order of the intents, then the steps.
QStringList allActionNames();

} // namespace bk
