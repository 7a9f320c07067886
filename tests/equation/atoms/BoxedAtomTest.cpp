/*
 * Checks the boxed atom, which draws a chosen set of sides, strikes, circle, arrow, phasor angle
 * and other marks around its base. The layout tests read the overbar and underbar constants to
 * predict the rule thickness, where each rule ends and how much room each set of sides takes.
 * Further tests check the SVG it draws and its line colour, which either follows the text colour
 * or is its own. They also check how sides and colour survive streaming and atom properties.
 */
#include "equation/atoms/BoxedAtom.h"
#include "equation/atoms/BoxedViewInfo.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathBytePacking.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TMathBoxedAtom> BoxedOf(TBoxedSides ASides, char32_t ABase = U'x')
{
    auto atom = std::make_unique<TMathBoxedAtom>(nullptr, ASides);
    atom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, ABase));
    return atom;
}

class EqAtomsBoxedLayout : public TAtomLayoutTest
{
protected:
    // Reads a constant at display style and one em from the default manager. The expected rule
    // sizes and gaps are predicted from it.
    int Const(TMathConst AConst)
    {
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, msDisplayStyle, msNormal,
                                   TMathSizeEx::GetSizeEx(1, sdEm));
    }

    const TMathBoxedViewInfo& Info(TMathBoxedAtom& AAtom)
    {
        // A downcast to reach BoxRect, Thickness and PhasorWidth, which only the boxed view
        // offers.
        return static_cast<const TMathBoxedViewInfo&>(*AAtom.ViewInfo());
    }
};

} // namespace

// Rules of one pixel would reach one pixel past the far corner, so their far ends are pulled in.
TEST_F(EqAtomsBoxedLayout, OnePixelRulesArePulledInAtTheFarCornerOnly)
{
    // Thickness grows with size and dpi: 1 at 36/96 and 36/144, 2 at 72/96, 3 at 72/144. Only a
    // thickness of 1 gets the pull-in.
    const struct
    {
        int size;
        int dpi;
        int thickness;
    } cases[] = {{36, 96, 1}, {72, 96, 2}, {36, 144, 1}, {72, 144, 3}};
    for (const auto& c : cases) {
        // Puts size and dpi into one trace number, for example 36096.
        SCOPED_TRACE(c.size * 1000 + c.dpi);
        SetUpLayout(c.size, c.dpi);
        ASSERT_EQ(Const(mcOverbarRuleThickness), c.thickness);
        const int pullIn = c.thickness == 1 ? 1 : 0;
        auto atom = BoxedOf(BoxedFourSides);
        const TLayoutData box = LayOut(*atom);
        const TMathBoxedViewInfo& info = Info(*atom);
        EXPECT_EQ(info.Thickness(), c.thickness);
        const TRect left = info.BoxRect(bsLeft);
        const TRect right = info.BoxRect(bsRight);
        const TRect top = info.BoxRect(bsTop);
        const TRect bottom = info.BoxRect(bsBottom);
        EXPECT_EQ(left.Width(), c.thickness);
        // The right rule ends short of the box edge by the overbar extra ascender. The bottom
        // rule's bottom is the depth minus the underbar extra ascender.
        EXPECT_EQ(right.Right, box.Width - Const(mcOverbarExtraAscender));
        // Top and bottom end at the right rule's outer edge, one pixel short of it for thin rules.
        // Left and right end at the bottom in the same way.
        EXPECT_EQ(top.Right, right.Right - pullIn);
        EXPECT_EQ(bottom.Right, right.Right - pullIn);
        EXPECT_EQ(left.Bottom, bottom.Bottom - pullIn);
        EXPECT_EQ(right.Bottom, bottom.Bottom - pullIn);
        EXPECT_EQ(top.Top, left.Top);
        EXPECT_EQ(bottom.Bottom, box.Depth - Const(mcUnderbarExtraAscender));
    }
}

