/*
 * Tests picture loading chosen by file kind. GetImageFileKind maps a name's last extension to a
 * kind. LoadImageFromStream decodes raster, SVG, WebP, screenshot and vistrel content, and reports
 * through Handled whether that kind belongs to it. LoadPictureFromFile loads from a file and
 * reports failure by returning false, while LoadPictureFromStreamByKind reads stored pictures.
 * Helpers read fixtures from the test data folder and bundle a stream load's result with its
 * handled flag. A failed load is expected to leave the picture empty, and vistrel packages pass
 * through a global hook that the test replaces and then restores.
 */
#include "formats/QZPictureFiles.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "formats/PIObjects.h"
#include "formats/QZMetafilePlaceholder.h"
#include "formats/QZVistrelHook.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"
#include "gfx/TQZSVGImageFile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <webp/encode.h>

namespace {

QString PictureFixture(const char* name)
{
    return QStringLiteral(LINGROVE_TEST_DATA "/formats/pictures/") + QLatin1String(name);
}

QByteArray PictureBytes(const char* name)
{
    QFile file(PictureFixture(name));
    // A missing fixture gives empty bytes, so a test fails on the content it checks rather than on
    // opening the file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TPictureStreamLoad
{
    bool Result = false;
    bool Handled = false;
};

TPictureStreamLoad LoadPictureBytes(TPicture& APicture, const QByteArray& AData, const QString& AFileName)
{
    delphi::TMemoryStream stream(AData);
    TPictureStreamLoad load;
    // Each load wraps the bytes in a fresh memory stream, so earlier loads leave no stream
    // position behind.
    load.Result = LoadImageFromStream(APicture, stream, AFileName, load.Handled);
    return load;
}

const QImage& PictureBitmapOf(const TPicture& APicture)
{
    // A static empty image is returned when the picture holds no bitmap, so callers can check size
    // and pixels without testing for null.
    static const QImage none;
    const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(APicture.Graphic());
    return bitmap ? bitmap->Image() : none;
}

// A lossless WebP picture of two pixels: opaque red, then half-transparent blue.
QByteArray TwoPixelWebP()
{
    // Each pixel is blue, green, red, alpha. The stride of 8 bytes covers both pixels of the
    // single row.
    const uint8_t pixels[] = {0, 0, 255, 255, 255, 0, 0, 128};
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessBGRA(pixels, 2, 1, 8, &output);
    QByteArray data(reinterpret_cast<const char*>(output), qsizetype(size));
    // The encoder's buffer is copied into the QByteArray first, then released with WebPFree.
    WebPFree(output);
    return data;
}

TEST(QZPictureFiles, KindsFollowTheLastExtensionWhateverItsCase)
{
    const struct
    {
        const char* name;
        TQZImageFileKind kind;
    } cases[] = {
        {"x.ipp", ifkScreenshotObject},
        {"x.DIB", ifkBitmap},
        {"help.mrb", ifkSegmentedHypergraphic},
        {"a.JPEG", ifkJPEG},
        {"a.Jpg", ifkJPEG},
        {"a.jpeg", ifkJPEG},
        {"p.tiff", ifkTIFF},
        {"m.EMF", ifkMetafile},
        {"d.SVGZ", ifkSVGZ},
        {"g.vistrel", ifkVistrel},
        {"w.webp", ifkWebP},
        {"a.tar.gz", ifkUnknown},
        {"noextension", ifkUnknown},
        {"dir.png/file", ifkUnknown},
    };
    // Only the text after the final dot of the last path part counts. "a.tar.gz" is judged by "gz"
    // alone, and "dir.png/file" has no extension in its last part.
    for (const auto& c : cases)
        EXPECT_EQ(GetImageFileKind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(QZPictureFiles, RasterKindsDecodeTheSamePixels)
{
    // Red, green, blue over white, black, grey in every file.
    const QRgb expected[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                                 {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)}};
    // All four formats hold the same 3 x 2 picture, so each must decode to identical pixels, with
    // row 0 at the top.
    for (const char* name : {"bitmap.bmp", "rgb24.pcx", "picture.tif", "picture.tga"}) {
        TPicture picture;
        const TPictureStreamLoad load =
            LoadPictureBytes(picture, PictureBytes(name), QString::fromLatin1(name));
        ASSERT_TRUE(load.Result && load.Handled) << name;
        const QImage& image = PictureBitmapOf(picture);
        ASSERT_EQ(image.size(), QSize(3, 2)) << name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.pixel(x, y), expected[y][x]) << name << " " << x << "," << y;
    }
}

TEST(QZPictureFiles, ContentDecidesAndOnlyBitmapKindsReadPcx)
{
    const QByteArray pcx = PictureBytes("rle8.pcx");
    TPicture picture;
    // The data is PCX under a .tga name. It still loads, so among the bitmap kinds the content,
    // not the extension, picks the decoder.
    EXPECT_TRUE(LoadPictureBytes(picture, pcx, QStringLiteral("x.tga")).Result);
    EXPECT_EQ(picture.Width(), 4);
    // Under a JPEG name the same bytes are claimed but fail to load. The failure also clears the
    // picture loaded just before.
    const TPictureStreamLoad asJpeg = LoadPictureBytes(picture, pcx, QStringLiteral("x.jpg"));
    EXPECT_TRUE(asJpeg.Handled);
    EXPECT_FALSE(asJpeg.Result);
    EXPECT_TRUE(picture.Empty());
}

TEST(QZPictureFiles, JpegPngAndGifKeepTheirBytesAndGifItsTransparentColour)
{
    for (const char* name : {"photo.JPEG", "picture.png", "transparent.gif"}) {
        TPicture picture;
        ASSERT_TRUE(LoadPictureBytes(picture, PictureBytes(name), QString::fromLatin1(name)).Result) << name;
        // The original file bytes are kept unchanged as the bitmap's data.
        EXPECT_EQ(dynamic_cast<const TBitmapGraphic*>(picture.Graphic())->Data(), PictureBytes(name)) << name;
    }
    TPicture gif;
    LoadPictureBytes(gif, PictureBytes("transparent.gif"), QStringLiteral("t.gif"));
    // Indexes 0, 1, 3 over 2, 3, 0; index 3 is the transparent one.
    EXPECT_EQ(PictureBitmapOf(gif).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(PictureBitmapOf(gif).pixel(2, 0)), 0);
    EXPECT_EQ(qAlpha(PictureBitmapOf(gif).pixel(1, 1)), 0);
    EXPECT_EQ(PictureBitmapOf(gif).pixel(0, 1), qRgb(0, 0, 255));
}

TEST(QZPictureFiles, WebPKeepsItsAlphaAndIsReadFromTheStart)
{
    delphi::TMemoryStream stream(TwoPixelWebP());
    // Starting the stream five bytes in shows that the loader reads from position 0, whatever the
    // stream's current position.
    stream.SetPosition(5);
    TPicture picture;
    bool handled = false;
    ASSERT_TRUE(LoadImageFromStream(picture, stream, QStringLiteral("w.webp"), handled));
    const QImage& image = PictureBitmapOf(picture);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 128);
    // The half-transparent pixel still reports a blue channel of 255.
    EXPECT_EQ(qBlue(image.pixel(1, 0)), 255);
    // It is kept as a PNG picture.
    EXPECT_TRUE(dynamic_cast<const TBitmapGraphic*>(picture.Graphic())->Data().startsWith("\x89PNG"));

    const TPictureStreamLoad broken =
        LoadPictureBytes(picture, TwoPixelWebP().left(20), QStringLiteral("w.webp"));
    EXPECT_TRUE(broken.Handled);
    EXPECT_FALSE(broken.Result);
    EXPECT_TRUE(picture.Empty());
}

TEST(QZPictureFiles, SvgAndGzippedSvgBecomeSvgPictures)
{
    const struct
    {
        const char* name;
        QByteArray data;
        bool loads;
    } cases[] = {
        {"d.svg", PictureBytes("drawing.svg"), true},
        {"d.svgz", PictureBytes("drawing.svgz"), true},
        // Plain SVG under the gzip name, a gzip stream cut short, no SVG at all.
        {"d.svgz", PictureBytes("drawing.svg"), false},
        {"d.svgz", PictureBytes("drawing.svgz").chopped(10), false},
        {"d.svgz", PictureBytes("a.tar.gz"), false},
    };
    // The SVG kinds follow from the name, so every case is handled. Only content that really is of
    // the named kind loads, sized from the drawing as 30 x 20.
    for (const auto& c : cases) {
        TPicture picture;
        const TPictureStreamLoad load = LoadPictureBytes(picture, c.data, QString::fromLatin1(c.name));
        EXPECT_TRUE(load.Handled) << c.name;
        EXPECT_EQ(load.Result, c.loads) << c.name;
        if (c.loads) {
            EXPECT_NE(dynamic_cast<const TQZSVGImageFile*>(picture.Graphic()), nullptr) << c.name;
            EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(30, 20)) << c.name;
        }
    }
}

