#pragma once

#include <QByteArray>
#include <QString>

namespace delphi {

// Whole-file reads and writes of the string lists. Failures raise EFOpenError,
// EFCreateError, EReadError or EWriteError.
QByteArray ReadStringsFile(const QString& FileName);
void WriteStringsFile(const QString& FileName, const QByteArray& Bytes);

} // namespace delphi
