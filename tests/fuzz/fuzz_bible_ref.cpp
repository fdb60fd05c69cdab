// Bible references as typed into questions and settings, on arbitrary text.
#include "content/bible_ref.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString name = bk::normalizeBookName(text);
    // On the names a host types (ASCII), normalising is idempotent: a normalised name
    // normalises to itself, so stored book choices keep matching.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii && bk::normalizeBookName(name) != name) std::abort();
    (void)bk::parseBibleRef(text);
    return 0;
}
