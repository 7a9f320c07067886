#include "vcs/QZDiffLines.h"

#include "core/delphi/StringsFile.h"
#include "vcs/QZDiff.h"

#include <QStringConverter>

QStringList ReadDiffLines(const QString& AFileName)
{
    const QByteArray bytes = delphi::ReadStringsFile(AFileName);
    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

std::vector<quint32> HashLines(const QStringList& ALines, bool AIgnoreCase, bool AIgnoreBlanks)
{
    std::vector<quint32> hashes;
    hashes.reserve(std::size_t(ALines.size()));
    for (const QString& line : ALines)
        hashes.push_back(HashLine(line, AIgnoreCase, AIgnoreBlanks));
    return hashes;
}
