/*
 * Tests the byte helpers. StringToBytes and BytesToString convert text to and from UTF-16
 * little-endian bytes. WriteToBytes and WriteToBytes2 pack one or two memory blocks into a byte
 * array, and ReadFromBytes and ReadFromBytes2 copy bytes back out into targets. Bad counts raise
 * an EMathDebugException, whose message the tests compare.
 */
#include "equation/foundations/MathBytePacking.h"

#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

namespace {

// The text of the equation error a call raises; empty when it raises none.
template <typename Call> QString BytePackingErrorOf(Call ACall)
{
    // An exception that is not an EMathException passes through and fails the test. An
    // EMathException of another subclass fails the dynamic_cast check, but its message is still
    // returned.
    try {
        ACall();
    } catch (const EMathException& e) {
        EXPECT_NE(dynamic_cast<const EMathDebugException*>(&e), nullptr);
        return e.Message();
    }
    return {};
}

} // namespace

TEST(EqFoundationsBytePacking, StringsAsUtf16LittleEndian)
{
    const QString text = QStringLiteral("aé") + QString::fromUcs4(U"\U0001D44E");
    const QByteArray bytes = StringToBytes(text);
    // Each UTF-16 unit is written low byte first, and the character above U+FFFF becomes a
    // surrogate pair, so three characters take eight bytes.
    EXPECT_EQ(bytes, QByteArray("a\0\xE9\0\x35\xD8\x4E\xDC", 8));
    EXPECT_EQ(BytesToString(bytes), text);
    EXPECT_TRUE(StringToBytes(QString()).isEmpty());
    EXPECT_TRUE(BytesToString(QByteArray()).isEmpty());
}

TEST(EqFoundationsBytePacking, WriteAndReadTwoBlocks)
{
    const quint16 first = 0x0102;
    const quint8 second = 0x03;
    const QByteArray bytes = WriteToBytes2(&first, &second, 2, 1);
    // The two blocks lie end to end: the quint16's two bytes, low byte first, then the single
    // quint8.
    EXPECT_EQ(bytes, QByteArray("\x02\x01\x03", 3));
    EXPECT_EQ(WriteToBytes(&first, 2), QByteArray("\x02\x01", 2));

    quint16 readFirst = 0;
    quint8 readSecond = 0;
    ReadFromBytes2(bytes, &readFirst, &readSecond, 2, 1);
    EXPECT_EQ(readFirst, first);
    EXPECT_EQ(readSecond, second);
    quint8 single = 0;
    // A one-byte read takes the array's first byte, 0x02.
    ReadFromBytes(bytes, &single, 1);
    EXPECT_EQ(single, 0x02);
}

TEST(EqFoundationsBytePacking, BadCountsRaiseDebugErrors)
{
    const char source[4] = {1, 2, 3, 4};
    const QByteArray three("\x07\x08\x09", 3);
    char target1[8] = {};
    char target2[8] = {};
    // Every count must be positive; zero or a negative count is refused with a message naming the
    // count.
    EXPECT_EQ(BytePackingErrorOf([&] { WriteToBytes(source, 0); }),
              QStringLiteral("Invalid WriteToBytes Count"));
    EXPECT_EQ(BytePackingErrorOf([&] { WriteToBytes2(source, source, 0, 0); }),
              QStringLiteral("Invalid WriteToBytes2 Count1"));
    EXPECT_EQ(BytePackingErrorOf([&] { WriteToBytes2(source, source, 1, -1); }),
              QStringLiteral("Invalid WriteToBytes2 Count2"));
    // Reading four bytes from a three-byte array and reading zero bytes raise the same message.
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes(three, target1, 4); }),
              QStringLiteral("Invalid ReadFromBytes"));
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes(three, target1, 0); }),
              QStringLiteral("Invalid ReadFromBytes"));
    // 2 + 2 is more than the array's 3 bytes, so the total is refused.
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes2(three, target1, target2, 2, 2); }),
              QStringLiteral("Invalid ReadFromBytes2 bytes count"));
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes2(three, target1, target2, 0, 2); }),
              QStringLiteral("Invalid ReadFromBytes2 Count1"));
    // Neither refusal above wrote to target1.
    EXPECT_EQ(target1[0], 0);

    // The first block is copied before the second count fails.
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes2(three, target1, target2, 2, 0); }),
              QStringLiteral("Invalid ReadFromBytes2 Count2"));
    EXPECT_EQ(target1[0], 7);
    EXPECT_EQ(target1[1], 8);
    EXPECT_EQ(target2[0], 0);
}

// A negative second count must not let the first block read past the array.
TEST(EqFoundationsBytePacking, FirstBlockLongerThanTheArrayIsRefused)
{
    const QByteArray two("\x01\x02", 2);
    char target1[8] = {};
    char target2[8] = {};
    // 5 + -3 = 2 matches the array size, so a check on the total alone would pass. The call must
    // still be refused with the bytes count message and copy nothing.
    EXPECT_EQ(BytePackingErrorOf([&] { ReadFromBytes2(two, target1, target2, 5, -3); }),
              QStringLiteral("Invalid ReadFromBytes2 bytes count"));
    EXPECT_EQ(target1[0], 0);
}