TEST_F(EqAtomsBoxedLayout, WhichSidesTakeRoom)
{
    SetUpLayout(72, 96);
    TMathAlphaAtom alone(nullptr, U'x');
    const TLayoutData base = LayOut(alone);
    // One drawn side costs its gap, the rule thickness and the extra ascender.
    const int side =
        Const(mcOverbarVerticalGap) + Const(mcOverbarRuleThickness) + Const(mcOverbarExtraAscender);

    // A top rule alone keeps the base's width and spans it.
    auto top = BoxedOf({bsTop});
    const TLayoutData topBox = LayOut(*top);
    EXPECT_EQ(topBox.Width, base.Width);
    EXPECT_EQ(topBox.Height, base.Height + side);
    EXPECT_EQ(topBox.Depth, base.Depth);
    EXPECT_EQ(Info(*top).BoxRect(bsTop).Left, 0);
    EXPECT_EQ(Info(*top).BoxRect(bsTop).Right, base.Width);

    // A diagonal decorates every side, as the whole box does.
    auto box = BoxedOf(BoxedFourSides);
    const TLayoutData boxBox = LayOut(*box);
    // Four sides widen the box by at least one side's allowance on each side. The diagonal strike,
    // the circle and the arrow must each give exactly the same box.
    EXPECT_GE(boxBox.Width, base.Width + 2 * side);
    for (const TBoxedSides sides :
         {TBoxedSides{bsStrikeBLTR}, TBoxedSides{bsCircle}, TBoxedSides{bsArrowBLTR}}) {
        auto diagonal = BoxedOf(sides);
        EXPECT_TRUE(LayOut(*diagonal).IsEqual(boxBox)) << sides.Bits();
    }
    // Straight strikes take no room.
    auto strikes = BoxedOf({bsStrikeH, bsStrikeV});
    // Horizontal and vertical strikes leave the box equal to the base's.
    EXPECT_TRUE(LayOut(*strikes).IsEqual(TLayoutData{base.Height, base.Depth, base.Width, 0}));
}

// The slant rises twice its width: a short base is made taller and gets half the width, a
// middling one a slant as tall as itself.
TEST_F(EqAtomsBoxedLayout, ThePhasorAngleFitsItsSlantToTheBase)
{
    SetUpLayout(72, 96);
    const int thick = Const(mcOverbarRuleThickness);
    // The slant must cover the base's full height plus the underbar gap and thickness. With thick
    // 2 and a rise of 10, the rise is below 16, so the height grows by 16-10=6 and the width is 8.
    const int rule = Const(mcUnderbarVerticalGap) + Const(mcUnderbarRuleThickness);
    const struct
    {
        char32_t base;
        bool shortBase;
    } cases[] = {{U'.', true}, {U'x', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.base));
        TMathOrdinaryAtom alone(nullptr, c.base);
        const TLayoutData base = LayOut(alone);
        const int rise = base.Height + base.Depth + rule;
        auto atom = std::make_unique<TMathBoxedAtom>(nullptr, TBoxedSides{bsPhasorAngle});
        atom->AddBase(std::make_unique<TMathOrdinaryAtom>(nullptr, c.base));
        const TLayoutData box = LayOut(*atom);
        // The chosen characters must land on the intended side of the 8-thickness limit, or the
        // branch below would test the wrong case.
        ASSERT_EQ(rise < 8 * thick, c.shortBase);
        if (c.shortBase) {
            EXPECT_EQ(box.Height, base.Height + 8 * thick - rise);
            EXPECT_FLOAT_EQ(Info(*atom).PhasorWidth(), 4.0f * thick);
        } else {
            EXPECT_EQ(box.Height, base.Height);
            // A middling base keeps its height, and the width is half the rise, capped at 8
            // thicknesses.
            EXPECT_FLOAT_EQ(Info(*atom).PhasorWidth(), std::min(rise / 2.0f, 8.0f * thick));
        }
        EXPECT_EQ(Info(*atom).BoxRect(bsBottom).Bottom, box.Depth - Const(mcUnderbarExtraAscender));
    }
}

TEST_F(EqAtomsBoxedLayout, TheArrowHeadIsAFilledPathAndNoMarker)
{
    SetUpLayout(72, 96);
    // The arrow draws a line and a filled head, the circle an ellipse, the round box a rect and
    // the long division a path. Nothing may go into defs.
    auto atom = BoxedOf({bsArrowBLTR, bsCircle, bsRoundBox, bsLongdiv});
    LayOut(*atom);
    QStringList defs;
    const QString svg = atom->ViewInfo()->ToSVG(0, 0, layout, defs);
    EXPECT_TRUE(defs.isEmpty());
    EXPECT_FALSE(svg.contains(QStringLiteral("marker")));
    EXPECT_EQ(svg.count(QStringLiteral("<line ")), 1);
    EXPECT_EQ(svg.count(QStringLiteral("<ellipse ")), 1);
    EXPECT_EQ(svg.count(QStringLiteral("<rect ")), 1);
    // The base's glyph, the arrow head and the long division's stroke.
    EXPECT_EQ(svg.count(QStringLiteral("<path d=\"")), 3);
    EXPECT_EQ(svg.count(QStringLiteral("Z\" fill=\"")), 2);
}

