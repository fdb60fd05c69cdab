/*
 * Turns a host's CSV or JSON bytes into questions that can be added to a set, plus a reason for
 * each row left out. Both readers reduce a row to a QuestionRow, have checkQuestionRow judge it
 * and pass the outcome to one Collector, which also turns away duplicates. Trouble with the file
 * as a whole sets `fatal` and ends the reading before a single row is collected, while trouble
 * inside one row costs only that row. For a named set, prepareSetImport comes first and its return
 * value goes to commitSetImport.
 */
#include "content/question_import.h"

#include "content/csv_reader.h"
#include "content/question_rows.h"
#include "core/lenient_json.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>

namespace bk {

namespace {
// The columns of a CSV file, by their header names.
enum Column { kPrompt, kA, kB, kC, kD, kAnswer, kReference, kDifficulty, kExplanation, kVerse, kColumnCount };
// Indexed by Column, so the order must follow the enum. The names are lower case because header
// cells are lowered before they are compared.
const std::array<const char *, kColumnCount> kColumnNames = {
    "prompt", "a", "b", "c", "d", "answer", "reference", "difficulty", "explanation", "verse"};
// Works only while the enum keeps the optional columns (difficulty, explanation, verse) after
// kReference; a new required column has to go before them.
constexpr int kRequiredColumns = kReference + 1; // prompt to reference

// Collects accepted questions and rejections, keeping duplicates out by identity key.
class Collector {
public:
    // Seeds the keys of the set's present questions, so that a row repeating one of them is caught
    // by the same lookup as a row repeating an earlier row.
    Collector(ImportResult &result, const QList<Question> &existing) : _result(result) {
        for (const Question &q : existing)
            _seen.insert(q.identityKey(), 0);
    }

    void reject(int line, QString reason) { _result.rejected.append({line, std::move(reason)}); }

    void add(int line, const RowCheck &check) {
        if (!check.question) return reject(line, check.reasons());
        const QString key = check.question->identityKey();
        const auto it = _seen.constFind(key);
        if (it != _seen.cend())
            return reject(line, *it == 0 ? QStringLiteral("duplicate of a question already in the set")
                                         : QStringLiteral("duplicate of the question on %1 %2")
                                               .arg(unitWord(_result.format))
                                               .arg(*it));
        _seen.insert(key, line);
        _result.imported.append(*check.question);
    }

