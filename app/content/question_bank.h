#pragma once
// Reads the question asset "assets/questions_kjv.json" into Question records, leniently:
// malformed entries are skipped, only a file that is not a JSON list fails.

#include "content/asset_source.h"
#include "content/question.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QList>

#include <memory>

namespace bk {

class QuestionBank {
public:
    static inline const QString kAssetKey = QStringLiteral("assets/questions_kjv.json");
    static inline const char *kNotAListMessage = "Questions JSON must be a List of objects.";

    // Loads and decodes the asset afresh on every call. Fails with the source's load error,
    // the JSON decoder's error, or kNotAListMessage.
    static QCoro::Task<QList<Question>> loadAll(std::shared_ptr<const AssetSource> source);
    // The decoding step alone.
    static QList<Question> parse(QByteArrayView bytes);
};

} // namespace bk
