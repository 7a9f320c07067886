/*
 * Checks the rectangle helpers for layout data and the byte form of a math block record. A
 * TLayoutData becomes a TRect around the baseline origin, UnionRectEx ignores only the all-zero
 * rectangle, and a TMathBlockRecord written through TValueWriter must read back through
 * TValueReader with the same fields.
 */
#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathBlockRecord.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>

TEST(EqFoundationsLayoutData, BoxAroundTheBaselineOrigin)
{
    const struct
    {
        TLayoutData data;
        TRect rect;
    } cases[] = {
        {{10, 3, -5, 0}, TRect(-5, -10, 0, 3)},
        {{10, 3, 5, 2}, TRect(0, -10, 5, 3)},
        {{0, 0, 0, 0}, TRect(0, 0, 0, 0)},
    };
    // With 10 and 3 the box reaches 10 above the baseline and 3 below; a negative width -5 places
    // it left of the origin, and the fourth value does not change the rectangle in these cases.
    for (const auto& c : cases)
        EXPECT_EQ(c.data.AsRect(), c.rect) << c.data.Width;
}

TEST(EqFoundationsLayoutData, UnionSkipsOnlyAllZeroRectangles)
{
    const TRect box(2, 3, 8, 9);
    EXPECT_EQ(UnionRectEx(TRect(), box), box);
    EXPECT_EQ(UnionRectEx(box, TRect()), box);
    // Empty by width but not all zero: it still counts.
    EXPECT_EQ(UnionRectEx(TRect(0, 0, 0, 20), box), TRect(0, 0, 8, 20));
    EXPECT_EQ(InflateRectVert(box, 2), TRect(2, 1, 8, 11));
}

TEST(EqFoundationsBlockRecord, EightLittleEndianBytes)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    TMathBlockRecord::Create(mbtProperties, 0x1234).StoreData(writer);
    // Eight little-endian bytes: two for the block type, two for the version 0x0100 that Create
    // sets, four for the size 0x1234.
    EXPECT_EQ(stream.Memory().toHex(), QByteArray("0200000134120000"));

    stream.SetPosition(0);
    TValueReader reader(stream);
    TMathBlockRecord loaded;
    loaded.LoadData(reader);
    EXPECT_EQ(loaded.BlockType, mbtProperties);
    EXPECT_EQ(loaded.Version, 0x0100);
    EXPECT_EQ(loaded.Size, 0x1234);
}
