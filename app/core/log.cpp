/*
 * Defines the program's logging categories and tells them from foreign ones by the prefix of their
 * name.
 */
#include "core/log.h"

#include <cstring>

namespace bk {

Q_LOGGING_CATEGORY(logGame, "bk.game")
Q_LOGGING_CATEGORY(logAudio, "bk.audio")
Q_LOGGING_CATEGORY(logNdi, "bk.ndi")
Q_LOGGING_CATEGORY(logOutputs, "bk.outputs")
Q_LOGGING_CATEGORY(logSettings, "bk.settings")
Q_LOGGING_CATEGORY(logInstructions, "bk.instructions")
Q_LOGGING_CATEGORY(logShell, "bk.shell")

bool isProgramCategory(const char *category) {
    // Null gives false, and so does "bk" without the dot.
    return category && std::strncmp(category, "bk.", 3) == 0;
}

} // namespace bk
