/*
 * Reads the parser failure table into rows that keep their one-based line in the file, so that
 * each assertion under a SCOPED_TRACE built by ParserErrorRowTrace points back to the row it came
 * from.
 */
#pragma once

// The rows of parser_errors.tsv, read by the table test and by eqtool's checks.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct TParserErrorRow
{
    int Line = 0;
    QString Text;
    int Code = 0;
    int Position = 0;
    QString Message;
};

// A header, then text, code, position and message, tab-separated.
inline QList<TParserErrorRow> LoadParserErrorRows()
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/equation/parser_errors.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<TParserErrorRow> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Index 0 is the header, and a final newline leaves an empty last piece, which is skipped
    // below.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList columns = lines[i].split(u'\t');
        EXPECT_EQ(columns.size(), 4) << "line " << i + 1;
        if (columns.size() == 4)
            rows.append({int(i) + 1, columns[0], columns[1].toInt(), columns[2].toInt(), columns[3]});
    }
    EXPECT_FALSE(rows.isEmpty());
    return rows;
}

inline std::string ParserErrorRowTrace(const TParserErrorRow& ARow)
{
    return QStringLiteral("parser_errors.tsv line %1: %2").arg(ARow.Line).arg(ARow.Text).toStdString();
}
