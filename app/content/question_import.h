#pragma once
// Reading a host's file of questions (CSV with a header row, or JSON in the packaged bank's
// format) into the questions to add to a set, with the reason for every row left out. Nothing
// is written here: the caller shows the report and writes the set whole, or not at all.

#include "content/asset_source.h"
#include "content/kjv_text.h"
#include "content/question.h"
#include "content/question_set_store.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace bk {

// Larger files are refused before they are read.
inline constexpr qsizetype kMaxImportBytes = 50 * 1024 * 1024;

enum class ImportFormat { Csv, Json };

struct ImportRejection {
    int line; // CSV: the line where the row starts; JSON: the entry's position from 1
    QString reason;
};

struct ImportResult {
    ImportFormat format = ImportFormat::Csv;
    QString fatal;            // why nothing at all could be read; empty when the file was read
    QList<Question> imported; // the questions to add, in file order
    QList<ImportRejection> rejected;

    // 0 every row imported, 1 some rows rejected (the rest imported), 2 nothing imported.
    int exitCode() const;
    // The report a host reads: what was imported into `setName` and every rejected row.
    QString report(const QString &setName) const;
    // The rejected rows as a two-column CSV (line, reason), safe to open in a spreadsheet.
    QString rejectionsCsv() const;
};

// `existing` are the questions already in the set; a row with the identity of one of them, or
// of an earlier row, is rejected as a duplicate.
ImportResult importQuestions(QByteArrayView bytes, ImportFormat format, const QList<Question> &existing,
                             const KjvText &kjv);
// A file by its path: JSON when the name ends in ".json" or the text starts with "[", else CSV.
// Refuses files over kMaxImportBytes and reports unreadable files and a missing King James text
// as `fatal`.
ImportResult importQuestionFile(const QString &path, const QList<Question> &existing,
                                const AssetSource &assets);

// An import into a named set, read and checked but not yet written.
struct SetImport {
    QString setName;
    QList<Question> existing; // the set's questions before the import (none for a new set)
    ImportResult result;
};
// Reads the file against the set's present questions. A damaged set or a name that cannot be a
// set's is reported as `result.fatal`, so that nothing is written over it.
SetImport prepareSetImport(const QString &path, const QString &setName, const QuestionSetStore &store,
                           const AssetSource &assets);
// Writes the set whole: its questions, then the imported ones. Throws QuestionSetError.
void commitSetImport(const SetImport &import, const QuestionSetStore &store);

} // namespace bk
