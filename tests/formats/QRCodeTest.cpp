/*
 * Exercises TQRCode end to end. It checks the version encode chooses, the error it raises, that
 * unusual texts encode without raising, and the size, colours and offsets of the drawn symbol. It
 * also covers stretching to a client area and a replaceable renderer. Every test starts from
 * CallersCode, which turns on tilde processing and sets application indicator -1 before the text.
 * ErrorOf turns an EQZException into its message, so a test compares against kTooMuchData or an
 * empty string.
 */
#include "formats/QRCode.h"
#include "core/delphi/Exceptions.h"
#include "formats/QRTables.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The exact message encode raises when the data fit no version or no mode.
const QString kTooMuchData = QStringLiteral("Too much or invalid data for the QR code!");

// The barcode objects' settings.
TQRCode CallersCode(const QString& AText)
{
    TQRCode code;
    code.processTilde = true;
    code.applicationIndicator = -1;
    code.code = AText;
    return code;
}

QString ErrorOf(TQRCode& ACode)
{
    try {
        ACode.encode();
    } catch (const EQZException& e) {
        return e.Message();
    }
    return QString();
}

TEST(FormatsQRCode, VersionChoice)
{
    const struct
    {
        const char* Case;
        QString Text;
        TQRCodeECLevel Level;
        int Preferred;
        bool Automatic;
        int Version;
    } cases[] = {
        {"HELLO", "HELLO", LEVEL_L, 1, true, 1},
        {"preferred version kept when it holds the data", "HELLO", LEVEL_L, 5, true, 5},
        {"preferred version 0 clamped", "HELLO", LEVEL_L, 0, true, 1},
        {"preferred version 40 clamped", "HELLO", LEVEL_H, 40, true, 39},
        {"fixed version", QString(100, u'a'), LEVEL_L, 2, false, 2},
        {"271 bytes fit version 10 with its wider count", QString(271, u'a'), LEVEL_L, 1, true, 10},
        // With the narrow count of versions 1 to 9 they would fit version 10 too.
        {"272 bytes need version 11", QString(272, u'a'), LEVEL_L, 1, true, 11},
        {"3,283 digits fit version 26", QString(3283, u'7'), LEVEL_L, 1, true, 26},
        {"3,284 digits go on to version 27", QString(3284, u'7'), LEVEL_L, 1, true, 27},
        {"pass started at 27", QString(30, u'7'), LEVEL_M, 27, true, 27},
    };
    // Worked numbers: 271 'a' are the most bytes version 10 holds at level L, and one more goes to
    // version 11; 3,283 digits still fit version 26 and 3,284 need 27. A preferred version of 0
    // becomes 1 and 40 becomes 39.
    for (const auto& c : cases) {
        TQRCode code = CallersCode(c.Text);
        code.correctionLevel = c.Level;
        code.preferredVersion = c.Preferred;
        code.autoConfigurate = c.Automatic;
        code.encode();
        EXPECT_EQ(code.selectedVersion, c.Version) << c.Case;
        // The matrix side follows the chosen version at 17 plus 4 per version.
        EXPECT_EQ(code.matrix()->getMaxX(), 17 + 4 * c.Version) << c.Case;
    }
}

TEST(FormatsQRCode, DataThatDoNotFitOrFitNoModeRaiseTheDialogsText)
{
    TQRCode digits = CallersCode(QString(3000, u'1'));
    digits.correctionLevel = LEVEL_H;
    // 3,000 digits at level H fit no version under automatic choice, so encode throws and leaves
    // no matrix.
    EXPECT_EQ(ErrorOf(digits), kTooMuchData);
    EXPECT_EQ(digits.matrix(), nullptr);

    // Without automatic choice the symbol simply carries no data.
    digits.autoConfigurate = false;
    // With the version fixed at 3 the same data raise nothing and a matrix is still made.
    digits.preferredVersion = 3;
    EXPECT_EQ(ErrorOf(digits), QString());
    EXPECT_NE(digits.matrix(), nullptr);

    TQRCode binary;
    // 0x10000 is beyond one byte, so with the encoding left as is no mode fits; forcing qrBYTE
    // makes it encode.
    binary.setCodeBinary({'a', 0x10000, 'b'});
    EXPECT_EQ(ErrorOf(binary), kTooMuchData);
    binary.encoding = qrBYTE;
    EXPECT_EQ(ErrorOf(binary), QString());
}

TEST(FormatsQRCode, EveryTextEnds)
{
    // Mixed kanji, euro and digits, an emoji beyond the basic plane, half-width katakana, a
    // non-character with an unpaired surrogate, and texts of tildes: each must encode without
    // raising.
    const QString texts[] = {QString::fromUtf8("語€a1"),
                             QString::fromUtf8("😀 ok"),
                             QString::fromUtf8("ｱ1234567890"),
                             QString(QChar(0xFFFF)) + QChar(0xD800),
                             QStringLiteral("~"),
                             QStringLiteral("~e~d~")};
    for (const QString& text : texts) {
        TQRCode code = CallersCode(text);
        EXPECT_EQ(ErrorOf(code), QString()) << text.toStdString();
    }
}

