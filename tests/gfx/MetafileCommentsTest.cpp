/*
 * Checks WriteMetafileComment, which hands the sink one record: two 4-byte little-endian codes,
 * the rectangle as four 32-bit edges, a 32-bit payload size, then the payload. The header takes 28
 * bytes in all, and a header is written even when there is no payload.
 */
#include "gfx/MetafileComments.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

class RecordingSink : public IQZMetafileCommentSink
{
public:
    void WriteComment(const QByteArray& ARecord) override { Records.append(ARecord); }
    QList<QByteArray> Records;
};

} // namespace

TEST(MetafileComments, RecordIsHeaderPlusPayloadWithTheMagic)
{
    RecordingSink sink;
    const QByteArray png(1000, 'p');
    WriteMetafileComment(&sink, QZMetafileCommentPNGData, QRect(QPoint(1, 2), QPoint(10, 20)), png.size(),
                         png.constData());
    ASSERT_EQ(sink.Records.size(), 1);
    const QByteArray& record = sink.Records.first();
    // 28 header bytes plus the 1000-byte payload give 1028.
    ASSERT_EQ(record.size(), 1028);
    EXPECT_EQ(record.mid(0, 4), QByteArray::fromHex("cd0b0000"));
    EXPECT_EQ(record.mid(4, 4), QByteArray::fromHex("cdd50100"));
    // left, top, right and bottom edges (right and bottom exclusive, as the platform counts).
    EXPECT_EQ(record.mid(8, 16), QByteArray::fromHex("01000000020000000b00000015000000"));
    // 1000 is 0x3E8, stored low byte first.
    EXPECT_EQ(record.mid(24, 4), QByteArray::fromHex("e8030000"));
    EXPECT_EQ(record.mid(28), png);
}

TEST(MetafileComments, EmptyPayloadStillWritesTheHeader)
{
    RecordingSink sink;
    WriteMetafileCommentText(&sink, QZMetafileCommentFileName, QRect(), QByteArray());
    WriteMetafileComment(&sink, 77, QRect(), -5, "ignored");
    ASSERT_EQ(sink.Records.size(), 2);
    EXPECT_EQ(sink.Records[0].size(), 28);
    // A negative size is written as 0, and the pointed-to bytes are not copied.
    EXPECT_EQ(sink.Records[1].mid(24, 4), QByteArray(4, '\0'));
    // With a null sink the call must return without writing anything.
    WriteMetafileCommentText(nullptr, 512, QRect(), "no sink");
}
