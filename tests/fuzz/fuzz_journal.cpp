// The journal reader on arbitrary bytes: it never fails, and what it reads as a journal reads the
// same again once written back line by line.
#include "journal/journal_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const bk::JournalContents read =
        bk::readJournal(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (read.status != bk::JournalContents::Status::Ok) return 0;
    std::string again = read.start.dump() + '\n';
    for (const bk::Json &line : read.entries)
        again += line.dump() + '\n';
    if (read.end) again += read.end->dump() + '\n';
    const bk::JournalContents reread = bk::readJournal(QByteArray::fromStdString(again));
    if (reread.status != bk::JournalContents::Status::Ok || reread.start != read.start ||
        reread.entries != read.entries || reread.end != read.end || reread.cutLastLine)
        std::abort();
    return 0;
}
