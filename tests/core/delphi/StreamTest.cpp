/*
 * Exercises the stream classes through their shared TStream interface: TMemoryStream over bytes,
 * TIODeviceStream over a QBuffer and TFileStream over files in a temporary folder. Position, Size
 * and Seek are checked after reads and writes, and failures are checked by exception type and
 * message text.
 */
#include "core/delphi/Streams.h"

#include "platform/fs/FileSystem.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace delphi;

namespace {

// Reads up to count bytes and shrinks the array to the count Read reported, so a read at the end
// gives a shorter or empty array rather than trailing zeros.
QByteArray readBytes(TStream& stream, qint64 count)
{
    QByteArray data(count, '\0');
    data.resize(stream.Read(data.data(), count));
    return data;
}

// Returns the Message of an Error raised by action, or a fixed text if nothing is raised;
// exceptions of other types pass through and fail the test.
template <typename Error> QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.Message();
    }
    return QStringLiteral("no exception");
}

} // namespace

TEST(MemoryStream, ReadsWritesAndSeeks)
{
    TMemoryStream stream;
    stream.WriteBuffer(QByteArray("hello world"));
    EXPECT_EQ(stream.Position(), 11);
    EXPECT_EQ(stream.Size(), 11);

    // Size 11 minus 5 gives position 6, the start of "world"; asking for 10 bytes then yields only
    // the 5 that are left.
    EXPECT_EQ(stream.Seek(-5, TSeekOrigin::End), 6);
    EXPECT_EQ(readBytes(stream, 10), QByteArray("world"));
    EXPECT_EQ(readBytes(stream, 10), QByteArray());

    stream.SetPosition(0);
    stream.WriteBuffer(QByteArray("J"));
    // The one-byte write left the position at 1, so moving 3 forward lands on 4, the "o" of
    // "Jello".
    EXPECT_EQ(stream.Seek(3, TSeekOrigin::Current), 4);
    EXPECT_EQ(stream.ReadAll(), QByteArray("o world"));
    EXPECT_EQ(stream.Memory(), QByteArray("Jello world"));
    // A seek before the start returns -1 and leaves the position where ReadAll left it, at 11.
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::Beginning), -1);
    EXPECT_EQ(stream.Position(), 11);
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros)
{
    TMemoryStream stream(QByteArray("ab"));
    stream.SetPosition(4);
    stream.WriteBuffer(QByteArray("z"));
    EXPECT_EQ(stream.Memory(), QByteArray("ab\0\0z", 5));
}

TEST(MemoryStream, BytesTakenOrGivenWholeStayApartFromTheStream)
{
    const QByteArray source("abc");
    TMemoryStream stream;
    stream.WriteBuffer(source);
    EXPECT_EQ(stream.Position(), 3);
    stream.SetPosition(0);
    const QByteArray read = stream.ReadAll();
    EXPECT_EQ(stream.Position(), 3);
    stream.SetPosition(0);
    stream.WriteBuffer(QByteArray("X"));
    EXPECT_EQ(source, QByteArray("abc"));
    EXPECT_EQ(read, QByteArray("abc"));
    EXPECT_EQ(stream.Memory(), QByteArray("Xbc"));
    EXPECT_EQ(stream.ReadAll(), QByteArray("bc"));
}

TEST(MemoryStream, SetSizeTruncatesAndKeepsThePositionInside)
{
    TMemoryStream stream(QByteArray("abcdef"));
    stream.SetPosition(5);
    // Truncating below the position pulls the position back to the new end, 3; growing again pads
    // with zeros.
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);
    stream.SetSize(5);
    EXPECT_EQ(stream.Memory(), QByteArray("abc\0\0", 5));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, ShortBufferReadsAndWritesRaise)
{
    TMemoryStream stream(QByteArray("abc"));
    char buffer[8];
    // Only 3 bytes are there, so a ReadBuffer of 4 must raise rather than return a short count.
    EXPECT_EQ(messageOf<EReadError>([&] { stream.ReadBuffer(buffer, 4); }),
              QStringLiteral("Stream read error"));

    QBuffer device;
    device.open(QIODevice::ReadOnly);
    TIODeviceStream readOnly(device);
    EXPECT_EQ(messageOf<EWriteError>([&] { readOnly.WriteBuffer("x", 1); }),
              QStringLiteral("Stream write error"));
}

TEST(Stream, CopyFromTakesTheWholeSourceForCountZero)
{
    TMemoryStream source(QByteArray("0123456789"));
    source.SetPosition(7);
    TMemoryStream target;
    // A count of 0 copies from the start of the source, ignoring its position 7, and returns all
    // 10 bytes.
    EXPECT_EQ(target.CopyFrom(source, 0), 10);
    EXPECT_EQ(target.Memory(), QByteArray("0123456789"));

    source.SetPosition(2);
    target.Clear();
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(target.Memory(), QByteArray("234"));
    EXPECT_EQ(source.Position(), 5);

    // The source is at 5 with 5 bytes left, so asking for 6 raises EReadError.
    EXPECT_THROW(target.CopyFrom(source, 6), EReadError);
}