TEST(QZPictureFiles, VistrelPackagesGoThroughTheHook)
{
    const TQZReadVistrelPackageHook saved = QZReadVistrelPackageHook;
    const QByteArray package = PictureBytes("package.vistrel");
    TPicture picture;
    // With no hook installed, a vistrel package is still claimed but cannot load.
    QZReadVistrelPackageHook = nullptr;
    TPictureStreamLoad load = LoadPictureBytes(picture, package, QStringLiteral("p.vistrel"));
    EXPECT_TRUE(load.Handled);
    EXPECT_FALSE(load.Result);

    QByteArray seen;
    // The hook receives the stream and the picture to fill, and its return value becomes the
    // load's result. Here it ignores the package and loads a 3-pixel-wide PNG.
    QZReadVistrelPackageHook = [&seen](delphi::TStream& AStream, TPicture& APicture) {
        seen = AStream.ReadAll();
        return APicture.LoadBitmapFromData(PictureBytes("picture.png"));
    };
    load = LoadPictureBytes(picture, package, QStringLiteral("p.vistrel"));
    // The hook is restored before any assertion can end the test, so the lambda holding a
    // reference to the local seen never outlives it.
    QZReadVistrelPackageHook = saved;
    EXPECT_TRUE(load.Result);
    EXPECT_EQ(seen, package);
    EXPECT_EQ(picture.Width(), 3);
}

