/*
 * Checks how a TMathOperatorAtom's view info sizes its glyph when it acts as a delimiter, using
 * the library's own vertical stretching as the reference. Each test follows the same order: build
 * the atom, apply a sizing mode, run InitViewInfo and CalcLayout through LaidOut, then ask
 * GetFullLayout for the box of the enclosed content. The resulting draw info is compared with a
 * glyph that StretchGlyphVert builds directly, or with the unstretched glyph. The fixture rebuilds
 * the layout info whenever the font size changes, so every helper reads the current size.
 */
#include "equation/atoms/OperatorAtom.h"

#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The default math font at 96 dpi; 18 pt gives an em of 24 px and an axis of 6 px, 15 pt
// an em of 20 px.
class EqAtomsOperatorLayout : public ::testing::Test
{
protected:
    // The font size is given in half points, so 36 selects the 18 pt size that the fixture comment
    // describes.
    void SetUp() override { UseFontsize(36); }

    // Rebuilds the layout info from scratch at 96 dpi so that pixel expectations do not depend on
    // the screen. A failed ASSERT here only leaves this helper, but gtest still marks the test as
    // failed.
    void UseFontsize(int AFontsizeDouble)
    {
        properties.SetFontsizeDouble(AFontsizeDouble);
        TDrawContext dc;
        dc.PixelsPerInch = 96;
        layout = TEquationLayoutInfo::Create(dc, &properties);
        ASSERT_TRUE(Manager().IsInitialized());
    }

    TEquationManager& Manager() { return *layout.GetManager(QString()); }

    int Axis(TMathAtom& AAtom)
    {
        // The axis height depends on the atom's style and size, so it is read per atom rather than
        // fixed once.
        return layout.GetMathConst(Manager(), mcAxisHeight, AAtom.GetActualStyle(), AAtom.GetAtomSize(),
                                   AAtom.GetAtomSizeEx());
    }

    TCustomMathAtomViewInfo& LaidOut(TMathAtom& AAtom)
    {
        // The view info must exist before CalcLayout can run on it, and GetFullLayout in the tests
        // expects both steps to have run.
        AAtom.InitViewInfo(layout, {});
        AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
        return static_cast<TCustomMathAtomViewInfo&>(*AAtom.ViewInfo());
    }

    // The glyph of the atom's character stretched as asked, as the oracle.
    std::unique_ptr<TMathDrawInfo> Stretched(TMathAtom& AAtom, int ASize, int AShift)
    {
        std::unique_ptr<TMathDrawInfo> info = Unstretched(AAtom);
        StretchGlyphVert(ASize, AShift, AAtom.GetActualStyle(), AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(),
                         layout, Manager(), info);
        return info;
    }

    std::unique_ptr<TMathDrawInfo> Unstretched(TMathAtom& AAtom)
    {
        return TMathDrawInfo::CreateInfoByChar(false, AAtom.GetCodePoint(), AAtom.GetActualStyle(),
                                               AAtom.GetAtomSize(), AAtom.GetAtomSizeEx(), layout, Manager());
    }

    static bool SameDrawing(const TMathDrawInfo& A, const TMathDrawInfo& B)
    {
        // Two drawings count as equal when they have the same metrics and the same glyph id, and
        // when either both or neither are built as an assembly of parts; the last check separates
        // a size variant from a built-up glyph.
        return A.GetLayout().IsEqual(B.GetLayout()) && A.GetGlyphId() == B.GetGlyphId() &&
               (dynamic_cast<const TAssemblyDrawInfo*>(&A) != nullptr) ==
                   (dynamic_cast<const TAssemblyDrawInfo*>(&B) != nullptr);
    }

    static TLayoutData Box(int AHeight, int ADepth)
    {
        TLayoutData box;
        box.Height = AHeight;
        box.Depth = ADepth;
        return box;
    }

    TEquationProperties properties;
    TEquationLayoutInfo layout;
};

