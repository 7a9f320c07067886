/*
 * Converts between a text file's bytes and the lines the diff window shows, together with the
 * storage format needed to write a merged result back the same way. Decoding picks the encoding
 * from a byte-order mark, UTF-8 otherwise, removes the mark and splits the lines; encoding joins
 * them with the recorded line break, adds a final break when one was recorded and writes the mark
 * again when there was one.
 */
#include "vcs/QZDiffText.h"

#include <QFile>
#include <QSaveFile>

TQZDiffText SplitDiffText(const QString& AText)
{
    TQZDiffText result;
    qsizetype firstBreak = 0;
    // The first break found decides the line break of the whole format; a text without any keeps
    // the default from TQZDiffTextFormat.
    while (firstBreak < AText.size() && AText[firstBreak] != u'\n' && AText[firstBreak] != u'\r')
        ++firstBreak;
    if (firstBreak < AText.size()) {
        const bool crLf = AText.mid(firstBreak, 2) == QLatin1String("\r\n");
        result.Format.LineBreak = crLf ? QStringLiteral("\r\n") : AText.mid(firstBreak, 1);
    }
    qsizetype start = 0;
    while (start < AText.size()) {
        qsizetype end = start;
        while (end < AText.size() && AText[end] != u'\n' && AText[end] != u'\r')
            ++end;
        result.Lines.append(AText.mid(start, end - start));
        // CR LF counts as one break while a lone CR or LF ends a line by itself, so "a\r\nb\rc"
        // gives "a", "b" and "c".
        if (end < AText.size() && AText[end] == u'\r' && end + 1 < AText.size() && AText[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    // An empty text counts as ending with a break, so the format keeps the default while there are
    // no lines to join.
    result.Format.FinalLineBreak = AText.isEmpty() || AText.endsWith(u'\n') || AText.endsWith(u'\r');
    return result;
}

TQZDiffText DecodeDiffText(const QByteArray& AData)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(AData);
    const QStringConverter::Encoding encoding = marked.value_or(QStringConverter::Utf8);
    QString text = QStringDecoder(encoding).decode(AData);
    // A leading mark left in the decoded text is removed so it does not become part of the first
    // line.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    TQZDiffText result = SplitDiffText(text);
    result.Format.Encoding = encoding;
    result.Format.ByteOrderMark = marked.has_value();
    return result;
}

bool ReadDiffTextFile(const QString& AFileName, TQZDiffText& AText)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    AText = DecodeDiffText(file.readAll());
    // Errors while reading are checked after readAll, so a file that opens but fails mid-read also
    // gives false.
    return file.error() == QFileDevice::NoError;
}

QString JoinDiffText(const QStringList& ALines, const TQZDiffTextFormat& AFormat)
{
    QString text = ALines.join(AFormat.LineBreak);
    // With no lines no break is added, so an emptied result encodes as no characters.
    if (AFormat.FinalLineBreak && !ALines.isEmpty())
        text += AFormat.LineBreak;
    return text;
}

QByteArray EncodeDiffText(const QStringList& ALines, const TQZDiffTextFormat& AFormat)
{
    QStringConverter::Flags flags = QStringConverter::Flag::Default;
    if (AFormat.ByteOrderMark)
        flags |= QStringConverter::Flag::WriteBom;
    QStringEncoder encoder(AFormat.Encoding, flags);
    QByteArray data = encoder.encode(JoinDiffText(ALines, AFormat));
    // An empty text still carries its mark, so the encoding survives an emptied file.
    if (data.isEmpty() && AFormat.ByteOrderMark)
        data = QStringEncoder(AFormat.Encoding).encode(QString(QChar::ByteOrderMark));
    return data;
}

bool WriteDiffTextFile(const QString& AFileName, const QStringList& ALines, const TQZDiffTextFormat& AFormat)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeDiffText(ALines, AFormat));
    // The target is replaced only by commit, which gives false when any write failed.
    return file.commit();
}
