#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

// How a compared text was stored, so that a merged result is written back the same way:
// the first file's encoding and byte-order mark, its line break and whether it ends with one.
// Text without a byte-order mark is read and written as UTF-8.
struct TQZDiffTextFormat
{
    QStringConverter::Encoding Encoding = QStringConverter::Utf8;
    bool ByteOrderMark = false;
    QString LineBreak = QStringLiteral("\n");
    bool FinalLineBreak = true;
};

struct TQZDiffText
{
    QStringList Lines;
    TQZDiffTextFormat Format;
};

// Lines end at CR LF, LF or CR; a final line break adds no empty line, so an empty text has no lines.
TQZDiffText SplitDiffText(const QString& AText);
TQZDiffText DecodeDiffText(const QByteArray& AData);
// False when the file cannot be read.
bool ReadDiffTextFile(const QString& AFileName, TQZDiffText& AText);

QString JoinDiffText(const QStringList& ALines, const TQZDiffTextFormat& AFormat);
QByteArray EncodeDiffText(const QStringList& ALines, const TQZDiffTextFormat& AFormat);
// Replaces the file only once the whole content is written; false when it cannot be.
bool WriteDiffTextFile(const QString& AFileName, const QStringList& ALines, const TQZDiffTextFormat& AFormat);
