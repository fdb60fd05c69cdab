#pragma once
// Launch arguments and window modes: "--bk-output=<word>" and "--bk-seed=<n>".

#include "core/show_enums.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace bk {

QString outputModeWord(NdiOutputMode mode); // "full", ..., "lowerthird"
QString ndiSourceName(NdiOutputMode mode);  // "BibleKelvora-FULL", ...

NdiOutputMode parseOutputMode(const QStringList &arguments);
int64_t parseSeed(const QStringList &arguments); // -1 when absent or not a number
// Output windows keep the parsed seed; the host window keeps a seed above 0, else takes the
// wall clock in milliseconds masked to 31 bits (`nowMs`).
int64_t sessionSeedForMode(NdiOutputMode mode, int64_t parsedSeed, int64_t nowMs);
int64_t wallClockMs();

} // namespace bk