TEST(QZPictureFiles, MetafilesHypergraphicsAndUnknownKindsAreNotHandledByTheStreamLoader)
{
    // The stream loader leaves these kinds to other loaders: it does not claim them, returns false
    // and leaves the picture empty.
    for (const char* name : {"placeable.wmf", "frame.emf", "legacy.shg", "a.tar.gz"}) {
        TPicture picture;
        const TPictureStreamLoad load =
            LoadPictureBytes(picture, PictureBytes(name), QString::fromLatin1(name));
        EXPECT_FALSE(load.Handled) << name;
        EXPECT_FALSE(load.Result) << name;
        EXPECT_TRUE(picture.Empty()) << name;
    }
}

TEST(QZPictureFiles, TheFileLoaderReadsMetafilesAsPlaceholdersAndNeverRaises)
{
    const struct
    {
        const char* name;
        bool loads;
        QSize size;
    } cases[] = {
        {"placeable.wmf", true, QSize(96, 48)}, {"frame.emf", true, QSize(96, 48)},
        {"photo.JPEG", true, QSize(40, 30)},    {"drawing.svg", true, QSize(30, 20)},
        {"legacy.shg", false, QSize()},         {"hostile/huge.bmp", false, QSize()},
        {"missing.png", false, QSize()},        {"missing.bmp", false, QSize()},
    };
    for (const auto& c : cases) {
        TPicture picture;
        // Missing files, an unreadable hypergraphic and an oversized bitmap all come back as false
        // rather than as exceptions.
        EXPECT_EQ(LoadPictureFromFile(picture, PictureFixture(c.name)), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(QSize(picture.Width(), picture.Height()), c.size) << c.name;
        }
    }
    TPicture metafile;
    LoadPictureFromFile(metafile, PictureFixture("placeable.wmf"));
    // Metafiles become placeholder graphics rather than bitmaps.
    EXPECT_NE(dynamic_cast<const TQZMetafilePlaceholder*>(metafile.Graphic()), nullptr);
}

