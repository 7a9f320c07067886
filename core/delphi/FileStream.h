#pragma once

#include "core/delphi/IODeviceStream.h"

#include <QString>

namespace delphi {

// Open modes of TFileStream. The share flags are accepted and ignored: file locks are
// the business of platform/filelock.
enum : quint16
{
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A file opened through platform/fs. fmCreate makes or empties the file; the open modes
// need it to exist. Failures raise EFCreateError or EFOpenError.
class TFileStream : public TIODeviceStream
{
public:
    TFileStream(const QString& fileName, quint16 mode);

    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

} // namespace delphi
