/*
 * Checks TQZXMLOutput, the byte buffer the topic writer fills. Callers ask Room for a number of
 * bytes, write into the pointer it returns, and may use Rewind to give back what they did not use.
 * Take hands over everything written so far and empties the buffer. CountNewUnits reports the
 * UTF-16 units of the bytes added since its last call.
 */
#include "topic/QZXMLOutput.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>

namespace {

void Append(TQZXMLOutput& Output, const QByteArray& Bytes)
{
    // Room must return at least Bytes.size() writable bytes, which are filled at once.
    std::memcpy(Output.Room(Bytes.size()), Bytes.constData(), size_t(Bytes.size()));
}

} // namespace

TEST(TopicXMLOutput, PiecesOfAnySizeJoinInOrder)
{
    TQZXMLOutput output;
    QByteArray expected;
    // Small pieces make the buffer grow many times; one piece is larger than all before it.
    for (int piece = 0; piece < 40000; ++piece) {
        const QByteArray bytes = QByteArray::number(piece) + ',';
        Append(output, bytes);
        expected += bytes;
    }
    // 3 << 20 is 3145728 bytes, more than the roughly 230000 bytes of the 40000 small pieces.
    const QByteArray large(3 << 20, 'x');
    Append(output, large);
    expected += large;
    Append(output, "end");
    expected += "end";
    EXPECT_EQ(output.Take(), expected);
    // Take leaves nothing behind, so a second Take is empty.
    EXPECT_TRUE(output.Take().isEmpty());
}

TEST(TopicXMLOutput, RewindGivesBackTheUnwrittenRoom)
{
    TQZXMLOutput output;
    char* room = output.Room(10);
    std::memcpy(room, "abc", 3);
    // Only "abc" of the 10 bytes asked for was written, so the next piece must follow the c
    // directly.
    output.Rewind(room + 3);
    Append(output, "d");
    EXPECT_EQ(output.Take(), "abcd");
}

TEST(TopicXMLOutput, CountsUnitsOfNewBytesWhileTheBufferGrows)
{
    TQZXMLOutput output;
    // "ä" is one unit in two bytes, the emoji two units in four bytes.
    const QByteArray text = QString::fromUtf8("a\u00E4\U0001F600").toUtf8();
    int expected = 0;
    for (int piece = 0; piece < 30000; ++piece) {
        Append(output, text);
        expected += 4;
        // The check runs at pieces 0, 7000, 14000, 21000 and 28000; the first one, after a single
        // piece, expects 4.
        if (piece % 7000 == 0) {
            EXPECT_EQ(output.CountNewUnits(), expected);
            expected = 0;
        }
    }
    EXPECT_EQ(output.CountNewUnits(), expected);
    // Counting again with nothing new gives 0.
    EXPECT_EQ(output.CountNewUnits(), 0);
}

TEST(TopicXMLOutput, OutputsAfterALargeOneHoldOnlyTheirOwnBytes)
{
    TQZXMLOutput output;
    Append(output, QByteArray(1 << 20, 'x'));
    ASSERT_EQ(output.Take().size(), 1 << 20);
    for (const qsizetype size : {qsizetype(0), qsizetype(3), qsizetype(1 << 20), qsizetype(3 << 20)}) {
        const QByteArray bytes(size, 'y');
        if (size > 0)
            Append(output, bytes);
        EXPECT_EQ(output.Take(), bytes) << size;
        // Each size starts from a cleared buffer, so a smaller output must not carry bytes left
        // over from the earlier 1 MiB one.
        output.Clear();
    }
}