TEST(QZPictureFiles, TheFileStreamLoaderLetsOpeningErrorsThrough)
{
    TPicture picture;
    bool handled = false;
    // Unlike LoadPictureFromFile, this loader lets the open failure escape as EFOpenError.
    EXPECT_THROW(LoadImageFromFile(picture, PictureFixture("missing.png"), nullptr, handled), EFOpenError);
    EXPECT_TRUE(LoadImageFromFile(picture, PictureFixture("rle8.pcx"), nullptr, handled));
    EXPECT_TRUE(handled);
}

TEST(QZPictureFiles, StoredPicturesReadBitmapsAndMetafilesThemselves)
{
    const struct
    {
        const char* name;
        const char* storedAs;
        bool loads;
    } cases[] = {
        {"bitmap.bmp", "b.bmp", true},
        {"placeable.wmf", "m.wmf", true},
        {"rgb24.pcx", "p.pcx", true},
        // Under a bitmap's name the content decides; a metafile's name needs a metafile header.
        {"picture.png", "b.dib", true},
        {"bitmap.bmp", "m.emf", false},
        {"legacy.shg", "h.shg", false},
    };
    // Each stored picture is read from memory under its stored name, and that name picks the
    // reader.
    for (const auto& c : cases) {
        delphi::TMemoryStream stream(PictureBytes(c.name));
        TPicture picture;
        EXPECT_EQ(LoadPictureFromStreamByKind(picture, stream, QString::fromLatin1(c.storedAs)), c.loads)
            << c.storedAs;
    }
}

TEST(QZPictureFiles, HostilePicturesFailWithAnEmptyPicture)
{
    for (const char* name : {"hostile/huge.pcx", "hostile/huge.bmp", "hostile/huge.tga", "hostile/cut.pcx"}) {
        TPicture picture;
        // The picture first holds a valid bitmap, so the test can see that a failed load clears
        // it.
        ASSERT_TRUE(picture.LoadBitmapFromData(PictureBytes("picture.png")));
        const TPictureStreamLoad load =
            LoadPictureBytes(picture, PictureBytes(name), QString::fromLatin1(name));
        EXPECT_TRUE(load.Handled) << name;
        EXPECT_FALSE(load.Result) << name;
        EXPECT_TRUE(picture.Empty()) << name;
    }
}

} // namespace

TEST(QZPictureFiles, ScreenshotImagesGiveTheirCompositeAndHandOverTheirHotspots)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/formats/ipp/callout_line_text.ipp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    delphi::TMemoryStream stream(file.readAll());
    TPicture picture;
    TQZPictureHotspots hotspots;
    bool handled = false;
    // Passing a hotspot list asks the loader to hand over the hotspots it reads along with the
    // composite image.
    EXPECT_TRUE(LoadImageFromStream(picture, stream, QStringLiteral("shot.IPP"), handled, &hotspots));
    EXPECT_TRUE(handled);
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(320, 200));
    ASSERT_EQ(hotspots.size(), 2u);
    EXPECT_EQ(hotspots[0]->DisplayName(), "Hotspot1");

    delphi::TMemoryStream damaged(QByteArray("\x01\x02\x03"));
    hotspots.clear();
    // Three bytes cannot form a screenshot object. The load is still handled but fails, clears the
    // picture and adds nothing to the hotspot list cleared beforehand.
    EXPECT_FALSE(LoadImageFromStream(picture, damaged, QStringLiteral("shot.ipp"), handled, &hotspots));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(hotspots.empty());
}