TEST_F(EqAtomsOperatorLayout, StretchedDelimiterCoversTheBoxSymmetricallyAboutTheAxis)
{
    const struct
    {
        int height;
        int depth;
        int size;
        int shift;
    } cases[] = {
        {30, 12, 48, 18},     // 2 x max(12 + 6, 30 - 6): the bottom 24 - 6 below the baseline
        {150, 150, 312, 150}, // beyond the size variants: an assembly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        TMathOperatorAtom paren(nullptr, U'(', macOpen);
        paren.SetStretchDelimiter(dcLeft);
        TCustomMathAtomViewInfo& view = LaidOut(paren);
        ASSERT_EQ(Axis(paren), 6);
        // The stretch follows from the box and the axis, not the width limit. For the first case
        // the extent above the axis is 30 - 6 = 24 and below it is 12 + 6 = 18, so the size is 2 x
        // 24 = 48 and the shift is 48 / 2 - 6 = 18. For the second case max(156, 144) gives 312
        // and a shift of 150.
        const TLayoutData full = view.GetFullLayout(layout, Box(c.height, c.depth), TWidthLimit{200, true});
        EXPECT_TRUE(SameDrawing(*view.DrawInfo(), *Stretched(paren, c.size, c.shift)));
        // GetFullLayout must both return the stretched metrics and store them as the view's layout
        // data.
        EXPECT_TRUE(full.IsEqual(view.DrawInfo()->GetLayout()));
        EXPECT_TRUE(view.LayoutData().IsEqual(full));
        EXPECT_GE(full.Height + full.Depth, c.size);
    }
}

TEST_F(EqAtomsOperatorLayout, MatchedDelimiterSpansTheBoxAndRaisesAVariant)
{
    TMathOperatorAtom paren(nullptr, U'(', macOpen);
    paren.SetMatchDelimiter(dcLeft);
    TCustomMathAtomViewInfo& view = LaidOut(paren);
    ASSERT_EQ(Axis(paren), 6);
    // A matched delimiter covers the content exactly: its size is height + depth = 30 + 12 = 42
    // and its shift is the depth, 12, not a size centred on the axis.
    view.GetFullLayout(layout, Box(30, 12), TWidthLimit());

    auto expected = Stretched(paren, 42, 12);
    ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(expected.get()), nullptr) << "the font has a variant of 42 px";
    auto* glyph = dynamic_cast<TGlyphDrawInfo*>(view.DrawInfo());
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetGlyphId(), expected->GetGlyphId());
    // 42 div 2 - 12 - 6 above the design position.
    EXPECT_EQ(glyph->OffsetY(), 3);
    // Raising the variant by 3 pixels grows its height by the same amount, and the depth is left
    // alone.
    EXPECT_EQ(glyph->GetLayout().Height, expected->GetLayout().Height + 3);
}

TEST_F(EqAtomsOperatorLayout, ContentBelowTheAxisStretchesAMatchedDelimiterSymmetrically)
{
    TMathOperatorAtom paren(nullptr, U'(', macOpen);
    paren.SetMatchDelimiter(dcRight);
    TCustomMathAtomViewInfo& view = LaidOut(paren);
    ASSERT_EQ(Axis(paren), 6);
    // Here 2 x max(7, -3) = 14 is larger than the box's 3 + 1. The shift of 1 is 14 / 2 - 6, so
    // the result is centred on the axis.
    view.GetFullLayout(layout, Box(3, 1), TWidthLimit());
    // 2 x max(1 + 6, 3 - 6), no raise.
    EXPECT_TRUE(SameDrawing(*view.DrawInfo(), *Stretched(paren, 14, 1)));
}

TEST_F(EqAtomsOperatorLayout, WhatDoesNotStretchKeepsItsLayout)
{
    struct Case
    {
        const char* name;
        char32_t value;
        TDelimiterSizeType sizing;
    };
    const Case cases[] = {
        {"plain parenthesis", U'(', dstNormal},
        {"\\big parenthesis", U'(', dstCustomSize},
        {"\\left x", U'x', dstStretch},
    };
    for (const Case& c : cases) {
        TMathOperatorAtom atom(nullptr, c.value, macOpen);
        // A dstNormal case gets no setter. A custom size of osNormal stays at the natural size,
        // and 'x' has no stretched forms, so a box of 100 + 100 must leave all three cases
        // unchanged.
        if (c.sizing == dstStretch)
            atom.SetStretchDelimiter(dcLeft);
        else if (c.sizing == dstCustomSize)
            atom.SetCustomSizeDelimiter(osNormal, TTeXSize::Default(), dcLeft);
        TCustomMathAtomViewInfo& view = LaidOut(atom);
        const TLayoutData before = view.LayoutData();
        EXPECT_TRUE(view.GetFullLayout(layout, Box(100, 100), TWidthLimit()).IsEqual(before)) << c.name;
        EXPECT_TRUE(SameDrawing(*view.DrawInfo(), *Unstretched(atom))) << c.name;
    }
}

