#pragma once

#include "core/delphi/Stream.h"

#include <QByteArray>

// A stream over an 8-bit string it holds. A write makes the string end exactly where
// the write ends, growing or cutting it.
class TRawByteStringStream : public delphi::TStream
{
public:
    explicit TRawByteStringStream(const QByteArray& aString = {}) : fDataString(aString) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, delphi::TSeekOrigin origin) override;
    qint64 Size() override { return fDataString.size(); }
    void SetSize(qint64 size) override;

    const QByteArray& DataString() const { return fDataString; }

private:
    QByteArray fDataString;
    qint64 fPosition = 0;
};
