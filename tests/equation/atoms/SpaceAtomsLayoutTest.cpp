/*
 * Lays out space, kern, break and alignment-point atoms at a size where an em is 24 pixels, and
 * checks their widths, visible-space markers, SVG, painting and bounds. The fixture's properties
 * decide whether non-printing symbols show. ShowMarks changes them, and a test lays the atom out
 * again afterwards, because the marker is placed during layout. TVisibleSpaceMarker::Place is also
 * tested on its own with fixed axis and mu values, without any layout.
 */
#include "equation/atoms/SpaceAtoms.h"
#include "equation/atoms/SpaceViewInfo.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathSvgWriters.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include <QImage>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Latin Modern Math at 18 pt and 96 dpi: an em of 24 pixels.
class EqAtomsSpaceLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 96); }

    // Each call replaces the set of visible kinds, so showing spaces alone does not show breaks.
    void ShowMarks(TMathNonPrintingSymbols ASymbols)
    {
        properties.SetShowNonPrintingSymbols(true);
        properties.SetVisibleNonPrintingSymbols(ASymbols);
    }
    // The manager for the properties' font, the one layout uses.
    TEquationManager& Manager() { return *layout.GetManager(properties.Fontname()); }
};

} // namespace

TEST_F(EqAtomsSpaceLayout, WidthsOfMuSpacesFontSpacesMarksAndKerns)
{
    // Guards the expected pixel widths below, which all assume 24 pixels per em.
    ASSERT_EQ(Manager().GetPixelsPerEm(96, 36, msDisplayStyle, msNormal, TMathSizeEx{1.0, sdEm}), 24);
    struct Case
    {
        TMathSpaceType type;
        int size;
        int width;
    };
    // 18 mu is one em, 24 pixels, so 3 mu is 24 * 3 / 18 = 4 and -3 mu is -4; zero, break and
    // align-point spaces take no width.
    const Case cases[] = {
        {mstCustom, 18, 24}, {mstCustom, 3, 4}, {mstCustom, -3, -4},
        {mstCustom, 0, 0},   {mstBreak, 0, 0},  {mstAlignPoint, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.size);
        TMathSpaceAtom space(nullptr, c.type, c.size, true);
        const TLayoutData box = LayOut(space);
        EXPECT_EQ(box.Width, c.width);
        // Spaces have no height or depth, whatever their width.
        EXPECT_EQ(box.Height + box.Depth, 0);
    }
    // A blank is as wide as the font's own.
    TMathSpaceAtom blank(nullptr, mstNormal, 0, true);
    const int blankWidth = LayOut(blank).Width;
    EXPECT_GT(blankWidth, 0);
    EXPECT_EQ(blankWidth,
              Manager().GetSpaceSize(mstNormal, 96, 36, msDisplayStyle, msNormal, TMathSizeEx{1.0, sdEm}));
    TMathKernAtom kern(nullptr, TTeXSize::GetSize(0.5, sdEm));
    // Half an em of 24 pixels is 12.
    EXPECT_EQ(LayOut(kern).Width, 12);
}

// A break shows its mark character while its symbol is shown; it has no room otherwise.
TEST_F(EqAtomsSpaceLayout, ShownBreakTakesTheRoomOfItsMark)
{
    TMathSpaceAtom lineBreak(nullptr, mstBreak, 0, true);
    EXPECT_EQ(LayOut(lineBreak).Width, 0);
    ShowMarks({mpsSpace});
    // Showing spaces alone still gives the break no room.
    EXPECT_EQ(LayOut(lineBreak).Width, 0);
    ShowMarks({mpsBreak});
    // The mark is built at display style and normal size, as in the layout, so its width can be
    // compared directly.
    const auto mark = TMathDrawInfo::CreateInfoByChar(false, 0x21B5, msDisplayStyle, msNormal,
                                                      TMathSizeEx{1.0, sdEm}, layout, Manager());
    const TLayoutData box = LayOut(lineBreak);
    EXPECT_GT(box.Width, 0);
    EXPECT_EQ(box.Width, mark->GetLayout().Width);
}

TEST(EqAtomsVisibleSpaceMarker, InsetsAndPointsByStyle)
{
    struct Case
    {
        const char* name;
        int width;
        TMathSpaceDrawStyle style;
        int thickness;
        QPoint start;
        QPoint end;
    };
    // Axis height 6, 2 mu 3, 5 mu 7.
    const Case cases[] = {
        {"wide box", 10, msdsOpenBox, 1, {2, -3}, {8, 0}},
        {"middle box", 10, msdsArrowBox, 2, {2, -3}, {8, 0}},
        {"narrow box", 10, msdsOpenBox, 3, {0, -3}, {10, 0}},
        {"negative", -10, msdsOpenBox, 1, {-2, -3}, {-8, 0}},
        {"arrow on the axis", 10, msdsArrow, 1, {2, -6}, {8, -6}},
        {"fixed arrow in the middle", 30, msdsFixedArrow, 1, {11, -6}, {19, -6}},
        {"fixed arrow longer than the room", 10, msdsFixedArrow, 1, {2, -6}, {8, -6}},
    };
    // Boxes rise to -3, the 2 mu height, and arrows lie on the axis at -6. With thickness 3 in a
    // width of 10 the box spans the whole width, and a negative width mirrors the box to the left.
    // In a width of 30 the fixed arrow spans 11 to 19, centred, but when it is too long for its
    // room it falls back to the insets 2 to 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TVisibleSpaceMarker marker = TVisibleSpaceMarker::Place(c.width, c.style, c.thickness, 6, 3, 7);
        EXPECT_TRUE(marker.Shown);
        EXPECT_EQ(marker.Thickness, c.thickness);
        EXPECT_EQ(marker.Start, c.start);
        EXPECT_EQ(marker.End, c.end);
    }
    // Widths at the ends of the range do not overflow.
    const TVisibleSpaceMarker huge = TVisibleSpaceMarker::Place(INT_MIN, msdsFixedArrow, 1, 6, 3, 7);
    EXPECT_LE(huge.Start.x(), 0);
    EXPECT_LE(huge.End.x(), huge.Start.x());
}

