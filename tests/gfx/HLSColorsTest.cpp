/*
 * Checks the colour shading helpers, which take colours as 32-bit values with red in the low byte
 * and work through hue, luminance and saturation on a 0-240 scale. It also covers resolving system
 * colour indexes, gradient fills that end exactly on their two colours, and the placement of
 * button glyphs.
 */
#include "gfx/HLSColors.h"
#include "gfx/ButtonGlyphs.h"
#include "gfx/GradientFill.h"
#include "gfx/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr qint32 rgb(int r, int g, int b)
{
    // Red sits in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, the order
    // GetBitmapPixelColor returns.
    return qint32(r | (g << 8) | (b << 16));
}

} // namespace

// Worked by hand on the 0-240 scale: (128, 0, 0) is hue 0, luminance 60, saturation 240;
// (240, 240, 240) is grey at luminance 226; (240, 155, 20) is hue 25, luminance 122,
// saturation 211.
TEST(HLSColors, ShadesMatchTheHandWorkedTable)
{
    // The expected values fit lighter and darker moving luminance by the amount. Dark red's 60
    // becomes 90, which maps back to red 191. Button face's 226 becomes 196, and 196 × 255 / 240
    // rounds to 208. Blend weights fit a scale of 255: 200 × (255 − 30) / 255 ≈ 176, and 255 ×
    // (255 − 15) / 255 = 240.
    const struct
    {
        const char* name;
        qint32 result;
        qint32 expected;
    } cases[] = {
        {"lighter dark red by 30", gfx::lighterColor(rgb(128, 0, 0), 30), rgb(191, 0, 0)},
        {"darker button face by 30", gfx::darkerColor(rgb(240, 240, 240), 30), rgb(208, 208, 208)},
        {"lighter is capped at white", gfx::lighterColor(rgb(250, 250, 250), 200), rgb(255, 255, 255)},
        {"darker stops at black", gfx::darkerColor(rgb(20, 20, 20), 200), rgb(0, 0, 0)},
        {"adjust up is lighter", gfx::adjustColor(rgb(128, 0, 0), 30), rgb(191, 0, 0)},
        {"adjust down is darker", gfx::adjustColor(rgb(240, 240, 240), -30), rgb(208, 208, 208)},
        {"adjust by 256 changes nothing", gfx::adjustColor(rgb(1, 2, 3), 256), rgb(1, 2, 3)},
        {"black at 30 over light grey", gfx::blendColors(rgb(0, 0, 0), rgb(200, 200, 200), 30),
         rgb(176, 176, 176)},
        {"black at 15 over white", gfx::blendColors(rgb(0, 0, 0), rgb(255, 255, 255), 15),
         rgb(240, 240, 240)},
        {"complement of the hot-track orange", gfx::complementColor(rgb(240, 155, 20), 140),
         rgb(43, 122, 255)},
    };
    // Each case carries its name into the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;

    const gfx::HLSColor hls = gfx::colorToHLS(rgb(240, 155, 20));
    EXPECT_EQ(hls.Hue, 25);
    EXPECT_EQ(hls.Luminance, 122);
    EXPECT_EQ(hls.Saturation, 211);
}

TEST(HLSColors, SystemColoursAreResolvedFirst)
{
    // A high byte of 0xFF marks the low bits as a system colour index. Darkening it resolves
    // button face to (240, 240, 240) first, so it gives the same 208 as the literal case.
    const qint32 buttonFace = qint32(0xFF000000u | unsigned(gfx::COLOR_BTNFACE));
    EXPECT_EQ(gfx::darkerColor(buttonFace, 30), rgb(208, 208, 208));
    EXPECT_EQ(gfx::qColorOf(buttonFace), QColor(240, 240, 240));
}

TEST(GradientFill, FirstAndLastLinesAreTheEndColours)
{
    QImage image(3, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    // The second fill paints only column 0, black to (90, 0, 0), over the first fill.
    gfx::fillGradient(painter, image.rect(), Qt::white, QColor(240, 240, 240), Qt::Vertical);
    gfx::fillGradient(painter, QRect(0, 0, 1, 10), QColor(0, 0, 0), QColor(90, 0, 0), Qt::Vertical);
    painter.end();
    EXPECT_EQ(image.pixelColor(2, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 9), QColor(240, 240, 240));
    // With the end colours on rows 0 and 9, the ramp has 9 steps, so row 3 gets 90 × 3 / 9 = 30.
    EXPECT_EQ(image.pixelColor(0, 3), QColor(30, 0, 0));
}

TEST(ButtonGlyphs, ChevronAndCrossAreCentredAndMoveWhenPressed)
{
    // inkBox returns the bounding box of the pure-black pixels a glyph leaves on a white 20×20
    // image.
    const auto inkBox = [](bool pressed, bool chevron) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (chevron)
            gfx::drawChevron(painter, image.rect(), gfx::GlyphDirection::Down, true, pressed);
        else
            gfx::drawCross(painter, image.rect(), true, pressed);
        painter.end();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == Qt::black)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    EXPECT_EQ(inkBox(false, true), QRect(5, 7, 9, 5));
    // Pressing moves the same 9×5 chevron one pixel right and one down.
    EXPECT_EQ(inkBox(true, true), QRect(6, 8, 9, 5));
    EXPECT_EQ(inkBox(false, false), QRect(5, 6, 10, 8));
}
