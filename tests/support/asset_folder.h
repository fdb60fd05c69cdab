/*
 * Serialises questions to JSON under a temporary directory and hands out an asset source rooted
 * there. The directory is removed with this object, so the object must outlive reads through the
 * source.
 */
#pragma once
// A temporary data folder holding a question asset made from a list of questions.

#include "content/asset_source.h"
#include "content/question.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <memory>

namespace bk::testing {

class AssetFolder {
public:
    // The body may use dir although it is declared last, because members are initialised before a
    // constructor's body runs.
    explicit AssetFolder(const QList<Question> &questions) { write(questions); }
    void write(const QList<Question> &questions) {
        nlohmann::json list = nlohmann::json::array();
        for (const Question &q : questions) {
            nlohmann::json options = nlohmann::json::array();
            for (const QString &o : q.options)
                options.push_back(o.toStdString());
            list.push_back({{"level", q.level},
                            {"difficulty", q.difficulty.toStdString()},
                            {"prompt", q.prompt.toStdString()},
                            {"options", options},
                            {"correctIndex", q.correctIndex},
                            {"bibleRef", q.bibleRef.toStdString()},
                            {"kjvVerseText", q.kjvVerseText.toStdString()},
                            {"explanation", q.explanation.toStdString()}});
        }
        writeRaw(QByteArray::fromStdString(list.dump()));
    }
    void writeRaw(const QByteArray &bytes) {
        // QFile does not create folders, and mkpath also succeeds when the folder exists, so
        // writing again works.
        QDir(dir.path()).mkpath(QStringLiteral("assets"));
        QFile f(dir.filePath(QStringLiteral("assets/questions_kjv.json")));
        // Truncating keeps a shorter second list from leaving the tail of the first behind.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    std::shared_ptr<const AssetSource> source() const {
        return std::make_shared<FolderAssetSource>(dir.path());
    }

    QTemporaryDir dir;
};

} // namespace bk::testing
