#pragma once
// RFC 4180 text as a spreadsheet writes it: UTF-8 with or without a byte-order mark, comma or
// semicolon between cells (whichever the first row uses more), CRLF or LF line ends, quoted
// cells holding delimiters, doubled quotes and line breaks. The reader is lenient where
// spreadsheets are (a stray quote inside an unquoted cell is kept as text) and says what is
// wrong where it cannot read on (a quoted cell that is never closed).

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace bk {

struct CsvRecord {
    int line = 0;      // the line of the file where the record starts, counted from 1
    QStringList cells; // decoded from UTF-8
    QString error;     // why the record could not be read; empty when it was
};

struct CsvTable {
    QChar delimiter = u',';
    QList<CsvRecord> records; // blank lines left out
};

// Reads the records one at a time, so that a large file is never held as a whole table.
class CsvReader {
public:
    explicit CsvReader(QByteArrayView bytes); // skips a byte-order mark, finds the delimiter
    QChar delimiter() const { return QChar::fromLatin1(_delimiter); }
    std::optional<CsvRecord> next(); // the next record that is not blank; none at the end

private:
    CsvRecord read();
    char peek() const { return _pos < _bytes.size() ? _bytes[_pos] : '\0'; }
    bool atEnd() const { return _pos >= _bytes.size(); }

    QByteArrayView _bytes;
    char _delimiter = ',';
    qsizetype _pos = 0;
    int _line = 1;
    QStringDecoder _decoder{QStringDecoder::Utf8};
};

CsvTable readCsv(QByteArrayView bytes); // every record

// One cell as a spreadsheet reads it back: quoted when it holds a delimiter, a quote or a line
// break, and, when it starts with =, +, - or @, prefixed by a single quote and quoted, so that
// the spreadsheet shows the text instead of running it as a formula.
QString csvCell(const QString &text);
// The text of a cell written by csvCell: the single quote before =, +, - or @ taken away.
QString csvCellText(const QString &cell);

} // namespace bk
