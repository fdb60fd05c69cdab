/*
 * Holds one context per process; references handed out earlier see later replacements.
 */
#include "core/window_context.h"

namespace bk {

namespace {
WindowContext g_context;
}

const WindowContext &windowContext() {
    return g_context;
}
void setWindowContext(WindowContext context) {
    g_context = context;
}

} // namespace bk