    static QString unitWord(ImportFormat format) {
        return format == ImportFormat::Csv ? QStringLiteral("line") : QStringLiteral("entry");
    }

private:
    // Held by reference: the result must outlive the collector, and its `format` must be set
    // before rows are added, because the duplicate message takes its unit word from it.
    ImportResult &_result;
    QHash<QString, int> _seen; // identity key -> line of the row that brought it (0: already in the set)
};

// Finds the columns by their header names, so they may stand in any order, and header names that
// are not in kColumnNames are ignored.
void importCsv(QByteArrayView bytes, Collector &collector, ImportResult &result, const KjvText &kjv) {
    CsvReader reader(bytes);
    const std::optional<CsvRecord> first = reader.next();
    if (!first) {
        result.fatal = QStringLiteral("The file is empty: it needs a header row and one row per question.");
        return;
    }
    const CsvRecord &header = *first;
    if (!header.error.isEmpty()) {
        result.fatal = QStringLiteral("The header row cannot be read: %1.").arg(header.error);
        return;
    }
    // Cell index of each known column, -1 when the header lacks it. A header starting
    // "answer,prompt" gives at[kAnswer] = 0 and at[kPrompt] = 1.
    std::array<int, kColumnCount> at;
    at.fill(-1);
    for (int i = 0; i < header.cells.size(); ++i) {
        const QString name = header.cells[i].trimmed().toLower();
        for (int c = 0; c < kColumnCount; ++c) {
            if (name != QLatin1String(kColumnNames[c])) continue;
            if (at[c] >= 0) {
                result.fatal = QStringLiteral("The header row names the column \"%1\" twice.").arg(name);
                return;
            }
            at[c] = i;
        }
    }
    // Collects all the missing names before giving up, so the host can complete the header in one
    // go.
    QStringList missing;
    for (int c = 0; c < kRequiredColumns; ++c)
        if (at[c] < 0) missing << QLatin1String(kColumnNames[c]);
    if (!missing.isEmpty()) {
        result.fatal =
            QStringLiteral("The header row has no column %1. The columns are prompt, a, b, c, d, answer "
                           "(A to D), reference, and optionally difficulty, explanation and verse.")
                .arg(u'"' + missing.join(QStringLiteral("\", \"")) + u'"');
        return;
    }
    const qsizetype width = header.cells.size();
    while (const std::optional<CsvRecord> next = reader.next()) {
        const CsvRecord &record = *next;
        if (!record.error.isEmpty()) {
            collector.reject(record.line, record.error);
            continue;
        }
        // Surplus cells usually mean an unquoted delimiter inside a text. With a comma and ten
        // header columns, an unquoted prompt "Who, then, spoke?" makes 12 cells; reading on would
        // shift every later cell into the wrong column.
        if (record.cells.size() > width) {
            collector.reject(record.line,
                             QStringLiteral("the row has %1 cells but the header has %2 (a cell that "
                                            "holds \"%3\" must be in double quotes)")
                                 .arg(record.cells.size())
                                 .arg(width)
                                 .arg(reader.delimiter()));
            continue;
        }
        // A short row is acceptable as long as only optional columns are cut off. With the ten
        // columns in their usual order, 7 cells pass, while 6 cells lack the reference. A required
        // cell that is present but blank gets through here and is judged by checkQuestionRow.
        QStringList absent;
        for (int c = 0; c < kRequiredColumns; ++c)
            if (at[c] >= record.cells.size()) absent << QLatin1String(kColumnNames[c]);
        if (!absent.isEmpty()) {
            collector.reject(record.line,
                             QStringLiteral("missing column %1 (the row has %2 cells, the header %3)")
                                 .arg(absent.join(QStringLiteral(", ")))
                                 .arg(record.cells.size())
                                 .arg(width));
            continue;
        }
        // Gives an empty string for an optional column that the header lacks or the row stops
        // short of, which the row checks treat like a cell left blank.
        const auto cell = [&](int c) {
            return at[c] >= 0 && at[c] < record.cells.size() ? csvCellText(record.cells[at[c]]) : QString();
        };
        QuestionRow row;
        row.prompt = cell(kPrompt);
        // Relies on kA to kD being consecutive in Column.
        for (int i = 0; i < 4; ++i)
            row.options[i] = cell(kA + i);
        row.answer = cell(kAnswer);
        row.reference = cell(kReference);
        row.difficulty = cell(kDifficulty);
        row.explanation = cell(kExplanation);
        row.verse = cell(kVerse);
        collector.add(record.line, checkQuestionRow(row, kjv));
    }
}

// A field without a value becomes an empty string, so checkQuestionRow reports it in the same
// words as a blank CSV cell.
QString jsonText(const Json &entry, const char *key) {
    const Json *v = fieldOrNull(entry, key);
    return v ? qTextForm(*v) : QString();
}

void importJson(QByteArrayView bytes, Collector &collector, ImportResult &result, const KjvText &kjv) {
    // Only a syntax error throws here. Entries of the wrong shape are handled one at a time below
    // and do not stop the import.
    Json all;
    try {
        all = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception &e) {
        result.fatal = QStringLiteral("The file is not valid JSON: %1").arg(QString::fromUtf8(e.what()));
        return;
    }
    if (!all.is_array()) {
        result.fatal =
            QStringLiteral("The JSON file must hold a list of questions, as the packaged bank does.");
        return;
    }
    int entry = 0;
    for (const Json &e : all) {
        ++entry;
        if (!e.is_object()) {
            collector.reject(entry, QStringLiteral("the entry is not a question object"));
            continue;
        }
        QuestionRow row;
        row.prompt = jsonText(e, "prompt");
        const Json *options = fieldOrNull(e, "options");
        // The count must be exactly 4 before the copy below, which indexes the list from 0 to 3
        // and has no place for a fifth option.
        if (!options || !options->is_array() || options->size() != 4) {
            collector.reject(entry, QStringLiteral("\"options\" must be a list of 4 answers"));
            continue;
        }
        for (int i = 0; i < 4; ++i)
            row.options[i] = qTextForm((*options)[size_t(i)]);
        const Json *index = fieldOrNull(e, "correctIndex");
        // The range is tested on the 64-bit value, before the narrowing to int below, so a huge
        // number cannot wrap into 0 to 3. A fraction, even 2.0, is not an integer to the JSON
        // library and is refused.
        if (!index || !index->is_number_integer() || index->get<int64_t>() < 0 || index->get<int64_t>() > 3) {
            collector.reject(entry, QStringLiteral("\"correctIndex\" must be 0, 1, 2 or 3"));
            continue;
        }
        // Turned into the letter that a CSV row would hold, 2 giving "C", so that both formats go
        // through the same answer check.
        row.answer = QChar::fromLatin1(char('A' + index->get<int>()));
        const Json *level = fieldOrNull(e, "level");
        // An integer level takes precedence over the word: level 4 with difficulty "hard" is
        // graded as 4. An integer outside 1 to 15 gets the entry rejected; it does not fall back
        // to the word.
        row.difficulty = level && level->is_number_integer() ? qTextForm(*level) : jsonText(e, "difficulty");
        row.reference = jsonText(e, "bibleRef");
        row.explanation = jsonText(e, "explanation");
        row.verse = jsonText(e, "kjvVerseText");
        collector.add(entry, checkQuestionRow(row, kjv));
    }
}
} // namespace

// A fatal error also ends in 2, since nothing was collected, and so does a file whose rows are all
// duplicates or that has a header and no rows.
int ImportResult::exitCode() const {
    if (imported.isEmpty()) return 2;
    return rejected.isEmpty() ? 0 : 1;
}

// A fatal reason stands alone, without counts; otherwise one summary line is followed by the
// rejections in the order they were met.
QString ImportResult::report(const QString &setName) const {
    if (!fatal.isEmpty()) return QStringLiteral("Nothing was imported into \"%1\". %2\n").arg(setName, fatal);
    QString out = QStringLiteral("%1 %2 imported into \"%3\", %4 %5 rejected.\n")
                      .arg(imported.size())
                      .arg(imported.size() == 1 ? QStringLiteral("question") : QStringLiteral("questions"))
                      .arg(setName)
                      .arg(rejected.size())
                      .arg(rejected.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    const QString unit = format == ImportFormat::Csv ? QStringLiteral("Line") : QStringLiteral("Entry");
    for (const ImportRejection &r : rejected)
        out += QStringLiteral("%1 %2: %3\n").arg(unit).arg(r.line).arg(r.reason);
    return out;
}

// Reasons may quote the host's own text, delimiters and quotes included, so they go through
// csvCell. Without rejections the result is just the header line.
QString ImportResult::rejectionsCsv() const {
    QString out =
        format == ImportFormat::Csv ? QStringLiteral("line,reason\r\n") : QStringLiteral("entry,reason\r\n");
    for (const ImportRejection &r : rejected)
        out += QString::number(r.line) + u',' + csvCell(r.reason) + QStringLiteral("\r\n");
    return out;
}

ImportResult importQuestions(QByteArrayView bytes, ImportFormat format, const QList<Question> &existing,
                             const KjvText &kjv) {
    ImportResult result;
    result.format = format;
    // Checked here as well as in importQuestionFile, because bytes can be passed in directly.
    if (bytes.size() > kMaxImportBytes) {
        result.fatal = QStringLiteral("The file is larger than 50 MB; split it into smaller files.");
        return result;
    }
    Collector collector(result, existing);
    if (format == ImportFormat::Csv)
        importCsv(bytes, collector, result, kjv);
    else
        importJson(bytes, collector, result, kjv);
    return result;
}

ImportResult importQuestionFile(const QString &path, const QList<Question> &existing,
                                const AssetSource &assets) {
    ImportResult result;
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        result.fatal = QStringLiteral("The file %1 cannot be opened: %2.").arg(name, file.errorString());
        return result;
    }
    if (file.size() > kMaxImportBytes) {
        result.fatal =
            QStringLiteral("The file %1 is larger than 50 MB (%2 MB); split it into smaller files.")
                .arg(name)
                .arg(file.size() / (1024 * 1024));
        return result;
    }
    // Asks for one byte beyond the limit, so that a file which turns out longer than its reported
    // size arrives as 52,428,801 bytes and is refused by importQuestions, where a read of exactly
    // the limit would pass off a cut text as the whole file.
    const QByteArray bytes = file.read(kMaxImportBytes + 1);
    const QByteArrayView start = QByteArrayView(bytes).trimmed();
    // Leading whitespace is skipped for the test, so a list that begins after blank lines still
    // counts as JSON, whatever the file is called.
    const bool json = name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) || start.startsWith('[');
    try {
        const std::shared_ptr<const KjvText> kjv = KjvText::shared(assets);
        return importQuestions(bytes, json ? ImportFormat::Json : ImportFormat::Csv, existing, *kjv);
    } catch (const AssetLoadError &e) {
        result.fatal = QStringLiteral("The King James text is missing, so references cannot be checked: %1")
                           .arg(QString::fromUtf8(e.what()));
        return result;
    }
}

