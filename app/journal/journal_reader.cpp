/*
 * Turns the bytes of a journal into parsed lines, sorted into start, entries and end.
 * readJournalFile loads the file and hands it to readJournal, which checks the lines in order and
 * stops at the first fault. A fault returns a fresh result, so the lines read before it are not
 * passed on.
 */
#include "journal_reader.h"

#include <QFile>

namespace bk {

namespace {
JournalContents damaged(QString problem) {
    JournalContents c;
    c.status = JournalContents::Status::Damaged;
    c.problem = std::move(problem);
    return c;
}

std::optional<Json> parseObject(const QByteArray &line) {
    // The last argument turns exceptions off: bad text comes back as a discarded value. A blank
    // line is bad text too, so one between entries makes the journal Damaged.
    Json value = Json::parse(line.begin(), line.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// A missing or non-string type gives an empty string: refused on the first line, kept as an entry
// further on.
QString typeOf(const Json &line) {
    const Json *type = fieldOrNull(line, "type");
    return type && type->is_string() ? QString::fromStdString(type->get<std::string>()) : QString();
}
} // namespace

JournalContents readJournal(const QByteArray &bytes) {
    // split gives at least one piece even for empty input, so there is a last one to take.
    // "A\nB\nC" leaves A and B as lines and C as the tail.
    QList<QByteArray> lines = bytes.split('\n');
    // The text after the last line break is a line cut short (or nothing, when the file ends
    // with its line break as every complete journal does).
    const QByteArray tail = lines.takeLast();
    JournalContents contents;
    // The tail is not parsed, so even a complete object without its line break is left out.
    contents.cutLastLine = !tail.trimmed().isEmpty();
    if (lines.isEmpty()) {
        contents.problem =
            contents.cutLastLine ? QStringLiteral("only a line cut short") : QStringLiteral("empty");
        return contents;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<Json> line = parseObject(lines[i]);
        if (!line) return damaged(QStringLiteral("line %1 is not a JSON object").arg(i + 1));
        const QString type = typeOf(*line);
        if (i == 0) {
            if (type != QLatin1String("start"))
                return damaged(QStringLiteral("the first line is no start line"));
            // The fallback -1 differs from kJournalVersion, so it ends as OtherVersion.
            const int64_t version = readIntegerField(*line, "v", -1);
            if (version != kJournalVersion) {
                JournalContents other;
                other.status = JournalContents::Status::OtherVersion;
                other.problem = QStringLiteral("journal version %1, this program reads %2")
                                    .arg(version)
                                    .arg(kJournalVersion);
                return other;
            }
            contents.start = *line;
            continue;
        }
        // Checked before the type, so a second end line is refused here as well.
        if (contents.end) return damaged(QStringLiteral("line %1 follows the end line").arg(i + 1));
        if (type == QLatin1String("end"))
            contents.end = *line;
        else if (type == QLatin1String("start"))
            return damaged(QStringLiteral("line %1 starts a second game").arg(i + 1));
        else
            contents.entries.push_back(*line);
    }
    // An end line is not required: an unfinished game is Ok too, with finished() false.
    contents.status = JournalContents::Status::Ok;
    return contents;
}

JournalContents readJournalFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return damaged(file.errorString());
    return readJournal(file.readAll());
}

} // namespace bk
