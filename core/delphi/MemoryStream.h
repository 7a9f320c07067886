#pragma once

#include "core/delphi/Stream.h"

#include <QString>

namespace delphi {

// A stream over a byte array it owns. Seeking past the end is allowed; a write there
// fills the gap with zero bytes.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray data) : FMemory(std::move(data)) {}

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FMemory.size(); }
    void SetSize(qint64 size) override;
    using TStream::WriteBuffer;
    // An empty stream takes the bytes as they are, shared until either side changes.
    void WriteBuffer(const QByteArray& data) override;
    // Shares the bytes when the position is at the start.
    QByteArray ReadAll() override;

    const QByteArray& Memory() const { return FMemory; }
    void Clear();
    // Replaces the contents by the whole source, read from its start.
    void LoadFromStream(TStream& source);
    // Writes the whole contents, whatever the position.
    void SaveToStream(TStream& target) const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

private:
    QByteArray FMemory;
    qint64 FPosition = 0;
};

} // namespace delphi
