/*
 * Reads a window's output mode and session seed from the command line, and maps modes to their
 * words and source names. Missing or unknown values fall back instead of failing: the mode to
 * full, the seed to -1. For the full window, sessionSeedForMode() then replaces a seed that is not
 * positive with one taken from the clock.
 */
#include "core/launch_args.h"

#include "core/lenient_json.h"

#include <chrono>

namespace bk {

namespace {
struct ModeInfo {
    const char *word;
    const char *source;
};
// Indexed by the numeric value of NdiOutputMode, so the rows must stay in the order of the enum.
const ModeInfo kModes[] = {
    {"full", "BibleKelvora-FULL"},         {"contestant", "BibleKelvora-CONTESTANT"},
    {"question", "BibleKelvora-QUESTION"}, {"answers", "BibleKelvora-ANSWERS"},
    {"timer", "BibleKelvora-TIMER"},       {"lowerthird", "BibleKelvora-LOWERTHIRD"},
};

// The text after the last "=" of the first argument that starts with `prefix` (any case).
std::optional<QString> argumentValue(const QStringList &arguments, QLatin1String prefix) {
    // The first match wins even when its value is empty; later repeats are ignored.
    for (const QString &arg : arguments)
        if (arg.toLower().startsWith(prefix)) return arg.section(u'=', -1);
    return std::nullopt;
}
} // namespace

QString outputModeWord(NdiOutputMode mode) {
    return QString::fromLatin1(kModes[int(mode)].word);
}
QString ndiSourceName(NdiOutputMode mode) {
    return QString::fromLatin1(kModes[int(mode)].source);
}

NdiOutputMode parseOutputMode(const QStringList &arguments) {
    const QString word = argumentValue(arguments, QLatin1String("--bk-output="))
                             .value_or(QStringLiteral("full"))
                             .trimmed()
                             .toLower();
    // Starts at 1 because row 0 is also the fallback below.
    for (int i = 1; i < 6; ++i)
        if (word == QLatin1String(kModes[i].word)) return NdiOutputMode(i);
    return NdiOutputMode::Full;
}

int64_t parseSeed(const QStringList &arguments) {
    const QString text = argumentValue(arguments, QLatin1String("--bk-seed=")).value_or(QString()).trimmed();
    return parseInteger(text).value_or(-1);
}

int64_t sessionSeedForMode(NdiOutputMode mode, int64_t parsedSeed, int64_t nowMs) {
    // Other windows get the parsed seed as it is, -1 included.
    if (mode != NdiOutputMode::Full) return parsedSeed;
    if (parsedSeed > 0) return parsedSeed;
    // Keeps the low 31 bits, so the seed lies between 0 and 2147483647.
    return nowMs & 0x7FFFFFFF;
}

int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1000;
}

} // namespace bk
