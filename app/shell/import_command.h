#pragma once
// The command-line import: "bible_kelvora --bk-import-questions <file> --bk-set-name <name>"
// reads the file into the named set (created, or added to) without opening a window, prints
// the report, and gives the exit status: 0 every row imported, 1 some rows rejected (the rest
// imported), 2 nothing imported.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace bk {

struct QuestionImportArgs {
    QString file;
    QString setName; // the file's name without its extension when not given
};

// True when `arguments` ask for an import (checked on the raw command line before any
// application object exists, so that no display is needed).
bool asksForQuestionImport(int argc, char **argv);
// The import's arguments ("--name value" or "--name=value"); none when no file is named.
std::optional<QuestionImportArgs> parseQuestionImport(const QStringList &arguments);

// Runs the import into the program's question sets (a QCoreApplication must exist).
int runQuestionImport(const QStringList &arguments, std::FILE *out, std::FILE *err);

} // namespace bk