TEST(Stream, CopiesLargerThanOneChunk)
{
    QByteArray data(200000, '\0');
    // The bytes vary from one to the next, so a chunk that is dropped, repeated or copied to the
    // wrong place changes the result.
    for (int index = 0; index < data.size(); ++index)
        data[index] = char(index * 7);
    TMemoryStream source(data);
    TMemoryStream target;
    target.CopyFrom(source, 0);
    EXPECT_EQ(target.Memory(), data);
}

TEST(MemoryStream, LoadsAndSavesWholeStreams)
{
    TMemoryStream source(QByteArray("payload"));
    source.SetPosition(4);
    TMemoryStream copy;
    // LoadFromStream takes the whole source from its start, although the source stands at 4.
    copy.LoadFromStream(source);
    EXPECT_EQ(copy.Memory(), QByteArray("payload"));

    TMemoryStream target(QByteArray(">"));
    target.Seek(0, TSeekOrigin::End);
    copy.SetPosition(3);
    // SaveToStream writes all of copy despite its position 3, at the target's current position
    // after ">".
    copy.SaveToStream(target);
    EXPECT_EQ(target.Memory(), QByteArray(">payload"));
}

TEST(IODeviceStream, ResizesABufferAndMovesToTheNewSize)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    TIODeviceStream stream(device);
    stream.WriteBuffer(QByteArray("abcdef"));
    // Shrinking the device moves the position to the new size 2, so the next write puts "Z" there.
    stream.SetSize(2);
    EXPECT_EQ(stream.Size(), 2);
    EXPECT_EQ(stream.Position(), 2);
    stream.WriteBuffer(QByteArray("Z"));
    EXPECT_EQ(device.data(), QByteArray("abZ"));
    stream.SetPosition(1);
    EXPECT_EQ(stream.ReadAll(), QByteArray("bZ"));
}

class FileStreamTest : public ::testing::Test
{
protected:
    // Clears faults injected into platform::fs so that they do not stay in force for the following
    // tests.
    void TearDown() override { platform::fs::clearFaults(); }

    QString path(const QString& name) const { return FFolder.filePath(name); }

    QTemporaryDir FFolder;
};

TEST_F(FileStreamTest, CreatesWritesAndReadsBack)
{
    {
        TFileStream stream(path("data.bin"), fmCreate);
        stream.WriteBuffer(QByteArray("first version"));
    }
    {
        // Opening for write starts at offset 0 and does not truncate, so five bytes are
        // overwritten and the size stays 13.
        TFileStream stream(path("data.bin"), fmOpenWrite | fmShareDenyWrite);
        stream.WriteBuffer(QByteArray("FIRST"));
    }
    TFileStream stream(path("data.bin"), fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(stream.Size(), 13);
    EXPECT_EQ(stream.ReadAll(), QByteArray("FIRST version"));
    // A stream opened read-only refuses writes with EWriteError.
    EXPECT_THROW(stream.WriteBuffer(QByteArray("x")), EWriteError);
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFile)
{
    TMemoryStream(QByteArray("old contents")).SaveToFile(path("data.bin"));
    TFileStream stream(path("data.bin"), fmCreate | fmShareExclusive);
    EXPECT_EQ(stream.Size(), 0);
}

TEST_F(FileStreamTest, MemoryStreamRoundTripsThroughAFile)
{
    // The explicit length keeps the embedded NUL and the text after it; the CR LF must also
    // survive unchanged.
    const QByteArray data("line 1\r\nline 2\0end", 18);
    TMemoryStream(data).SaveToFile(path("copy.bin"));
    TMemoryStream loaded;
    // The upper-case name must reach the file saved under the lower-case one.
    loaded.LoadFromFile(path("COPY.BIN"));
    EXPECT_EQ(loaded.Memory(), data);
}

TEST_F(FileStreamTest, FailuresRaiseWithThePlatformMessages)
{
    const QString missing = path("missing.bin");
    EXPECT_EQ(
        messageOf<EFOpenError>([&] { TFileStream(missing, fmOpenRead); }),
        QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified.").arg(missing));
    // Opening a missing file for read and write must neither succeed nor create it.
    EXPECT_THROW(TFileStream(missing, fmOpenReadWrite), EFOpenError);
    EXPECT_FALSE(platform::fs::exists(missing));

    const QString nowhere = path("no/such/folder.bin");
    EXPECT_EQ(
        messageOf<EFCreateError>([&] { TFileStream(nowhere, fmCreate); }),
        QStringLiteral("Cannot create file \"%1\". The system cannot find the path specified.").arg(nowhere));

    const QString locked = path("locked.bin");
    TMemoryStream(QByteArray("x")).SaveToFile(locked);
    // The injected Open fault makes an existing file fail to open, which gives the access-denied
    // message.
    platform::fs::injectFault(locked, platform::fs::Operation::Open);
    EXPECT_EQ(messageOf<EFOpenError>([&] { TFileStream(locked, fmOpenRead); }),
              QStringLiteral("Cannot open file \"%1\". Access is denied.").arg(locked));
}
