#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>

namespace delphi {
class TStream;
}

// A sink for the JSON writer. Append returns a count that callers only test for
// being negative.
class TJSONWriter
{
public:
    virtual ~TJSONWriter() = default;

    virtual int Append(const char16_t* buf, int Size) = 0;
    virtual int Append(const char16_t* buf);
    virtual void Reset() = 0;
};

// Collects the text in a growing UTF-16 buffer that always ends with a zero unit.
class TJSONWriterString : public TJSONWriter
{
public:
    TJSONWriterString();
    ~TJSONWriterString() override;

    using TJSONWriter::Append;
    int Append(const char16_t* buf, int Size) override;
    void Reset() override;

    QString GetString() const;
    void TrimRight();
    const char16_t* Data() const { return FBuf; }
    int Position() const { return FBPos; }
    int Size() const { return FSize; }

    // Inline append for the writer's hot path.
    void Put(char16_t c)
    {
        if (FSize - FBPos <= 1)
            Grow(1);
        FBuf[FBPos++] = c;
        FBuf[FBPos] = 0;
    }
    void Put(const char16_t* buf, int count)
    {
        if (FSize - FBPos <= count)
            Grow(count);
        char16_t* out = FBuf + FBPos;
        // Most pieces are a few units long, where a plain loop beats a library copy.
        if (count <= 16) {
            for (int i = 0; i < count; ++i)
                out[i] = buf[i];
        } else {
            std::copy(buf, buf + count, out);
        }
        FBPos += count;
        FBuf[FBPos] = 0;
    }
    // Room for count more units; the caller fills them through Tail and Commit.
    char16_t* Reserve(int count)
    {
        if (FSize - FBPos <= count)
            Grow(count);
        return FBuf + FBPos;
    }
    void Commit(int count)
    {
        FBPos += count;
        FBuf[FBPos] = 0;
    }

private:
    void Grow(int Size);

    char16_t* FBuf = nullptr;
    int FBPos = 0;
    int FSize = 0;
};

// Writes into a stream it does not own.
class TJSONWriterStream : public TJSONWriter
{
public:
    explicit TJSONWriterStream(delphi::TStream& AStream) : FStream(AStream) {}

    using TJSONWriter::Append;
    void Reset() override;

protected:
    delphi::TStream& FStream;
};

// One byte per code unit: its low eight bits.
class TJSONAnsiWriterStream : public TJSONWriterStream
{
public:
    using TJSONWriterStream::Append;
    using TJSONWriterStream::TJSONWriterStream;
    int Append(const char16_t* buf, int Size) override;
};

// UTF-16 little-endian, two bytes per code unit, no byte order mark.
class TJSONUnicodeWriterStream : public TJSONWriterStream
{
public:
    using TJSONWriterStream::Append;
    using TJSONWriterStream::TJSONWriterStream;
    int Append(const char16_t* buf, int Size) override;
};

// Counts code units and writes nothing.
class TJSONWriterFake : public TJSONWriter
{
public:
    using TJSONWriter::Append;
    int Append(const char16_t* buf, int Size) override;
    void Reset() override { FSize = 0; }
    int size() const { return FSize; }

private:
    int FSize = 0;
};
