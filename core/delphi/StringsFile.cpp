/*
 * Reads or writes the whole byte content of a strings file through the platform file system,
 * turning each failure into a stream exception.
 */
#include "core/delphi/StringsFile.h"

#include "core/delphi/Exceptions.h"
#include "platform/fs/FileSystem.h"

namespace delphi {

QByteArray ReadStringsFile(const QString& FileName)
{
    const auto file = platform::fs::openFile(FileName, QIODevice::ReadOnly);
    if (!file)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    QByteArray bytes = file->readAll();
    // This check catches a read that fails partway, which readAll alone would return as short
    // data.
    if (file->error() != QFileDevice::NoError)
        throw EReadError(QStringLiteral("Stream read error"));
    return bytes;
}

void WriteStringsFile(const QString& FileName, const QByteArray& Bytes)
{
    const auto file = platform::fs::openFile(FileName, QIODevice::WriteOnly | QIODevice::Truncate);
    if (!file)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(FileName));
    // The file was opened with Truncate, so a short write can leave it shortened when EWriteError
    // is raised.
    if (file->write(Bytes) != Bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

} // namespace delphi