SetImport prepareSetImport(const QString &path, const QString &setName, const QuestionSetStore &store,
                           const AssetSource &assets) {
    SetImport import;
    import.setName = setName;
    // The name is judged before the store or the import file is touched, as it is going to be part
    // of a file name.
    const QString problem = QuestionSetStore::nameProblem(setName);
    if (!problem.isEmpty()) {
        import.result.fatal = problem;
        return import;
    }
    // A set that does not exist yet is no error: `existing` stays empty, and duplicates are then
    // looked for only within the file.
    if (store.exists(setName)) {
        try {
            import.existing = store.load(setName);
        } catch (const QuestionSetError &e) {
            import.result.fatal =
                QStringLiteral("The set \"%1\" on disk %2; it is kept as it is. Import into a set "
                               "of another name.")
                    .arg(setName, QString::fromUtf8(e.what()));
            return import;
        }
    }
    import.result = importQuestionFile(path, import.existing, assets);
    return import;
}

// Writes `existing` as it was read by prepareSetImport, so the set must not be saved by anyone
// else between the two calls. `fatal` is not consulted here: the caller has to check it first,
// because after a damaged set `existing` is empty.
void commitSetImport(const SetImport &import, const QuestionSetStore &store) {
    store.save(import.setName, import.existing + import.result.imported);
}

} // namespace bk
