/*
 * Table-driven checks of ApplyShape. Each case fills a picture with an opaque own colour, applies
 * a shape style with pen width, pen colour, inversion and rotation, keeps or drops the inside at a
 * chosen anti-alias level, and then checks alpha and colour at chosen pixels. Colour is compared
 * without alpha through PIColorBits, so one check covers both what the shape painted and what it
 * cleared. Two further tests cover a black pen and a shape with nothing to do.
 */
#include "formats/PIShapeOps.h"

#include "formats/PIPixelOps.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const quint32 ownColor = PIPixel(10, 20, 30, 0);
const quint32 redPen = PIPixel(255, 0, 0, 0);
// An edge pixel whose samples lie both inside and outside.
constexpr int partlyOpaque = -1;

// One expected pixel. Alpha is either an exact value or partlyOpaque, which accepts anything
// strictly between 0 and 255.
struct ShapeCheck
{
    int x, y;
    int alpha;
    quint32 color;
};

struct ShapeCase
{
    const char* name;
    int width, height;
    TPIShapeValues shape;
    bool keepInside;
    TPIAntiAlias antiAlias;
    std::vector<ShapeCheck> checks;
};

quint32 ShapedPixelAt(const QImage& picture, int x, int y)
{
    return reinterpret_cast<const quint32*>(picture.constScanLine(y))[x];
}

} // namespace

TEST(PIShapeOpsTest, ShapesClipThePictureToTheirOutline)
{
    const auto shapeOf = [](TPIShapeStyle style, int penWidth, bool invert = false, int rotation = 0) {
        return TPIShapeValues{style, penWidth, 0x0000FF, invert, rotation};
    };
    // The square in 20 by 10 spans columns 5 to 14, its pen columns 5 and 14 red. The width-2
    // rectangle pen covers columns 0, 1, 8 and 9. Mask style leaves every checked pixel at the pen
    // colour with alpha 0.
    const ShapeCase cases[] = {
        {"ellipse without pen keeps its inside",
         40,
         20,
         shapeOf(pssEllipse, 0),
         true,
         paaNone,
         {{0, 0, 0, ownColor}, {39, 19, 0, ownColor}, {20, 10, 255, ownColor}, {0, 10, 255, ownColor}}},
        {"supersampled ellipse",
         40,
         20,
         shapeOf(pssEllipse, 0),
         true,
         paaQuadruple,
         {{0, 0, 0, ownColor},
          {20, 10, 255, ownColor},
          {3, 4, partlyOpaque, ownColor},
          {9, 1, partlyOpaque, ownColor}}},
        {"inverted ellipse keeps its corners",
         40,
         20,
         shapeOf(pssEllipse, 0, true),
         true,
         paaNone,
         {{0, 0, 255, ownColor}, {20, 10, 0, ownColor}}},
        {"rectangle pen without inside",
         10,
         10,
         shapeOf(pssRectangle, 2),
         false,
         paaTriple,
         {{0, 0, 255, redPen}, {1, 5, 255, redPen}, {2, 5, 0, redPen}, {9, 9, 255, redPen}}},
        {"rectangle pen with inside",
         10,
         10,
         shapeOf(pssRectangle, 2),
         true,
         paaNone,
         {{1, 1, 255, redPen}, {2, 2, 255, ownColor}, {7, 7, 255, ownColor}, {8, 8, 255, redPen}}},
        {"square centred in a wide picture",
         20,
         10,
         shapeOf(pssSquare, 1),
         true,
         paaNone,
         {{4, 5, 0, redPen},
          {5, 5, 255, redPen},
          {10, 5, 255, ownColor},
          {14, 5, 255, redPen},
          {15, 5, 0, redPen}}},
        {"circle supersampled in a tall picture",
         10,
         30,
         shapeOf(pssCircle, 0),
         true,
         paaDouble,
         {{5, 2, 0, ownColor}, {5, 15, 255, ownColor}, {5, 27, 0, ownColor}}},
        {"round rectangle cuts its corners",
         40,
         40,
         shapeOf(pssRoundRect, 0),
         true,
         paaNone,
         {{0, 0, 0, ownColor}, {20, 0, 255, ownColor}, {0, 20, 255, ownColor}, {20, 20, 255, ownColor}}},
        {"mask style paints nothing",
         6,
         6,
         shapeOf(pssMask, 1),
         true,
         paaNone,
         {{0, 0, 0, redPen}, {3, 3, 0, redPen}}},
        {"rotated rectangle",
         21,
         21,
         shapeOf(pssRectangle, 0, false, 45),
         true,
         paaNone,
         {{0, 0, 0, ownColor}, {10, 10, 255, ownColor}, {20, 20, 0, ownColor}}},
    };
    for (const ShapeCase& item : cases) {
        QImage picture = NewPIPicture(item.width, item.height);
        // ownColor has alpha 0, so OR-ing in 0xFF000000 makes every pixel start opaque, and any
        // pixel the shape clears shows as alpha 0.
        picture.fill(ownColor | 0xFF000000u);
        ApplyShape(picture, item.shape, item.keepInside, item.antiAlias);
        for (const ShapeCheck& check : item.checks) {
            const quint32 pixel = ShapedPixelAt(picture, check.x, check.y);
            // Supersampled edge pixels get an in-between alpha that depends on the sampling, so
            // only the open range is checked.
            if (check.alpha == partlyOpaque) {
                EXPECT_GT(PIAlpha(pixel), 0) << item.name << " at " << check.x << "," << check.y;
                EXPECT_LT(PIAlpha(pixel), 255) << item.name << " at " << check.x << "," << check.y;
            } else {
                EXPECT_EQ(PIAlpha(pixel), check.alpha) << item.name << " at " << check.x << "," << check.y;
            }
            EXPECT_EQ(PIColorBits(pixel), check.color) << item.name << " at " << check.x << "," << check.y;
        }
    }
}

TEST(PIShapeOpsTest, ABlackPenIsToldFromItsGreyBackground)
{
    QImage picture = NewPIPicture(8, 8);
    picture.fill(ownColor | 0xFF000000u);
    // Pen colour 0 is black; the pen pixel at 0, 4 still comes out as opaque black 0xFF000000, and
    // with the inside dropped, 4, 4 becomes transparent.
    ApplyShape(picture, TPIShapeValues{pssRectangle, 1, 0, false, 0}, false, paaNone);
    EXPECT_EQ(ShapedPixelAt(picture, 0, 4), 0xFF000000u);
    EXPECT_EQ(PIAlpha(ShapedPixelAt(picture, 4, 4)), 0);
}

TEST(PIShapeOpsTest, NoPenNoInsideAndNoRotationLeaveThePictureAlone)
{
    QImage picture = NewPIPicture(4, 4);
    picture.fill(ownColor | 0x80000000u);
    const QImage before = picture.copy();
    // With no pen, the inside dropped and no rotation, the picture comes back equal to its copy,
    // despite its half-transparent alpha and quadruple anti-aliasing.
    ApplyShape(picture, TPIShapeValues{pssEllipse, 0, 0x0000FF, false, 0}, false, paaQuadruple);
    EXPECT_EQ(picture, before);
}
