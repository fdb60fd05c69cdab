/*
 * Runs a question import from the command line and turns the outcome into an exit code.
 * asksForQuestionImport works on the raw argv, so it can be asked before any Qt object exists;
 * runQuestionImport then parses the options, prepares the import, prints its report and commits
 * it. Missing arguments, an import without a single question and a failed commit all return 2.
 */
#include "shell/import_command.h"

#include "content/question_import.h"

#include <QFileInfo>

#include <cstring>

namespace bk {

namespace {
const QLatin1String kFileOption("--bk-import-questions");
const QLatin1String kNameOption("--bk-set-name");

// Accepts "--bk-set-name Easter" and "--bk-set-name=Easter"; the first match wins. An option
// standing last without a value gives an empty string, while an absent one gives nullopt.
std::optional<QString> optionValue(const QStringList &arguments, QLatin1String option) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == option) return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (arg.startsWith(option + u'=')) return arg.mid(option.size() + 1);
    }
    return std::nullopt;
}

void print(std::FILE *to, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}
} // namespace

bool asksForQuestionImport(int argc, char **argv) {
    // The option's name is 21 characters long, so index 21 must be its end or the "=" before a
    // value; a longer option that merely starts the same does not match.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--bk-import-questions", 21) == 0 &&
            (argv[i][21] == '\0' || argv[i][21] == '='))
            return true;
    return false;
}

std::optional<QuestionImportArgs> parseQuestionImport(const QStringList &arguments) {
    const std::optional<QString> file = optionValue(arguments, kFileOption);
    if (!file || file->isEmpty()) return std::nullopt;
    QuestionImportArgs args{*file, optionValue(arguments, kNameOption).value_or(QString())};
    // Only the last suffix is dropped, so "easter.v2.csv" names the set "easter.v2".
    if (args.setName.isEmpty()) args.setName = QFileInfo(*file).completeBaseName();
    return args;
}

int runQuestionImport(const QStringList &arguments, std::FILE *out, std::FILE *err) {
    const std::optional<QuestionImportArgs> args = parseQuestionImport(arguments);
    if (!args) {
        print(err,
              QStringLiteral(
                  "usage: bible_kelvora --bk-import-questions <file.csv|file.json> --bk-set-name <name>\n"));
        return 2;
    }
    const QuestionSetStore store;
    const SetImport import = prepareSetImport(args->file, args->setName, store, *defaultAssetSource());
    // Printed before the check for an empty import, so the report appears even when nothing is
    // stored.
    print(out, import.result.report(args->setName));
    if (import.result.imported.isEmpty()) return 2;
    try {
        commitSetImport(import, store);
    } catch (const QuestionSetError &e) {
        print(err, QStringLiteral("Nothing was imported: %1\n").arg(QString::fromUtf8(e.what())));
        return 2;
    }
    // The total adds the questions found during preparation to the new ones: 40 existing and 12
    // imported give 52.
    print(out, QStringLiteral("The set \"%1\" now holds %2 questions (%3).\n")
                   .arg(args->setName)
                   .arg(import.existing.size() + import.result.imported.size())
                   .arg(QFileInfo(store.folder()).absoluteFilePath()));
    return import.result.exitCode();
}

} // namespace bk
