// The question asset reader on arbitrary bytes: it either returns questions that satisfy the
// record's own rules or throws; it never crashes, hangs or reads out of bounds.
#include "content/question_bank.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    try {
        const auto questions = bk::QuestionBank::parse(
            QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
        for (const auto &q : questions) {
            // Every accepted record has four options and a correct index among them.
            if (q.options.size() != 4 || q.correctIndex < 0 || q.correctIndex > 3) std::abort();
        }
    } catch (const std::exception &) {
    }
    return 0;
}
