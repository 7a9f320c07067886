#pragma once

#include "core/delphi/Exceptions.h"

#include <QByteArray>
#include <QtGlobal>

namespace delphi {

enum class TSeekOrigin
{
    Beginning,
    Current,
    End
};

// The platform's abstract byte stream. Read and Write move as many bytes as they can and
// say how many; the *Buffer forms raise when the whole count does not move.
class TStream
{
public:
    TStream() = default;
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    virtual qint64 Read(void* buffer, qint64 count) = 0;
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    // The new position, or -1 when the stream cannot move there.
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;

    qint64 Position();
    void SetPosition(qint64 position);
    virtual qint64 Size();
    virtual void SetSize(qint64 size);

    void ReadBuffer(void* buffer, qint64 count);
    void WriteBuffer(const void* buffer, qint64 count);
    virtual void WriteBuffer(const QByteArray& data) { WriteBuffer(data.constData(), data.size()); }
    // A count of 0 (or less) copies the whole source from its start.
    qint64 CopyFrom(TStream& source, qint64 count);
    // Everything from the current position on.
    virtual QByteArray ReadAll();
};

} // namespace delphi
