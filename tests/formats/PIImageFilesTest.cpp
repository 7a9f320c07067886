/*
 * Loads stored picture files with TPIImage and LoadScreenshotImagePicture and checks what each
 * yields. A file is read through a TMemoryStream with hotspots and objects both requested, and
 * saving writes through the same stream type so the bytes can be compared. The tests cover a full
 * sample with callout, line, text and hotspots saved back byte for byte, older and unusual
 * records, and files that must be refused. A refused file must throw EQZException, or return false
 * and leave no hotspots.
 */
#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"
#include "formats/PIImageLoader.h"

#include <QFile>
#include <gtest/gtest.h>

using delphi::TMemoryStream;

namespace {

QByteArray IppFixture(const char* AName)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/formats/ipp/") + QLatin1String(AName));
    // A missing fixture fails the test here, and readAll then returns an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AName;
    return file.readAll();
}

std::unique_ptr<TPIImage> LoadedFile(const QByteArray& ABytes)
{
    // The file replaces the 1 x 1 size. The two true arguments ask for hotspots and objects.
    auto image = std::make_unique<TPIImage>(1, 1);
    TMemoryStream stream(ABytes);
    image->LoadFromStream(stream, true, true);
    return image;
}

QByteArray SavedFile(TPIImage& AImage)
{
    TMemoryStream stream;
    AImage.SaveToStream(stream);
    return stream.Memory();
}

} // namespace

TEST(PIImageFilesTest, TheCalloutFileReadsAndSavesByteForByte)
{
    const QByteArray original = IppFixture("callout_line_text.ipp");
    const auto image = LoadedFile(original);
    ASSERT_EQ(image->ObjectCount(), 3);
    ASSERT_EQ(image->HotspotCount(), 2);
    EXPECT_EQ(image->PaintDIB.DIB().size(), QSize(320, 200));
    EXPECT_EQ(image->PaintDIB.DIB().pixel(90, 50), 0xffffffe6u) << "stored composite kept as read";

    const auto* callout = dynamic_cast<const TPICallout*>(image->Object(0));
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->Lines(), (QStringList{QStringLiteral("Save first"), QStringLiteral("then close")}));
    EXPECT_EQ(callout->Font().Name, QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(callout->HitTest(90, 50));
    EXPECT_FALSE(callout->HitTest(32, 22)) << "the ellipse's transparent corner";
    const auto* line = dynamic_cast<const TPILine*>(image->Object(1));
    ASSERT_TRUE(line);
    EXPECT_EQ(std::tuple(line->EndCap(), line->Color(), line->Shadow()->Style()),
              std::tuple(2, 0x0000FF, pssDropShadow));
    const auto* text = dynamic_cast<const TPIText*>(image->Object(2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Lines(), QStringList{QStringLiteral("Click \u00e9 here")});
    EXPECT_EQ(std::tuple(text->Font().Style, text->Font().Color), std::tuple(int(fsBold), 0x0000FF));
    // Hotspot data stays in single bytes, so the é is the one byte 0xE9 rather than UTF-8.
    EXPECT_EQ(image->Hotspot(1)->HLPData, "caf\xe9.htm");

    const QByteArray saved = SavedFile(*image);
    EXPECT_EQ(saved, original) << "the program writes what the maker wrote";
    // A second round trip of the saved bytes gives the same bytes again.
    EXPECT_EQ(SavedFile(*LoadedFile(saved)), saved);
}

TEST(PIImageFilesTest, ThePictureLoaderDrawsTheStoredComposite)
{
    QImage picture;
    bool transparent = true;
    std::vector<std::unique_ptr<TPIHotspot>> hotspots;
    ASSERT_TRUE(
        LoadScreenshotImagePicture(IppFixture("callout_line_text.ipp"), picture, transparent, &hotspots));
    EXPECT_FALSE(transparent);
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.size(), QSize(320, 200));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255)) << "alpha 0 takes no part";
    ASSERT_EQ(hotspots.size(), 2u);
    // The hint joins the hotspot's name and its target.
    EXPECT_EQ(hotspots[0]->Hint(), "Hotspot1, target = intro.htm");
}

TEST(PIImageFilesTest, OlderAndOddRecordsRead)
{
    // The text object survives a property the reader does not know, and its later properties are
    // still read.
    const auto unknown = LoadedFile(IppFixture("unknown_property.ipp"));
    ASSERT_EQ(unknown->ObjectCount(), 1);
    const auto* kept = dynamic_cast<const TPIText*>(unknown->Object(0));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Lines(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(kept->Font().Name, QStringLiteral("Arial")) << "read on after the skipped property";

    // Text lines stored in UTF-7 decode to Unicode, including U+263A.
    const auto utf7 = LoadedFile(IppFixture("utf7_lines.ipp"));
    ASSERT_EQ(utf7->ObjectCount(), 1);
    EXPECT_EQ(dynamic_cast<const TPIText&>(*utf7->Object(0)).Lines(),
              (QStringList{QStringLiteral("Hi \u263a"), QStringLiteral("1 + 1")}));

    // Here the composite is zlib-compressed and the object picture is RLE8. In the 4 x 2 object
    // picture, row 1 is the bottom row.
    const auto compressed = LoadedFile(IppFixture("zlib_rle8.ipp"));
    EXPECT_EQ(compressed->PaintDIB.DIB().pixel(7, 3), qRgba(200, 180, 210, 255));
    ASSERT_EQ(compressed->ObjectCount(), 1);
    const QImage& rle = compressed->Object(0)->DrawDIB.DIB();
    ASSERT_EQ(rle.size(), QSize(4, 2));
    EXPECT_EQ(rle.pixel(0, 1) & 0xffffff, qRgb(255, 0, 0) & 0xffffff) << "bottom row red";
    EXPECT_EQ(rle.pixel(3, 1) & 0xffffff, qRgb(0, 0, 255) & 0xffffff);
    EXPECT_EQ(rle.pixel(1, 0) & 0xffffff, qRgb(0, 0, 255) & 0xffffff);

    // A picture with a core header loads as its 2 x 2 colours, compared without alpha.
    const QImage core = LoadedFile(IppFixture("core_header.ipp"))->PaintDIB.DIB();
    ASSERT_EQ(core.size(), QSize(2, 2));
    EXPECT_EQ(core.pixel(0, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(core.pixel(1, 0) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(core.pixel(0, 1) & 0xffffff, 0x0000ffu);
}

TEST(PIImageFilesTest, RefusedFilesFailCleanly)
{
    // Each file must fail both ways. LoadFromStream throws EQZException, with the given message
    // where one is set. LoadScreenshotImagePicture returns false and leaves no hotspots behind.
    const struct
    {
        const char* file;
        QString message;
    } cases[] = {
        {"v2.ipp", QStringLiteral("Invalid image file")},
        {"hostile/huge_width.ipp", {}},
        {"hostile/truncated_record.ipp", {}},
        {"hostile/count_7fffffff.ipp", {}},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = IppFixture(c.file);
        try {
            LoadedFile(bytes);
            ADD_FAILURE() << c.file << " was read";
        } catch (const EQZException& e) {
            if (!c.message.isEmpty())
                EXPECT_EQ(e.Message(), c.message) << c.file;
        }
        QImage picture;
        bool transparent = false;
        std::vector<std::unique_ptr<TPIHotspot>> hotspots;
        EXPECT_FALSE(LoadScreenshotImagePicture(bytes, picture, transparent, &hotspots)) << c.file;
        EXPECT_TRUE(hotspots.empty());
    }
}
