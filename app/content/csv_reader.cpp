/*
 * Cuts CSV bytes into records and writes single cells in a form that reads back the same. The
 * constructor settles the delimiter from the first record, and each call of next() then reads on
 * from the shared position until it meets a record that is not blank. Position and line number
 * only move forward, so a reader makes one pass, and the bytes it views must outlive it. Trouble
 * is reported in the record's error text and not thrown.
 */
#include "content/csv_reader.h"

namespace bk {

namespace {
// The delimiter the first record uses more often outside quotes; a comma on a tie.
char detectDelimiter(QByteArrayView bytes) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : bytes) {
        // A doubled quote flips the state twice and so changes nothing. Line breaks inside quotes
        // do not end the first record.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool blank(const CsvRecord &record) {
    for (const QString &cell : record.cells)
        if (!cell.trimmed().isEmpty()) return false;
    // A record with an error does not count as blank, even when it has no cells, so next() hands
    // the error on to the caller.
    return record.error.isEmpty();
}
} // namespace

CsvReader::CsvReader(QByteArrayView bytes) : _bytes(bytes) {
    // The mark has to go before anything is read, or a quote opening the first cell would not be
    // seen as its first byte.
    if (_bytes.startsWith("\xEF\xBB\xBF")) _bytes = _bytes.sliced(3);
    _delimiter = detectDelimiter(_bytes);
}

CsvRecord CsvReader::read() {
    CsvRecord record;
    record.line = _line;
    bool badText = false;
    for (;;) {
        QByteArray cell;
        // Line breaks inside the cell move _line on, so the opening line is kept for the error
        // message.
        const int cellLine = _line;
        if (peek() == '"') {
            ++_pos;
            for (;;) {
                if (atEnd()) {
                    record.error =
                        QStringLiteral("a quoted cell opened on line %1 is never closed").arg(cellLine);
                    return record;
                }
                const char c = _bytes[_pos++];
                if (c == '"') {
                    // Two quotes in a row stand for one and the cell goes on; a single one closes
                    // it. So "a""b" reads as a"b.
                    if (peek() == '"') {
                        cell += '"';
                        ++_pos;
                    } else {
                        break;
                    }
                } else if (c == '\r' && peek() == '\n') {
                    continue; // a line break inside a cell reads as one LF
                } else if (c == '\r') {
                    // A lone CR (an old Mac line end) is a line break too: no cell keeps a CR,
                    // so a set written back to CSV reads the same.
                    ++_line;
                    cell += '\n';
                } else {
                    if (c == '\n') ++_line;
                    cell += c;
                }
            }
        }
        // Unquoted text, or text after a closing quote, runs to the next delimiter or line end.
        while (!atEnd()) {
            const char c = _bytes[_pos];
            if (c == _delimiter || c == '\n' || c == '\r') break;
            cell += c;
            ++_pos;
        }
        // Cells are cut as bytes and decoded afterwards, which works because delimiters, quotes
        // and line ends are ASCII and never occur inside a longer UTF-8 sequence. The reset keeps
        // a bad cell from affecting the next one.
        QString text = _decoder.decode(cell);
        if (_decoder.hasError()) badText = true;
        _decoder.resetState();
        record.cells << text;
        if (atEnd()) break;
        const char c = _bytes[_pos++];
        // After a delimiter another cell always follows, even at the end of the bytes: "a," gives
        // two cells, the second empty.
        if (c == _delimiter) continue;
        if (c == '\r' && peek() == '\n') ++_pos;
        ++_line;
        break;
    }
    if (badText) record.error = QStringLiteral("the row is not UTF-8 text (save the file as \"CSV UTF-8\")");
    return record;
}

std::optional<CsvRecord> CsvReader::next() {
    // Each read() takes at least one byte when any are left, so this loop ends. Skipped blank
    // lines still count in the line numbers.
    while (_pos < _bytes.size()) {
        CsvRecord record = read();
        if (!blank(record)) return record;
    }
    return std::nullopt;
}

CsvTable readCsv(QByteArrayView bytes) {
    CsvReader reader(bytes);
    CsvTable table;
    table.delimiter = reader.delimiter();
    while (std::optional<CsvRecord> record = reader.next())
        table.records.append(std::move(*record));
    return table;
}

namespace {
bool formulaStart(QStringView text) {
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
}
} // namespace

QString csvCellText(const QString &cell) {
    // The quote goes only when a formula character follows it: '=1 becomes =1, while 'tis keeps
    // its apostrophe.
    return cell.startsWith(u'\'') && formulaStart(QStringView(cell).mid(1)) ? cell.mid(1) : cell;
}

QString csvCell(const QString &text) {
    const bool formula = formulaStart(text);
    const QString body = formula ? u'\'' + text : text;
    bool quote = formula;
    // Both delimiters force quoting, because the cell does not know which one its file will use.
    for (QChar c : body)
        if (c == u',' || c == u';' || c == u'"' || c == u'\n' || c == u'\r') quote = true;
    if (!quote) return body;
    QString out = body;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace bk
