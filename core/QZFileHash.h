#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace delphi {
class TStream;
}

// Digests of whole files and of the rest of streams. The file forms raise EFOpenError when
// the file cannot be opened; the stream forms hash from the current position to the end and
// restore the position, also when reading fails.

QByteArray HashFileBytes(const QString& AFileName, QCryptographicHash::Algorithm AHashClass);
// 16 bytes.
QByteArray MD5FileBytes(const QString& AFileName);
// Standard Base64 with padding; empty when the digest is.
QString HashStreamAsBase64(delphi::TStream& AStream, QCryptographicHash::Algorithm AHashClass);
// 24 characters.
QString MD5StreamAsBase64(delphi::TStream& AStream);
