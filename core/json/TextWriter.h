#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
}

// A buffered writer of 8-bit text into a stream, with the nesting level that
// human-readable layouts indent by.
class TTextWriter
{
public:
    TTextWriter(delphi::TStream& aStream, int aBufSize);
    virtual ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // A writer over an in-memory stream of its own.
    static std::unique_ptr<TTextWriter> CreateOwnedStream(int aBufSize);

    void Add(char c);
    void AddBytes(const char* bytes, int count);
    // A line break and two spaces per level; left out after two spaces, so that no
    // blank indented lines appear, and when the indentation would not fit the buffer.
    void AddNewLine();
    virtual void FlushToStream();
    // Flushes without enlarging the buffer and gives what went to the stream since it was attached.
    QByteArray FinalText();

    int HumanReadableLevel = 0;

private:
    bool EndsWithTwoSpaces() const;

    std::unique_ptr<delphi::TStream> fOwnedStream;
    delphi::TStream& fStream;
    qint64 fInitialStreamPosition;
    qint64 fTotalFileSize;
    bool fFlushShouldNotAutoResize = false;
    std::vector<char> fTempBuf;
    int fUsed = 0;
    char fLastTwo[2] = {0, 0};
};
