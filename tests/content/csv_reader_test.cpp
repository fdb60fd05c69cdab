/*
 * Checks CSV reading and cell writing against each other. The first test hands whole files to
 * readCsv and compares the delimiter it detects, the rows and their line numbers, including rows
 * that carry an error instead of cells. The second takes single texts through csvCell, readCsv and
 * csvCellText in that order, and each must come back unchanged.
 */
#include "content/csv_reader.h"

#include <gtest/gtest.h>

using namespace bk;

namespace {
struct Row {
    // The line of the file on which the row starts, counted from 1; blank lines and line breaks
    // inside quotes count too.
    int line;
    QStringList cells;
    // When set, the record must carry some error text, and its cells are not compared.
    bool error = false;
};
struct Case {
    const char *name;
    QByteArray bytes;
    char delimiter;
    QList<Row> rows;
};
} // namespace

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
    const Case cases[] = {
        {"plain", "a,b\n1,2\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"no final line end", "a,b\n1,2", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CRLF", "a,b\r\n1,2\r\n", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\n1,2\n",
         ',',
         {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"semicolons, commas inside cells", "a;b\n1,5;2\n", ';', {{1, {"a", "b"}}, {2, {"1,5", "2"}}}},
        {"quoted delimiter and doubled quotes",
         "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n",
         ',',
         {{1, {"a", "b"}}, {2, {"x, y", "say \"hi\""}}}},
        {"line break inside quotes; the next row keeps its line number",
         "a,b\r\n\"one\r\ntwo\",2\r\nz,3\r\n",
         ',',
         {{1, {"a", "b"}}, {2, {"one\ntwo", "2"}}, {4, {"z", "3"}}}},
        {"a lone CR inside quotes is a line break too (no cell keeps a CR)",
         "a,b\n\"one\r\r\ntwo\",2\n",
         ',',
         {{1, {"a", "b"}}, {2, {"one\n\ntwo", "2"}}}},
        {"blank lines left out", "a,b\n\n , \n1,2\n", ',', {{1, {"a", "b"}}, {4, {"1", "2"}}}},
        {"empty cells kept", "a,b,c\n,,\n1,,\n", ',', {{1, {"a", "b", "c"}}, {3, {"1", "", ""}}}},
        {"stray quote inside an unquoted cell kept",
         "a,b\n5\" tall,2\n",
         ',',
         {{1, {"a", "b"}}, {2, {"5\" tall", "2"}}}},
        {"text after a closing quote kept", "a\n\"x\"y\n", ',', {{1, {"a"}}, {2, {"xy"}}}},
        {"quoted cell never closed",
         "a,b\n1,2\n\"open,3\n4,5\n",
         ',',
         {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {}, true}}},
        {"text that is not UTF-8",
         "a,b\n\xE9t\xE9,2\n3,4\n",
         ',',
         {{1, {"a", "b"}}, {2, {}, true}, {3, {"3", "4"}}}},
        {"UTF-8 text", "a\n\xC3\xA6on\n", ',', {{1, {"a"}}, {2, {QString::fromUtf8("\xC3\xA6on")}}}},
        {"empty file", "", ',', {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CsvTable table = readCsv(c.bytes);
        EXPECT_EQ(table.delimiter, QChar::fromLatin1(c.delimiter));
        // The loop below indexes both lists by the same i, so unequal sizes have to stop the test
        // here.
        ASSERT_EQ(table.records.size(), c.rows.size());
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table.records[i].line, c.rows[i].line);
            EXPECT_EQ(!table.records[i].error.isEmpty(), c.rows[i].error)
                << table.records[i].error.toStdString();
            if (!c.rows[i].error) {
                EXPECT_EQ(table.records[i].cells, c.rows[i].cells);
            }
        }
    }
}

TEST(CsvReader, CellsAreWrittenSoSpreadsheetsShowTheTextAndReadItBack) {
    // Each pair is the text and the cell written for it. Either delimiter forces quotes. A leading
    // =, +, - or @ also gets an apostrophe in front, so that a spreadsheet shows text instead of
    // computing a formula; the same sign further in, as in "a=b", changes nothing.
    const std::pair<const char *, const char *> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+1", "\"'=1+1\""},
        {"+44 1", "\"'+44 1\""},
        {"-5", "\"'-5\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"a=b", "a=b"},
    };
    for (auto [text, cell] : cases) {
        EXPECT_EQ(csvCell(text), QString::fromUtf8(cell)) << text;
        // The second cell supplies a comma to detect and keeps the row from being blank. Without
        // it the empty text would give a blank line, which readCsv leaves out, and there would be
        // no record to check.
        const CsvTable table = readCsv(csvCell(text).toUtf8() + ",x\n");
        ASSERT_EQ(table.records.size(), 1) << text;
        // readCsv removes only the quoting, so "'-5" still has its apostrophe here; csvCellText
        // takes it off.
        EXPECT_EQ(csvCellText(table.records[0].cells[0]), QString::fromUtf8(text)) << text;
    }
    // A quote before anything but a formula sign is the host's own text.
    EXPECT_EQ(csvCellText("'tis"), "'tis");
}
