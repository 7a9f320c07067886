#pragma once

#include <QString>

namespace delphi {
class TStream;
}

// The CRC-32 of a whole file as eight upper-case hexadecimal digits; empty when
// the file cannot be read.
QString CRC32FileAsHex(const QString& AFileName);
// The same for a stream from its current position to its end; the position is restored,
// also when reading fails. Callers that want the whole stream rewind first.
QString CRC32StreamAsHex(delphi::TStream& AStream);