// The marker of a \quad: the open box 2 mu high, inset by twice the rule thickness, in the
// SVG, the drawing and the bounds.
TEST_F(EqAtomsSpaceLayout, MarkerOfAVisibleSpace)
{
    // An 18 mu space is 24 pixels wide here.
    TMathSpaceAtom quad(nullptr, mstCustom, 18, true);
    LayOut(quad);
    auto& view = static_cast<TMathSpaceViewInfo&>(*quad.ViewInfo());
    // Until marks are shown the marker is off and the SVG is empty.
    EXPECT_FALSE(view.Marker().Shown);
    QStringList defs;
    EXPECT_EQ(view.BodyToSVG(0, 0, layout, defs), QString());

    ShowMarks({mpsSpace});
    LayOut(quad);
    const int thickness = layout.GetMathConst(Manager(), mcFractionRuleThickness, msDisplayStyle, msNormal,
                                              TMathSizeEx{1.0, sdEm});
    ASSERT_GT(thickness, 0);
    // The two insets of twice the thickness must fit within the 24-pixel width, or the box would
    // span the whole width.
    ASSERT_LE(6 * thickness, 24);
    EXPECT_EQ(view.Marker().Start, QPoint(2 * thickness, -3));
    EXPECT_EQ(view.Marker().End, QPoint(24 - 2 * thickness, 0));
    // SVG coordinates add the origin 10, 20: the box runs from the baseline 20 up to 17, its top
    // at -3.
    const QString x1 = QString::number(10 + 2 * thickness);
    const QString x2 = QString::number(34 - 2 * thickness);
    // The path goes up, across and down, an open box with no top edge.
    const QString path = QStringLiteral("M%1 17 L%1 20 L%2 20 L%2 17").arg(x1, x2);
    EXPECT_EQ(view.BodyToSVG(10, 20, layout, defs), SVGStrokePath(path, 0, thickness));
    EXPECT_TRUE(defs.isEmpty());
    // The bounds reach up to the marker's top at -3.
    EXPECT_EQ(view.GetRect().Top, -3);

    properties.SetSpaceDrawStyle(msdsArrowBox);
    LayOut(quad);
    view.BodyToSVG(0, 0, layout, defs);
    // Writing twice still leaves one arrow definition in defs, so a definition is added only once.
    view.BodyToSVG(0, 0, layout, defs);
    ASSERT_EQ(defs.size(), 1);
    EXPECT_TRUE(defs.first().startsWith(QStringLiteral("<marker id=\"MMEArrow1\"")));

    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing goes through the layout's device context, so the painter is attached to it before
    // Draw.
    layout.DC.Painter = &painter;
    quad.ViewInfo()->Draw(8, 20, layout, false, true, TRect(), false);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    // Any non-white pixel shows the marker was painted.
    EXPECT_GT(inked, 0);
}

// A kern of negative width shows its marker left of its origin.
TEST_F(EqAtomsSpaceLayout, NegativeKernMarkerLiesLeftOfTheOrigin)
{
    ShowMarks({mpsSpace});
    TMathKernAtom kern(nullptr, TTeXSize::GetSize(-1, sdEm));
    // Minus one em is -24 pixels.
    EXPECT_EQ(LayOut(kern).Width, -24);
    const auto& view = static_cast<const TMathKernViewInfo&>(*kern.ViewInfo());
    ASSERT_TRUE(view.Marker().Shown);
    EXPECT_LT(view.Marker().Start.x(), 0);
    EXPECT_LT(view.Marker().End.x(), view.Marker().Start.x());
    // The bounds reach left at least as far as the kern's negative width.
    EXPECT_LE(view.GetRect().Left, -24);
}

TEST_F(EqAtomsSpaceLayout, AlignPointColumnWhileShown)
{
    TMathSpaceAtom point(nullptr, mstAlignPoint, 0, true);
    LayOut(point);
    point.ViewInfo()->SetAlignPointRect(3, -10, 5);
    auto& view = static_cast<TMathSpaceViewInfo&>(*point.ViewInfo());
    // The rect keeps its left edge 3 and spans top -10 to bottom 5, a column one pixel wide.
    EXPECT_EQ(view.AlignPointRect(), TRect(3, -10, 4, 5));
    EXPECT_EQ(view.GetRect(), TRect(3, -10, 4, 5));
    QStringList defs;
    // The align point writes no SVG until its symbol is shown.
    EXPECT_EQ(view.BodyToSVG(0, 0, layout, defs), QString());
    ShowMarks({mpsAlignPoint});
    properties.SetAlignPointColor(0x0000FF);
    // At origin 100, 50 the column starts at 103, 40, and its height is 5 - (-10) = 15.
    EXPECT_EQ(view.BodyToSVG(100, 50, layout, defs), SVGFillRect(QRect(103, 40, 1, 15), 0x0000FF));
}
