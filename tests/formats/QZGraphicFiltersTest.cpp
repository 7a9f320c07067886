/*
 * Tests that loading a picture by file name asks the registered graphic filters in list order.
 * Only entries whose extension list holds the file's extension, in any case, are asked, and
 * loading stops at the first one that returns a packed bitmap. Three filter functions record each
 * call in FilterCalls and return nothing, a 32-bit bitmap or a 24-bit one. The fixture clears that
 * record before each test and empties the global filter list after it, so registrations never
 * carry over from one test to the next.
 */
#include "formats/QZGraphicFilters.h"

#include "formats/QZPictureFiles.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QStringList FilterCalls;

// A packed bitmap of 2 x 1 pixels, bottom-up: red, then blue at half alpha when 32-bit.
void* FilterPackedDIB(int ABits)
{
    // Rows are padded to whole 32-bit words. For 2 pixels at 24 bits that is (48 + 31) / 32 * 4 =
    // 8 bytes, and at 32 bits it is (64 + 31) / 32 * 4 = 8 bytes.
    const int stride = (2 * ABits + 31) / 32 * 4;
    // calloc zeroes every header field that is not written below, and also the row padding after
    // the 24-bit pixels.
    auto* dib = static_cast<uchar*>(std::calloc(1, size_t(40 + stride)));
    qToLittleEndian<quint32>(40, dib);
    qToLittleEndian<qint32>(2, dib + 4);
    qToLittleEndian<qint32>(1, dib + 8);
    qToLittleEndian<quint16>(1, dib + 12);
    qToLittleEndian<quint16>(quint16(ABits), dib + 14);
    const uchar pixels32[] = {0, 0, 255, 255, 255, 0, 0, 128};
    const uchar pixels24[] = {0, 0, 255, 255, 0, 0};
    // Pixels are stored blue, green, red, then alpha when 32-bit. For 24 bits only 6 of the 8 row
    // bytes are copied, and the last two stay zero.
    std::memcpy(dib + 40, ABits == 32 ? pixels32 : pixels24, ABits == 32 ? 8 : 6);
    return dib;
}

void* FailingFilter(const char* AFileName)
{
    FilterCalls.append(QStringLiteral("failing ") + QString::fromLocal8Bit(AFileName));
    return nullptr;
}

void* AlphaFilter(const char* AFileName)
{
    FilterCalls.append(QStringLiteral("alpha ") + QString::fromLocal8Bit(AFileName));
    return FilterPackedDIB(32);
}

void* OpaqueFilter(const char*)
{
    FilterCalls.append(QStringLiteral("opaque"));
    return FilterPackedDIB(24);
}

class QZGraphicFilters : public ::testing::Test
{
protected:
    void SetUp() override { FilterCalls.clear(); }
    void TearDown() override { GraphicFilterList().clear(); }

    // Every entry gets the same description and no owner, so the only differences between entries
    // are the load function and the extension list.
    static void Add(TGraphicFilterLoadFunc ALoad, const char* AExtensions)
    {
        GraphicFilterList().push_back(std::make_unique<TGraphicFilter>(
            nullptr, ALoad, QByteArray("Pictures|*.*"), QByteArray(AExtensions)));
    }
};

TEST_F(QZGraphicFilters, AnEmptyListLoadsNothing)
{
    TPicture picture;
    EXPECT_FALSE(LoadPictureFromFile(picture, QStringLiteral("/pictures/photo.xyz")));
}

TEST_F(QZGraphicFilters, EntriesListingTheExtensionAreAskedUntilOneGivesAPicture)
{
    // The first entry lists only .abc and is skipped. The failing entry is asked but returns
    // nothing, so the uppercase .XYZ entry is tried next and succeeds. The last entry is therefore
    // never asked.
    Add(&OpaqueFilter, ".abc;");
    Add(&FailingFilter, ".xyz;.abc;");
    Add(&AlphaFilter, ".ABC;.XYZ;");
    Add(&OpaqueFilter, ".xyz;");
    TPicture picture;
    ASSERT_TRUE(LoadPictureFromFile(picture, QStringLiteral("/pictures/photo.Xyz")));
    EXPECT_EQ(FilterCalls, QStringList({"failing /pictures/photo.Xyz", "alpha /pictures/photo.Xyz"}));
    // A 32-bit bitmap keeps its alpha as a PNG picture.
    const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(picture.Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Image().pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(bitmap->Image().pixel(1, 0)), 128);
    EXPECT_TRUE(bitmap->Data().startsWith("\x89PNG"));
}

TEST_F(QZGraphicFilters, OtherBitmapsAreCopiedAsTheyAre)
{
    Add(&OpaqueFilter, ".xyz;");
    TPicture picture;
    ASSERT_TRUE(LoadPictureFromFile(picture, QStringLiteral("photo.xyz")));
    const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(picture.Graphic());
    EXPECT_EQ(bitmap->Image().pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_FALSE(bitmap->Image().hasAlphaChannel());
    // A 24-bit bitmap keeps no encoded data, unlike the 32-bit case above, which is kept as PNG
    // bytes.
    EXPECT_TRUE(bitmap->Data().isEmpty());
}

} // namespace
