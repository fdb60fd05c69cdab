// Launch arguments on arbitrary text: the input is split into arguments at NUL bytes.
#include "core/launch_args.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const auto &part : bytes.split('\0'))
        arguments << QString::fromUtf8(part);
    const auto mode = bk::parseOutputMode(arguments);
    const auto seed = bk::parseSeed(arguments);
    (void)bk::ndiSourceName(mode);
    const auto session = bk::sessionSeedForMode(mode, seed, 1'700'000'000'000);
    (void)session;
    return 0;
}
