/*
 * Reads a file's bytes, decodes them into one string by its byte-order mark (UTF-8 without one)
 * and hashes each line as a view into that string, splitting at LF and dropping a CR before it, so
 * one hash is produced per line in file order.
 */
#include "vcs/QZDiffLines.h"

#include "core/delphi/StringsFile.h"
#include "vcs/QZDiff.h"

#include <QStringConverter>
#include <QStringView>

// Lines are hashed as views into the one decoded text: no string per line.
std::vector<quint32> ReadDiffLineHashes(const QString& AFileName, bool AIgnoreCase, bool AIgnoreBlanks)
{
    const QByteArray bytes = delphi::ReadStringsFile(AFileName);
    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(bytes);
    const TLineHasher hashLine(AIgnoreCase, AIgnoreBlanks);
    std::vector<quint32> hashes;
    const QStringView all(text);
    qsizetype from = 0;
    while (from < all.size()) {
        qsizetype end = all.indexOf(u'\n', from);
        // The next line starts past the LF; with no LF left the last line runs to the end and the
        // loop stops, so "a\nb\n" gives the lines "a" and "b" and no empty third line.
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(from, end - from);
        if (line.endsWith(u'\r'))
            line.chop(1);
        hashes.push_back(hashLine(line));
        from = next;
    }
    return hashes;
}
