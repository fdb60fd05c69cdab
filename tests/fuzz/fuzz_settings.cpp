// The stored settings and ladder decoders on arbitrary text. What they accept must survive a
// save and a reload unchanged, so the host never sees the settings shift between runs.
#include "settings_model/app_settings.h"
#include "settings_model/prize_ladder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const auto settings = bk::AppSettings::fromJson(text);
        if (!(bk::AppSettings::fromJson(settings.toJson()) == settings)) std::abort();
    } catch (const bk::SettingsReadError &) {
    }
    try {
        const auto ladder = bk::PrizeLadder::fromJson(text);
        if (!(bk::PrizeLadder::fromJson(ladder.toJson()) == ladder)) std::abort();
    } catch (const bk::SettingsReadError &) {
    }
    return 0;
}