TEST_F(EqAtomsOperatorLayout, StretchKindIsTheDelimiterClassOfAStretchingDelimiter)
{
    struct Case
    {
        TDelimiterSizeType sizing;
        TDelimiterClass delimiter;
        int kind;
    };
    // For stretch and match sizing, the kind numbers the delimiter class as left 1, middle 2 and
    // right 3. Without a delimiter class, or under custom or normal sizing, the kind is 0.
    const Case cases[] = {
        {dstStretch, dcLeft, 1},    {dstMatch, dcMiddle, 2},    {dstStretch, dcRight, 3},
        {dstMatch, dcNotDefine, 0}, {dstCustomSize, dcLeft, 0}, {dstNormal, dcLeft, 0},
    };
    for (const Case& c : cases) {
        TMathOperatorAtom bar(nullptr, U'|', macOrd);
        if (c.sizing == dstStretch)
            bar.SetStretchDelimiter(c.delimiter);
        else if (c.sizing == dstMatch)
            bar.SetMatchDelimiter(c.delimiter);
        else if (c.sizing == dstCustomSize)
            bar.SetCustomSizeDelimiter(osLarge1, TTeXSize::Default(), c.delimiter);
        else
            bar.TMathAtom::SetStretchDelimiter(c.delimiter);
        EXPECT_EQ(LaidOut(bar).GetStretchKind(), c.kind) << int(c.sizing) << " " << int(c.delimiter);
    }
}

TEST_F(EqAtomsOperatorLayout, BigSizesScaleTheEm)
{
    // 30 half points gives 15 pt, which the ASSERT below confirms as an em of 20 px.
    UseFontsize(30);
    struct Case
    {
        TOperatorSize size;
        TTeXSize custom;
        int pixels;
    };
    const Case cases[] = {
        {osLarge1, TTeXSize::Default(), 24}, // MulDiv(20, 6, 5)
        {osLarge3, TTeXSize::Default(), 40}, // MulDiv(20, 174, 85)
        {osCustom, TTeXSize::GetSize(3, sdEm), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.size));
        TMathOperatorAtom paren(nullptr, U'(', macOpen);
        paren.SetCustomSizeDelimiter(c.size, c.custom, dcLeft);
        ASSERT_EQ(Manager().GetPixelsPerEm(96, 30, paren.GetActualStyle(), paren.GetAtomSize(),
                                           paren.GetAtomSizeEx()),
                  20);
        TCustomMathAtomViewInfo& view = LaidOut(paren);
        EXPECT_TRUE(SameDrawing(*view.DrawInfo(), *Stretched(paren, c.pixels, c.pixels / 2 - Axis(paren))));
        EXPECT_FALSE(SameDrawing(*view.DrawInfo(), *Unstretched(paren)));
    }

    TMathOperatorAtom plus(nullptr, U'+', macBin);
    // A '+' with no delimiter class is not treated as a delimiter, so even the largest custom size
    // draws the plain glyph.
    plus.SetCustomSizeDelimiter(osLarge4, TTeXSize::Default(), dcNotDefine);
    EXPECT_TRUE(SameDrawing(*LaidOut(plus).DrawInfo(), *Unstretched(plus)));
}

TEST_F(EqAtomsOperatorLayout, StretchedDelimitersDraw)
{
    TMathOperatorAtom paren(nullptr, U'(', macOpen);
    paren.SetStretchDelimiter(dcLeft);
    TCustomMathAtomViewInfo& view = LaidOut(paren);
    // A box of 150 + 150 forces an assembly of about 312 px, which is larger than any size
    // variant.
    view.GetFullLayout(layout, Box(150, 150), TWidthLimit());
    QImage image(60, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        TEquationLayoutInfo paint = layout;
        paint.DC.Painter = &painter;
        // The copy of the layout info carries the painter, so the fixture's layout is not touched.
        // The origin at y = 200 leaves room above and below in the 400 px image.
        view.Draw(10, 200, paint, true, true, TRect(), false);
    }
    int inkRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++inkRows;
                break;
            }
        }
    }
    // Counting rows that contain any pixel with non-zero alpha measures the vertical extent of the
    // ink. At least 280 rows shows that the assembled parts were drawn over most of the 312 px,
    // not only a single glyph.
    EXPECT_GE(inkRows, 280);
}

} // namespace
