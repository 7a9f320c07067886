#pragma once

#include "core/delphi/MemoryStream.h"

#include <QByteArray>
#include <QString>

// A memory stream that can take in a file others hold open, even for writing.
class TQZMemoryStream : public delphi::TMemoryStream
{
public:
    using delphi::TMemoryStream::TMemoryStream;

    // Replaces the content by the whole file; raises EFOpenError when it cannot be read.
    void LoadFromFileReadOnly(const QString& FileName);
    // An 8-bit name is taken in the file system's own encoding.
    void LoadFromFileReadOnly(const QByteArray& FileName);
};
