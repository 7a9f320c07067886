/*
 * Checks how ApplyTransparency sets the alpha of PI pictures. With no mask, the transparency style
 * (flat, linear, circular or shape dither) shapes the alpha. A given mask is instead laid out over
 * the picture by its alignment. The set or multiply mode decides whether the result replaces or
 * scales the alpha already there. Helpers build pictures of one colour and alpha, build masks from
 * text patterns and read back one pixel's alpha, and each table case runs on a fresh picture so no
 * case sees another's result.
 */
#include "formats/PITransparencyOps.h"

#include "formats/PIPixelOps.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// One expected result: the alpha read at pixel (x, y) after the call.
struct AlphaCheck
{
    int x, y, alpha;
};

// A table row for the no-mask test; startAlpha fills every pixel before the call, and an empty
// transparency is passed on as a null pointer.
struct TransparencyCase
{
    const char* name;
    int width, height;
    int startAlpha;
    std::optional<TPITransparencyValues> transparency;
    TPIAlphaMode mode;
    std::vector<AlphaCheck> checks;
};

int AlphaAt(const QImage& picture, int x, int y)
{
    // Reads the pixel as a 32-bit word of row y, so the picture must have the 32-bit layout
    // NewPIPicture gives; x and y are not range-checked.
    return PIAlpha(reinterpret_cast<const quint32*>(picture.constScanLine(y))[x]);
}

QImage PictureWithAlpha(int width, int height, int alpha)
{
    QImage picture = NewPIPicture(width, height);
    // The colour 10, 20, 30 is fixed so the test can check afterwards that only alpha changed.
    picture.fill(PIPixel(10, 20, 30, alpha));
    return picture;
}