TEST(EqAtomsBoxed, TheLineColourIsTheAtomsOwnAndTheStreamKeepsIt)
{
    auto atom = BoxedOf({bsLeft, bsStrikeTLBR});
    atom->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'n'));
    // Until SetLineColor is called, the rule colour follows the atom's colour. Setting a colour
    // clears that flag on the atom only; its base keeps the default.
    EXPECT_TRUE(atom->GetLineColorAsTextColor());
    EXPECT_EQ(atom->RuleColor(), atom->GetActualColor());
    atom->SetLineColor(0x0000FF);
    EXPECT_FALSE(atom->GetLineColorAsTextColor());
    EXPECT_EQ(atom->RuleColor(), 0x0000FF);
    EXPECT_TRUE(atom->Base()->GetLineColorAsTextColor());
    // SetVariant has no effect, and the variant stays at its default.
    atom->SetVariant(mvBold);
    EXPECT_EQ(atom->GetVariant(), mvDefault);

    // The stream is run with and without an own colour. A colour that follows the text reads back
    // as 0, and the plain text is only the base.
    for (const bool ownColor : {true, false}) {
        SCOPED_TRACE(ownColor);
        auto copy = BoxedOf({bsRoundBox, bsLongdiv});
        if (ownColor)
            copy->SetLineColor(0x00FF00);
        const QByteArray record = SpaceTestRecord(copy.get());
        EXPECT_EQ(SizeOfAtom(copy.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* boxed = dynamic_cast<TMathBoxedAtom*>(loaded.get());
        ASSERT_NE(boxed, nullptr);
        EXPECT_EQ(boxed->Sides(), copy->Sides());
        EXPECT_EQ(boxed->GetLineColorAsTextColor(), !ownColor);
        EXPECT_EQ(boxed->GetLineColor(), ownColor ? 0x00FF00 : 0);
        EXPECT_EQ(boxed->ToText(), QStringLiteral("x"));
    }
}

// Property 28 is the side set; 29 takes flag and colour, the flag alone or the colour alone.
TEST(EqAtomsBoxed, SidesAndLineColourAsAtomProperties)
{
    auto atom = BoxedOf(BoxedFourSides);
    EXPECT_TRUE(atom->CanSetAtomProperty(28));
    EXPECT_TRUE(atom->CanSetAtomProperty(29));
    QByteArray bytes;
    atom->GetAtomProperty(28, bytes);
    EXPECT_EQ(bytes, QByteArray("\x0f\x00", 2));
    const quint16 phasor = 1 << bsPhasorAngle;
    // Two bytes set through property 28 replace the whole side set with the phasor angle alone.
    atom->SetAtomProperty(28, WriteToBytes(&phasor, 2));
    EXPECT_EQ(atom->Sides(), TBoxedSides{bsPhasorAngle});

    atom->SetColor(0x123456);
    atom->SetParentColor(false);
    const quint8 off = 0;
    // One zero byte turns the flag off, and the line colour becomes the atom's own colour.
    atom->SetAtomProperty(29, WriteToBytes(&off, 1));
    EXPECT_FALSE(atom->GetLineColorAsTextColor());
    EXPECT_EQ(atom->GetLineColor(), 0x123456);
    const TMathColor red = 0x0000FF;
    // Four bytes change only the colour.
    atom->SetAtomProperty(29, WriteToBytes(&red, 4));
    EXPECT_EQ(atom->GetLineColor(), red);
    const quint8 on = 1;
    const TMathColor blue = 0xFF0000;
    // Five bytes set the flag and the colour together, and reading the property back returns the
    // same five bytes.
    atom->SetAtomProperty(29, WriteToBytes2(&on, &blue, 1, 4));
    EXPECT_TRUE(atom->GetLineColorAsTextColor());
    EXPECT_EQ(atom->GetLineColor(), blue);
    atom->GetAtomProperty(29, bytes);
    EXPECT_EQ(bytes, WriteToBytes2(&on, &blue, 1, 4));
}
