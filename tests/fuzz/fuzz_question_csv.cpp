// The CSV import on arbitrary bytes, with the King James text for the references: it never
// crashes or hangs, every question it accepts is playable, and the set it would write, exported
// to CSV, imports back to the same questions.
#include "content/csv_reader.h"
#include "content/question_import.h"
#include "content/question_set_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::shared_ptr<const bk::KjvText> kjv =
        bk::KjvText::shared(bk::FolderAssetSource(BK_SOURCE_ASSETS "/.."));
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)bk::readCsv(bytes);
    const bk::ImportResult result = bk::importQuestions(bytes, bk::ImportFormat::Csv, {}, *kjv);
    for (const bk::Question &q : result.imported) {
        if (q.options.size() != 4 || q.correctIndex < 0 || q.correctIndex > 3 || q.prompt.isEmpty() ||
            q.kjvVerseText.isEmpty() || q.level < 1 || q.level > 15 || !bk::parseVerseRef(q.bibleRef))
            std::abort();
    }
    if (!result.imported.isEmpty()) {
        const bk::ImportResult again =
            bk::importQuestions(bk::questionsToCsv(result.imported), bk::ImportFormat::Csv, {}, *kjv);
        if (again.imported != result.imported || !again.rejected.isEmpty()) std::abort();
    }
    (void)result.report(QStringLiteral("fuzz"));
    return 0;
}
