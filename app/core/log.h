#pragma once
// The program's logging categories. Each area logs under its own name, so a host or a developer
// can turn one on or off with QT_LOGGING_RULES (for example "bk.audio.debug=true").

#include <QLoggingCategory>

namespace bk {

Q_DECLARE_LOGGING_CATEGORY(logGame)         // "bk.game"
Q_DECLARE_LOGGING_CATEGORY(logAudio)        // "bk.audio"
Q_DECLARE_LOGGING_CATEGORY(logNdi)          // "bk.ndi"
Q_DECLARE_LOGGING_CATEGORY(logOutputs)      // "bk.outputs"
Q_DECLARE_LOGGING_CATEGORY(logSettings)     // "bk.settings"
Q_DECLARE_LOGGING_CATEGORY(logInstructions) // "bk.instructions"
Q_DECLARE_LOGGING_CATEGORY(logShell)        // "bk.shell"

// True for a category of this program ("bk." and more).
bool isProgramCategory(const char *category);

} // namespace bk