// A mask whose red channel is 255 where the pattern has a '#', rows from the top.
QImage MaskOf(const std::vector<const char*>& rows)
{
    // The width comes from the first pattern row, so the list must not be empty and every row must
    // be at least that long.
    QImage mask = NewPIPicture(int(strlen(rows[0])), int(rows.size()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            reinterpret_cast<quint32*>(mask.scanLine(y))[x] = rows[y][x] == '#' ? 0xFFFF0000u : 0xFF000000u;
    return mask;
}

} // namespace

TEST(PITransparencyOpsTest, StylesShapeTheAlphaOfAPictureWithoutMask)
{
    // Flat with 50: on an opaque picture the alpha becomes 255 - 50 = 205.
    const TPITransparencyValues flat{ptsFlat, 50, 0, 0, 0};
    const auto linear = [](int direction) {
        return TPITransparencyValues{ptsLinear, 0, 255, 125, direction};
    };
    const TPITransparencyValues circular{ptsCircular, 0, 255, 125, 0};
    // Worked numbers: flat multiply scales the start alpha, 128 x 205 / 255 = 102.9, checked as
    // 103; linear 0 over 100 pixels goes from 252 at the left to 0 at the right with 128 at x =
    // 49; direction 10 leaves the alpha at 255 as if no transparency were given; circular is
    // opaque at the centre (19, 10) of a 40 x 20 picture and 0 at its corners and top edge.
    const TransparencyCase cases[] = {
        {"no transparency sets opaque", 3, 3, 0, std::nullopt, pamSet, {{0, 0, 255}, {2, 2, 255}}},
        {"flat on an opaque object", 4, 4, 255, flat, pamSet, {{0, 0, 205}, {3, 3, 205}}},
        {"flat multiplies", 4, 4, 128, flat, pamMultiply, {{1, 1, 103}}},
        {"linear 0 fades to the right",
         100,
         2,
         255,
         linear(0),
         pamSet,
         {{0, 0, 252}, {99, 1, 0}, {49, 0, 128}}},
        {"linear 90 fades to the top", 2, 100, 255, linear(90), pamSet, {{0, 99, 252}, {0, 0, 0}}},
        {"linear 180 fades to the left", 100, 2, 255, linear(180), pamSet, {{99, 0, 255}, {0, 0, 3}}},
        {"linear 270 fades to the bottom", 2, 100, 255, linear(270), pamSet, {{0, 0, 255}, {0, 99, 3}}},
        {"linear 315 fades to the bottom right",
         100,
         100,
         255,
         linear(315),
         pamSet,
         {{0, 0, 252}, {99, 0, 0}, {0, 99, 3}}},
        {"linear offset and bias limit",
         100,
         1,
         255,
         TPITransparencyValues{ptsLinear, 55, 100, 200, 0},
         pamSet,
         {{0, 0, 200}, {99, 0, 155}}},
        {"linear other direction keeps the value", 5, 5, 255, linear(10), pamSet, {{0, 0, 255}, {4, 4, 255}}},
        {"circular", 40, 20, 255, circular, pamSet, {{19, 10, 255}, {0, 0, 0}, {39, 19, 0}, {19, 0, 0}}},
    };
    // Each case starts from a new picture, with no mask and maNone alignment.
    for (const TransparencyCase& item : cases) {
        QImage picture = PictureWithAlpha(item.width, item.height, item.startAlpha);
        // The pointer refers into the const table row, which outlives the call.
        ApplyTransparency(picture, nullptr, maNone, item.mode,
                          item.transparency ? &*item.transparency : nullptr);
        for (const AlphaCheck& check : item.checks)
            EXPECT_EQ(AlphaAt(picture, check.x, check.y), check.alpha)
                << item.name << " at " << check.x << "," << check.y;
        // PIColorBits keeps the colour with zero alpha, so this checks that every style leaves the
        // red, green and blue of pixel (0, 0) as they were.
        EXPECT_EQ(PIColorBits(reinterpret_cast<const quint32*>(picture.constScanLine(0))[0]),
                  PIPixel(10, 20, 30, 0))
            << item.name;
    }
}

TEST(PITransparencyOpsTest, ShapeDitherFadesTheEdgeOfTheOpaquePart)
{
    // Shape dither with width 30 on a 40 x 40 opaque picture.
    const TPITransparencyValues dither{ptsShapeDither, 0, 255, 30, 0};
    QImage picture = PictureWithAlpha(40, 40, 255);
    ApplyTransparency(picture, nullptr, maNone, pamSet, &dither);
    // The centre stays near opaque and the alpha keeps falling toward the bottom edge, at y 33 and
    // then 36, reaching 0 at the corners.
    EXPECT_GT(AlphaAt(picture, 20, 20), 240);
    EXPECT_GT(AlphaAt(picture, 20, 20), AlphaAt(picture, 20, 33));
    EXPECT_GT(AlphaAt(picture, 20, 33), AlphaAt(picture, 20, 36));
    EXPECT_EQ(AlphaAt(picture, 0, 0), 0);
    EXPECT_EQ(AlphaAt(picture, 39, 39), 0);

    // With nothing opaque to start from, the centre stays at 0.
    QImage transparent = PictureWithAlpha(40, 40, 0);
    ApplyTransparency(transparent, nullptr, maNone, pamSet, &dither);
    EXPECT_EQ(AlphaAt(transparent, 20, 20), 0);
}

TEST(PITransparencyOpsTest, MasksOfAnotherSizeAreLaidOutByTheirAlignment)
{
    // Each row gives the mask pattern, its alignment, the picture size and the pixels expected
    // opaque ('#').
    struct MaskCase
    {
        const char* name;
        TPIMaskAlign align;
        std::vector<const char*> mask;
        int width, height;
        std::vector<const char*> expected;
    };
    // Worked layouts: a 2 x 2 mask tiled over 5 x 3 repeats every two pixels both ways; '#' over
    // '.' stretched to four rows gives two rows of each; an aligned 2 x 1 mask in a 3 x 2 picture
    // covers just its corner and the rest becomes 0.
    const MaskCase cases[] = {
        {"tile", maTile, {"#.", ".."}, 5, 3, {"#.#.#", ".....", "#.#.#"}},
        {"none tiles too", maNone, {"#."}, 3, 2, {"#.#", "#.#"}},
        {"stretch both ways", maStretchXY, {"#", "."}, 3, 4, {"###", "###", "...", "..."}},
        {"stretch across", maStretchX, {"#.", ".."}, 4, 3, {"##..", "....", "##.."}},
        {"stretch down", maStretchY, {"#.", ".."}, 3, 4, {"#.#", "#.#", "...", "..."}},
        {"top left", maAlignTopLeft, {"##"}, 3, 2, {"##.", "..."}},
        {"bottom left", maAlignBottomLeft, {"##"}, 3, 2, {"...", "##."}},
        {"top right", maAlignTopRight, {"##"}, 3, 2, {".##", "..."}},
        {"bottom right", maAlignBottomRight, {"##"}, 3, 2, {"...", ".##"}},
    };
    for (const MaskCase& item : cases) {
        // Every picture starts opaque, so any 0 in the result came from the mask.
        QImage picture = PictureWithAlpha(item.width, item.height, 255);
        const QImage mask = MaskOf(item.mask);
        // With pamSet and no transparency values the mask alone decides: 255 under '#' and 0
        // elsewhere.
        ApplyTransparency(picture, &mask, item.align, pamSet, nullptr);
        for (int y = 0; y < item.height; ++y)
            for (int x = 0; x < item.width; ++x)
                EXPECT_EQ(AlphaAt(picture, x, y), item.expected[y][x] == '#' ? 255 : 0)
                    << item.name << " at " << x << "," << y;
    }
}

TEST(PITransparencyOpsTest, AlignedMaskCoversOnlyTheObjectsCornerAndAMaskOfTheSameSizeIsReadDirectly)
{
    // A 10 x 10 red mask aligned bottom right on 50 x 40 covers x 40 to 49 and y 30 to 39; pixels
    // just left of or above that square become 0.
    QImage picture = PictureWithAlpha(50, 40, 255);
    QImage mask = NewPIPicture(10, 10);
    mask.fill(0xFFFF0000u);
    ApplyTransparency(picture, &mask, maAlignBottomRight, pamSet, nullptr);
    EXPECT_EQ(AlphaAt(picture, 40, 30), 255);
    EXPECT_EQ(AlphaAt(picture, 49, 39), 255);
    EXPECT_EQ(AlphaAt(picture, 39, 39), 0);
    EXPECT_EQ(AlphaAt(picture, 49, 29), 0);

    // Mask and picture are both 2 x 1 here, so although maTile is passed the mask is read pixel
    // for pixel.
    QImage same = PictureWithAlpha(2, 1, 200);
    QImage values = NewPIPicture(2, 1);
    // Pixel 1 gets red 100; pixel 0 keeps what NewPIPicture gave it, and the alpha there comes out
    // 0.
    reinterpret_cast<quint32*>(values.scanLine(0))[1] = PIPixel(100, 0, 0, 0);
    const TPITransparencyValues flat{ptsFlat, 50, 0, 0, 0};
    ApplyTransparency(same, &values, maTile, pamMultiply, &flat);
    EXPECT_EQ(AlphaAt(same, 0, 0), 0);
    // Red 100 is scaled by the flat 205 out of 255, about 80, and that is multiplied into the
    // existing 200, using IntMulDiv in the same order.
    EXPECT_EQ(AlphaAt(same, 1, 0), IntMulDiv(IntMulDiv(100, 205, 255), 200, 255));
}

TEST(PITransparencyOpsTest, AnEmptyMaskOrPictureLeavesNothingToFail)
{
    QImage picture = PictureWithAlpha(3, 3, 255);
    const QImage empty;
    // An empty mask is accepted and leaves pixel (1, 1) at 0 rather than raising.
    ApplyTransparency(picture, &empty, maTile, pamSet, nullptr);
    EXPECT_EQ(AlphaAt(picture, 1, 1), 0);
    QImage none;
    // A null picture stays null.
    ApplyTransparency(none, nullptr, maNone, pamSet, nullptr);
    EXPECT_TRUE(none.isNull());
}