TEST(FormatsQRCode, BitmapSizesColoursAndOffsets)
{
    TQRCode hello = CallersCode("HELLO");
    // Defaults give four pixels a module and a 30-pixel quiet zone: 21 x 4 + 2 x 30 = 144.
    const QImage symbol = hello.GetBitmap();
    EXPECT_EQ(symbol.size(), QSize(144, 144));
    EXPECT_EQ(symbol.format(), QImage::Format_RGB888);
    // GetBitmap also leaves CurrentX at the symbol's right edge.
    EXPECT_EQ(hello.CurrentX(), 144);
    // The quiet zone, the finder's dark ring and its light ring, four pixels a module.
    EXPECT_EQ(symbol.pixel(29, 29), qRgb(255, 255, 255));
    EXPECT_EQ(symbol.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(symbol.pixel(33, 33), qRgb(0, 0, 0));
    EXPECT_EQ(symbol.pixel(34, 34), qRgb(255, 255, 255));

    TQRCode small = CallersCode("HELLO");
    small.moduleWidth = 1;
    small.marginPixels = 1;
    // barColor 0x0000FF comes out red, so its lowest byte is the red channel.
    small.barColor = 0x0000FF;
    const QImage tiny = small.GetBitmap();
    // 21 one-pixel modules plus a one-pixel margin on each side: 23.
    EXPECT_EQ(tiny.size(), QSize(23, 23));
    EXPECT_EQ(tiny.pixel(1, 1), qRgb(255, 0, 0));

    TQRCode shifted = CallersCode("HELLO");
    shifted.offsetX = 5;
    shifted.offsetY = 7;
    QImage canvas(300, 300, QImage::Format_RGB32);
    QPainter painter(&canvas);
    shifted.paintBarcode(&painter);
    shifted.paintBarcode(nullptr);
    // CurrentX and CurrentY give the painted extent: 84 + 60 plus the offset.
    EXPECT_EQ(shifted.CurrentX(), 21 * 4 + 2 * 30 + 5);
    EXPECT_EQ(shifted.CurrentY(), 21 * 4 + 2 * 30 + 7);
    // The symbol starts at offset plus margin, so its first dark pixel is (35, 37).
    EXPECT_EQ(canvas.pixel(35, 37), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(34, 36), qRgb(255, 255, 255));
}

TEST(FormatsQRCode, EmptyBinaryDataDrawTheSymbolOfAnEmptyText)
{
    TQRCode text = CallersCode(QString());
    TQRCode binary = CallersCode("ignored");
    binary.setCodeBinary({});
    // Equal pixels show that setCodeBinary replaced the text and nothing of "ignored" was encoded.
    EXPECT_EQ(text.GetBitmap(), binary.GetBitmap());
    EXPECT_EQ(binary.selectedVersion, 1);
}

TEST(FormatsQRCode, AutoSizeStretchesTheSymbolToTheClientArea)
{
    TQRCode code = CallersCode("HELLO");
    // The client area is 87 x 87 with no margin and one-pixel modules, so painting stretches 21
    // modules over 87 pixels.
    code.Width = 87;
    code.Height = 87;
    code.marginPixels = 0;
    code.moduleWidth = 1;
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    QPainter painter(&canvas);
    code.paintBarcodeAutoSize(&painter);
    painter.end();
    // 21 modules stretched to 87 pixels: about four pixels each; the finder's corner is dark.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 255, 255));
    // Pixels beyond the 87-pixel area keep the green fill.
    EXPECT_EQ(canvas.pixel(90, 90), qRgb(0, 255, 0));
}

TEST(FormatsQRCode, ARendererStandsInForTheEncoder)
{
    // The renderer is global state; it is cleared right after use so later calls and tests draw
    // the real symbol again.
    SetQRCodeRenderer(
        [](const TQRCode& ACode) { return QImage(ACode.moduleWidth, 3, QImage::Format_ARGB32); });
    TQRCode code = CallersCode("HELLO");
    code.moduleWidth = 9;
    const QImage replaced = code.GetBitmap();
    SetQRCodeRenderer({});
    EXPECT_EQ(replaced.size(), QSize(9, 3));
    // GetBitmap turns the renderer's ARGB32 image into RGB888, the format of its own output.
    EXPECT_EQ(replaced.format(), QImage::Format_RGB888);
    // With the renderer cleared, module width 9 gives 21 x 9 + 60 = 249.
    EXPECT_EQ(code.GetBitmap().size(), QSize(21 * 9 + 60, 21 * 9 + 60));
}

} // namespace
