/*
 * Keeps each question set as one JSON file in a folder, named after the set, and writes question
 * lists out as JSON or CSV text. Sets are read back through QuestionBank::parse, the same decoder
 * that reads the packaged bank. Names pass nameProblem before a set is written, and load, save and
 * remove report failure by throwing QuestionSetError. The object holds nothing but the folder
 * path, so every call looks at the disk afresh.
 */
#include "content/question_set_store.h"

#include "content/csv_reader.h"
#include "content/question_bank.h"
#include "content/question_rows.h"
#include "core/lenient_json.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace bk {

namespace {
const QString kSuffix = QStringLiteral(".json");
} // namespace

QuestionSetStore::QuestionSetStore(QString folder) : _folder(std::move(folder)) {}

// Qt builds this location from the application's organization and name, so those must be set
// before the call.
QString QuestionSetStore::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("question_sets"));
}

// Expects a name that nameProblem accepts, since it goes into the path unchanged.
QString QuestionSetStore::pathOf(const QString &name) const {
    return QDir(_folder).filePath(name + kSuffix);
}

// An empty return value means the name can be used. The tests run from general to specific, so a
// name made only of blanks is told that it needs a name, not that it ends with a blank.
QString QuestionSetStore::nameProblem(const QString &name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("The set needs a name.");
    if (name != name.trimmed()) return QStringLiteral("A set name cannot start or end with a blank.");
    if (name.size() > 60) return QStringLiteral("A set name can be at most 60 characters long.");
    // On Unix-like systems a leading dot hides a file, and list() would not show the set, as it
    // does not ask for hidden files.
    if (name.startsWith(u'.')) return QStringLiteral("A set name cannot start with a dot.");
    // Path separators would lead out of the folder, and the other characters are not allowed in
    // Windows file names.
    for (QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return QStringLiteral("A set name cannot hold the character %1.")
                .arg(c.unicode() < 32 ? QStringLiteral("of code %1").arg(c.unicode()) : QString(c));
    return {};
}

// Loads every set in full to count its questions. A set that fails to load is still listed, marked
// as damaged with the reason, and does not hide the others. A folder that does not exist gives an
// empty list.
QList<QuestionSetInfo> QuestionSetStore::list() const {
    QList<QuestionSetInfo> sets;
    const QStringList files = QDir(_folder).entryList({u'*' + kSuffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QuestionSetInfo info;
        info.name = file.chopped(kSuffix.size());
        try {
            info.count = load(info.name).size();
        } catch (const QuestionSetError &e) {
            info.damaged = true;
            info.problem = QString::fromUtf8(e.what());
        }
        sets.append(info);
    }
    return sets;
}

// A name that cannot be a set's counts as not existing; a damaged file does exist, and only load()
// finds out.
bool QuestionSetStore::exists(const QString &name) const {
    return nameProblem(name).isEmpty() && QFile::exists(pathOf(name));
}

// The messages start with a verb because the caller puts the set's name in front, as
// prepareSetImport does: "The set "X" on disk is damaged: ...".
QList<Question> QuestionSetStore::load(const QString &name) const {
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        throw QuestionSetError(QStringLiteral("cannot be opened: %1").arg(file.errorString()).toStdString());
    try {
        return QuestionBank::parse(file.readAll());
    } catch (const nlohmann::json::exception &e) {
        // The decoder's own words name the place: "... parse error at line 1, column 17: ...".
        const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("line (\\d+), column (\\d+)"))
                                               .match(QString::fromUtf8(e.what()));
        throw QuestionSetError((at.hasMatch()
                                    ? QStringLiteral("is damaged: not valid JSON at line %1, column %2")
                                          .arg(at.captured(1), at.captured(2))
                                    : QStringLiteral("is damaged: not valid JSON"))
                                   .toStdString());
    } catch (const std::exception &) {
        // Reached when the text is valid JSON but not a list, such as a single object. The JSON
        // handler has to stay ahead of this one, since its exceptions are also std::exception.
        throw QuestionSetError("is damaged: it holds no list of questions");
    }
}

void QuestionSetStore::save(const QString &name, const QList<Question> &questions) const {
    const QString problem = nameProblem(name);
    if (!problem.isEmpty()) throw QuestionSetError(problem.toStdString());
    if (!QDir().mkpath(_folder))
        throw QuestionSetError(QStringLiteral("The folder %1 cannot be made.")
                                   .arg(QDir::toNativeSeparators(_folder))
                                   .toStdString());
    // QSaveFile writes to a temporary file and replaces the set only on commit, so a failure on
    // the way leaves the previous set as it was.
    QSaveFile file(pathOf(name));
    // The order matters: the first step that fails skips the rest, so a partly written file is
    // never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(questionsToJson(questions)) < 0 || !file.commit())
        throw QuestionSetError(QStringLiteral("The set \"%1\" cannot be written: %2")
                                   .arg(name, file.errorString())
                                   .toStdString());
}

// Removing a set that is not there is no error.
void QuestionSetStore::remove(const QString &name) const {
    QFile file(pathOf(name));
    if (file.exists() && !file.remove())
        throw QuestionSetError(QStringLiteral("The set \"%1\" cannot be deleted: %2")
                                   .arg(name, file.errorString())
                                   .toStdString());
}

// Uses the keys that importJson reads, so a saved set can itself be imported into another one.
QByteArray questionsToJson(const QList<Question> &questions) {
    Json list = Json::array();
    for (const Question &q : questions) {
        Json options = Json::array();
        for (const QString &o : q.options)
            options.push_back(toUtf8(o));
        list.push_back(Json{{"level", q.level},
                            {"difficulty", toUtf8(q.difficulty)},
                            {"prompt", toUtf8(q.prompt)},
                            {"options", std::move(options)},
                            {"correctIndex", q.correctIndex},
                            {"bibleRef", toUtf8(q.bibleRef)},
                            {"kjvVerseText", toUtf8(q.kjvVerseText)},
                            {"explanation", toUtf8(q.explanation)}});
    }
    // Non-ASCII letters are written as they are, and bytes that are not valid UTF-8 become a
    // replacement character; by default the library would throw on them.
    return QByteArray::fromStdString(list.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

// The header holds the names importCsv looks for. The difficulty column carries the level number,
// as QuestionRow::of gives it, so the exact level survives an export and import.
QByteArray questionsToCsv(const QList<Question> &questions) {
    QString out = QStringLiteral("prompt,a,b,c,d,answer,reference,difficulty,explanation,verse\r\n");
    for (const Question &q : questions) {
        const QuestionRow row = QuestionRow::of(q);
        // Must stay in the order of the header line above, as cells are matched to names by
        // position.
        const QStringList cells = {row.prompt,      row.options[0], row.options[1], row.options[2],
                                   row.options[3],  row.answer,     row.reference,  row.difficulty,
                                   row.explanation, row.verse};
        QStringList written;
        for (const QString &cell : cells)
            written << csvCell(cell);
        out += written.join(u',') + QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark has to be the very first bytes; spreadsheet programs use it to
    // recognize the encoding.
    return "\xEF\xBB\xBF" + out.toUtf8();
}

} // namespace bk
