#pragma once
// What the screens need to know of the window they are in: which window it is, its session seed
// and its one audio controller. The shell sets it when it makes the window's root object; the
// screens read it here instead of reaching up for the shell.

#include "core/show_enums.h"

#include <cstdint>

namespace bk {

class AudioController;

struct WindowContext {
    NdiOutputMode mode = NdiOutputMode::Full;
    int64_t sessionSeed = 1;
    AudioController *audio = nullptr; // none: the window is silent
};

// The current window's context; a host window with seed 1 and no sound when none is set.
const WindowContext &windowContext();
void setWindowContext(WindowContext context);

} // namespace bk
