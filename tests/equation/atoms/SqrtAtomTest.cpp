/*
 * Checks the radical atom from several sides: how its style passes to radicand and degree, how
 * layout uses the font's radical constants, how shifts convert to integer steps, what the LaTeX,
 * MathML and OMML writers produce, and how stream records, property bytes, child slots and caret
 * stops behave. Layout tests use EqAtomsSqrtLayout. It registers the atom kinds, sets up a 36/72
 * layout, and reads each constant for the radical's own style and size, so expected pixels come
 * from the same numbers the layout uses. Radicands are invisible rule boxes of exact size, so
 * every expected value can be traced by hand. The other tests build atoms directly and need no
 * layout.
 */
#include "equation/atoms/SqrtAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SqrtViewInfo.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

// A size in points. At the fixture's 72 dpi a point is one pixel, so Box(10, 8, 2) lays out as 10
// by 8 by 2 pixels.
TTeXSize Pt(double AValue)
{
    return TTeXSize::GetSize(AValue, sdPoint);
}

// An invisible box of exact size, so that the radical's arithmetic can be followed.
TMathAtomPtr Box(double AWidth, double AHeight, double ADepth)
{
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(Pt(AWidth));
    rule->SetHeight(Pt(AHeight));
    rule->SetDepth(Pt(ADepth));
    // The box draws nothing. The SVG test counts exactly two paths, the sign and the degree
    // letter, so the radicand must add none.
    rule->SetVisible(false);
    return rule;
}

TMathAtomPtr Letter(char32_t AChar)
{
    // The letter has no owner yet; adding it to a radical or stack makes that atom its owner.
    return std::make_unique<TMathAlphaAtom>(nullptr, AChar);
}

// AddDegree is called even with a null degree. The stream test shows such a radical still reports
// no degree.
std::unique_ptr<TMathSqrtAtom> Radical(TMathAtomPtr AValue, TMathAtomPtr ADegree = nullptr)
{
    auto radical = std::make_unique<TMathSqrtAtom>();
    radical->AddValue(std::move(AValue));
    radical->AddDegree(std::move(ADegree));
    return radical;
}

// At 72 dpi an 18 pt Latin Modern Math has a point per pixel and an em of 18 pixels.
class EqAtomsSqrtLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override
    {
        // Runs before every layout test, and the stream test calls it as well, so repeated
        // registration has to be harmless.
        RegisterMathAtomKinds();
        SetUpLayout(36, 72);
    }

    // Asks the layout's manager for the constant at the atom's actual style and sizes.
    // Expectations then track the scaling the layout itself applies.
    int Const(TMathSqrtAtom& AAtom, TMathConst AConst)
    {
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, AAtom.GetActualStyle(),
                                   AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    }

    // The vertical span the sign has to cover: radicand height plus depth, then the gap above the
    // radicand and the vinculum's thickness. For Box(10, 12, 3) that is 15 plus gap plus
    // thickness.
    int Need(TMathSqrtAtom& AAtom, const TLayoutData& ARadicand)
    {
        return ARadicand.Height + ARadicand.Depth + Const(AAtom, mcRadicalVerticalGap) +
               Const(AAtom, mcRadicalRuleThickness);
    }

    // Valid only after a layout has created the view info; before that, ViewInfo() has nothing to
    // cast.
    static TMathSqrtViewInfo& View(TMathSqrtAtom& AAtom)
    {
        return static_cast<TMathSqrtViewInfo&>(*AAtom.ViewInfo());
    }
};

} // namespace

// The radicand is cramped; the degree is set in second-level script style, cramped only
// when the radical is.
TEST(EqAtomsSqrt, ChildStylesCrampTheRadicand)
{
    // Each row holds the radical's own style and the styles expected for its radicand and for its
    // degree.
    const struct
    {
        TMathStyle Style;
        TMathStyle Radicand;
        TMathStyle Degree;
    } cases[] = {
        {msDisplayStyle, msDisplayStyleCramped, msScriptScriptStyle},
        {msTextStyle, msTextStyleCramped, msScriptScriptStyle},
        {msTextStyleCramped, msTextStyleCramped, msScriptScriptStyleCramped},
        {msScriptStyle, msScriptStyleCramped, msScriptScriptStyle},
        {msScriptScriptStyleCramped, msScriptScriptStyleCramped, msScriptScriptStyleCramped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Style));
        auto radical = Radical(Letter(U'x'), Letter(U'3'));
        // Stops the radical following its owner's style, so the explicit SetStyle below is the
        // style its children derive from.
        radical->SetParentStyle(false);
        radical->SetStyle(c.Style);
        EXPECT_EQ(radical->Value()->GetActualStyle(), c.Radicand);
        EXPECT_EQ(radical->Degree()->GetActualStyle(), c.Degree);
    }
}

// A variant taller than needed splits its surplus: its bottom lies half of it below the
// radicand's depth, and the vinculum starts at its top, right of it.
TEST_F(EqAtomsSqrtLayout, VariantSurplusIsSplitAroundTheRadicand)
{
    // These heights stay within the font's ready-made variants, as the glyph draw-info assertion
    // requires. The tall test covers assembly.
    for (double height : {5.0, 12.0, 20.0, 30.0}) {
        SCOPED_TRACE(height);
        auto radical = Radical(Box(10, height, 3));
        const TLayoutData body = LayOut(*radical);
        const TLayoutData radicand = radical->Value()->ViewInfo()->LayoutData();
        TMathSqrtViewInfo& view = View(*radical);
        ASSERT_NE(dynamic_cast<TGlyphDrawInfo*>(view.DrawInfo()), nullptr);
        const TLayoutData sign = view.DrawInfo()->GetLayout();
        // real is the chosen glyph's full span; it can be larger than need because variants come
        // in fixed sizes.
        const int real = sign.Height + sign.Depth;
        const int need = Need(*radical, radicand);
        ASSERT_GE(real, need);
        // The surplus is split evenly, and integer division drops an odd pixel. Example: real 40,
        // need 30, radicand depth 3 puts the sign's bottom at 3 + 5 = 8 below the baseline.
        EXPECT_EQ(view.SignShiftY() + sign.Depth, radicand.Depth + (real - need) / 2);
        EXPECT_EQ(body.Depth, view.SignShiftY() + sign.Depth);
        // Above the sign's top the body adds the extra-ascender constant, so body height plus
        // depth is real plus that constant.
        EXPECT_EQ(body.Height, Const(*radical, mcRadicalExtraAscender) + real - body.Depth);
        // The vinculum starts at the sign's right edge and its top at the sign's top. It is as
        // wide as the 10-pixel radicand and as thick as the rule constant.
        EXPECT_EQ(view.SqrtRect(),
                  TRect(sign.Width, view.SignShiftY() - sign.Height, sign.Width + 10,
                        view.SignShiftY() - sign.Height + Const(*radical, mcRadicalRuleThickness)));
        // With no degree there is no radical offset, so the radicand begins right where the sign
        // ends.
        EXPECT_EQ(radical->Value()->ViewInfo()->OffsetX(), sign.Width);
        EXPECT_EQ(body.Width, sign.Width + 10);
        // The vinculum clears the radicand by at least the gap.
        EXPECT_LE(view.SqrtRect().Bottom + Const(*radical, mcRadicalVerticalGap), -radicand.Height);
    }
}

// Past the largest variant the sign is assembled to the height needed; a second layout of a
// shorter radicand starts again from the sign's own glyph.
TEST_F(EqAtomsSqrtLayout, TallRadicandsAreAssembledAndLayoutsStartAfresh)
{
    // A span of 200 + 20 pixels exceeds the largest variant, which forces an assembled sign.
    auto radical = Radical(Box(10, 200, 20));
    const TLayoutData body = LayOut(*radical);
    TMathSqrtViewInfo& view = View(*radical);
    const auto* assembly = dynamic_cast<const TAssemblyDrawInfo*>(view.DrawInfo());
    ASSERT_NE(assembly, nullptr);
    const int need = 220 + Const(*radical, mcRadicalVerticalGap) + Const(*radical, mcRadicalRuleThickness);
    // The parts' design sizes round to whole pixels, which may leave the assembly one short.
    EXPECT_GE(assembly->FullSize(), need - 1);
    // The assembly's offset is its bottom below the baseline: the radicand depth of 20 plus half
    // of any surplus. A one-pixel shortfall counts as no surplus, because of the max with 0.
    EXPECT_EQ(assembly->Offset(), 20 + std::max(assembly->FullSize() - need, 0) / 2);
    EXPECT_EQ(body.Depth, assembly->Offset());
    // The vinculum's top coincides with the assembly's top.
    EXPECT_EQ(view.SqrtRect().Top, assembly->Offset() - assembly->FullSize());
    EXPECT_EQ(radical->Value()->ViewInfo()->OffsetX(), view.SqrtRect().Left);

    // The layout is redone by hand on the same atom. A 5-pixel radicand must get a plain glyph
    // again, so nothing from the assembled layout may carry over.
    radical->ReplaceValue(Box(10, 5, 0));
    radical->InitViewInfo(layout, TDrawInfoParams());
    radical->ViewInfo()->CalcLayout(layout, TWidthLimit());
    EXPECT_NE(dynamic_cast<const TGlyphDrawInfo*>(View(*radical).DrawInfo()), nullptr);
}

// A narrow degree sits in the notch; a wide one pushes sign, vinculum and radicand right.
TEST_F(EqAtomsSqrtLayout, WideDegreePushesTheSignRight)
{
    const struct
    {
        double Width;
        double Left;
    } cases[] = {{1, 0}, {2, 3}, {20, 0}, {20, 4}, {1, -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        SCOPED_TRACE(c.Left);
        auto radical = Radical(Box(10, 8, 2), Box(c.Width, 4, 0));
        radical->SetLeftShift(Pt(c.Left));
        const TLayoutData body = LayOut(*radical);
        TMathSqrtViewInfo& view = View(*radical);
        const int kernBefore = Const(*radical, mcRadicalKernBeforeDegree);
        // The constant is negated. kernAfter - kernBefore is then the room the notch offers to the
        // degree plus its left shift.
        const int kernAfter = -Const(*radical, mcRadicalKernAfterDegree);
        const int width = int(c.Width);
        const int left = int(c.Left);
        const int signWidth = view.SqrtRect().Left;
        const int degreeX = radical->Degree()->ViewInfo()->OffsetX();
        // If the degree does not fit, the whole radical moves right by the excess and the degree
        // sits at kernBefore. Were kernBefore 5 and kernAfter 10, width 20 with left 0 would give
        // offset 20 + 5 - 10 = 15.
        if (width + left > kernAfter - kernBefore) {
            EXPECT_EQ(view.RadicalOffsetX(), left + width + kernBefore - kernAfter);
            EXPECT_EQ(degreeX, kernBefore);
        } else {
            // If it fits, the degree is right-aligned into the notch. With the same kerns, width 2
            // and left 3 give x = 10 - 2 - 3 = 5. The case with left -4 moves the degree further
            // right.
            EXPECT_EQ(view.RadicalOffsetX(), 0);
            EXPECT_EQ(degreeX, kernAfter - width - left);
        }
        // SqrtRect().Left is the sign's width measured without the radical offset, so the
        // radicand's x adds that offset.
        EXPECT_EQ(radical->Value()->ViewInfo()->OffsetX(), signWidth + view.RadicalOffsetX());
        EXPECT_EQ(body.Width, signWidth + 10 + view.RadicalOffsetX());
    }
}

// The degree's bottom is raised by the font's percentage of the sign, plus the up shift.
TEST_F(EqAtomsSqrtLayout, DegreeRaiseFollowsTheSignAndTheUpShift)
{
    auto plain = Radical(Box(10, 8, 2), Box(2, 4, 1));
    auto raised = Radical(Box(10, 8, 2), Box(2, 4, 1));
    // The second radical is identical apart from a 5-point up shift, so its raise can be compared
    // pixel for pixel.
    raised->SetUpShift(Pt(5));
    const TLayoutData body = LayOut(*plain);
    LayOut(*raised);
    const TLayoutData sign = View(*plain).DrawInfo()->GetLayout();
    const int percent =
        layout.GetMathConst2(*layout.GetManager(QString()), mcRadicalDegreeBottomRaisePercent);
    // Expected raise: the font's percentage of the sign's full span, minus the body depth, plus
    // one. EXPECT_NEAR allows one pixel of rounding.
    const int raise = (sign.Height + sign.Depth) * percent / 100 - body.Depth + 1;
    EXPECT_NEAR(-plain->Degree()->ViewInfo()->OffsetY(), raise, 1);
    // Upward is negative y, so 5 more pixels of raise make OffsetY exactly 5 smaller.
    EXPECT_EQ(raised->Degree()->ViewInfo()->OffsetY(), plain->Degree()->ViewInfo()->OffsetY() - 5);
}

// Without a radicand the radical is the bare sign and leaves its degree alone.
TEST_F(EqAtomsSqrtLayout, MissingRadicandGivesTheBareSign)
{
    // A radical with a degree but no radicand.
    auto radical = Radical(nullptr, Letter(U'3'));
    const TLayoutData body = LayOut(*radical);
    const TLayoutData sign = View(*radical).DrawInfo()->GetLayout();
    EXPECT_EQ(body.Width, sign.Width);
    EXPECT_EQ(body.Height, sign.Height);
    EXPECT_TRUE(View(*radical).SqrtRect().IsEmpty());
    // With no radicand the degree is not raised, so its offset stays 0.
    EXPECT_EQ(radical->Degree()->ViewInfo()->OffsetY(), 0);

    // Normalizing puts a placeholder where the radicand is missing and keeps the degree.
    radical->Normalize(false);
    ASSERT_NE(radical->Value(), nullptr);
    EXPECT_TRUE(radical->Value()->IsPlaceholder());
    EXPECT_NE(radical->Degree(), nullptr);
}

// The sign, the vinculum and the radicand all reach the SVG, the vinculum as a rectangle.
TEST_F(EqAtomsSqrtLayout, SvgHasSignVinculumAndChildren)
{
    auto radical = Radical(Box(10, 8, 2), Letter(U'3'));
    radical->SetColor(0x0000FF);
    radical->SetParentColor(false);
    LayOut(*radical);
    QStringList defs;
    const QString svg = radical->ViewInfo()->ToSVG(0, 0, layout, defs);
    // Two paths: the sign glyph and the degree letter. The box adds none, and the vinculum is a
    // rect, not a path.
    EXPECT_EQ(svg.count(QStringLiteral("<path")), 2) << svg.toStdString();
    // SqrtRect is stored without the radical offset, so it is moved to where the SVG draws it.
    const TRect rule = View(*radical).SqrtRect().Offset(View(*radical).RadicalOffsetX(), 0);
    EXPECT_TRUE(svg.contains(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                                 .arg(rule.Left)
                                 .arg(rule.Top)
                                 .arg(rule.Width())
                                 .arg(rule.Height())))
        << svg.toStdString();
}

// The integer shifts count fifteenths of an em of 10 points; a default shift counts 0.
TEST(EqAtomsSqrt, ShiftIntegersCountFifteenthsOfAnEm)
{
    // Each row gives a shift and the integer steps expected from it. The same shift is set as both
    // the left and the up shift.
    const struct
    {
        TTeXSize Shift;
        int Steps;
    } cases[] = {
        {TTeXSize::GetSize(2.0 / 15, sdEm), 2},
        {TTeXSize::GetSize(-0.4, sdEm), -6},
        {Pt(1), 2},   // 1.5 steps go to the even neighbour
        {Pt(3), 4},   // 4.5 steps too
        {Pt(0.9), 1}, // 1.35 steps
        {TTeXSize::Default(), 0},
        {TTeXSize::GetSize(0, sdEm), 0},
        // Stored shifts may hold any double.
        {TTeXSize::GetSize(1e300, sdEm), std::numeric_limits<int>::max()},
        {TTeXSize::GetSize(-1e300, sdEm), std::numeric_limits<int>::min()},
        {TTeXSize::GetSize(std::nan(""), sdEm), 0},
    };
    for (const auto& c : cases) {
        TMathSqrtAtom radical;
        radical.SetLeftShift(c.Shift);
        radical.SetUpShift(c.Shift);
        EXPECT_EQ(radical.LeftShiftInt(), c.Steps);
        EXPECT_EQ(radical.UpShiftInt(), c.Steps);
    }
    // Setting 3 steps stores 3/15 = 0.2 em. The untouched left shift reads back as 0 em.
    TMathSqrtAtom radical;
    radical.SetUpShiftInt(3);
    EXPECT_TRUE(radical.UpShift().IsEqual(TTeXSize::GetSize(0.2, sdEm)));
    EXPECT_TRUE(radical.LeftShift().IsEqual(TTeXSize::GetSize(0, sdEm)));
}

// The same radicals must produce the same LaTeX in all three modes. Only the non-step sizes at the
// end are checked in native mode alone.
TEST(EqAtomsSqrt, LatexInTheThreeFlavours)
{
    QStringList defines;
    QStringList packages;
    const auto latex = [&](TMathSqrtAtom& AAtom, TLatexCompartibleMode AMode) {
        return AAtom.ToLatex(false, AMode, defines, packages);
    };
    auto plain = Radical(Letter(U'x'));
    auto degree = Radical(Letter(U'x'), Letter(U'3'));
    auto shifted = Radical(Letter(U'x'), Letter(U'3'));
    shifted->SetLeftShiftInt(2);
    shifted->SetUpShiftInt(-3);
    auto defaults = Radical(Letter(U'x'), Letter(U'3'));
    defaults->SetLeftShift(TTeXSize::Default());
    defaults->SetUpShift(TTeXSize::Default());
    auto noDegree = Radical(Letter(U'x'));
    noDegree->SetUpShiftInt(4);
    for (TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax}) {
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(latex(*plain, mode), QStringLiteral("\\sqrt{x}"));
        EXPECT_EQ(latex(*degree, mode), QStringLiteral("\\sqrt[{3}]{x}"));
        EXPECT_EQ(latex(*defaults, mode), QStringLiteral("\\sqrt[{3}]{x}"));
        // Shifts without a degree are written too: they read back as the same radical.
        EXPECT_EQ(latex(*noDegree, mode), QStringLiteral("\\sqrt[\\uproot{4}]{x}"));
        // Whole steps keep the step command natively, which reads back to the same value.
        EXPECT_EQ(latex(*shifted, mode), QStringLiteral("\\sqrt[\\leftroot{2}\\uproot{-3}{3}]{x}"));
    }
    auto sized = Radical(Letter(U'x'), Letter(U'3'));
    sized->SetUpShift(TTeXSize::GetSize(2, sdPoint));
    sized->SetLeftShift(TTeXSize::GetSize(0.1, sdEm));
    // Shifts that are not whole steps are written natively as sizes with the ex commands, in the
    // units they were set in.
    EXPECT_EQ(latex(*sized, lcmNative), QStringLiteral("\\sqrt[\\leftrootex{0.1em}\\uprootex{2pt}{3}]{x}"));
    // With true as the first argument the result is wrapped in one more pair of braces.
    EXPECT_EQ(plain->ToLatex(true, lcmClassic, defines, packages), QStringLiteral("{\\sqrt{x}}"));
}

// An unshifted degree gives a plain mroot. Each shifted degree is wrapped in mpadded. Three left
// steps become +0.2em of width; a 2-point up shift raises both voffset and height by 2pt.
TEST(EqAtomsSqrt, MathMLPadsOnlyShiftedDegrees)
{
    auto plain = Radical(Letter(U'x'));
    auto degree = Radical(Letter(U'x'), Letter(U'3'));
    auto left = Radical(Letter(U'x'), Letter(U'3'));
    left->SetLeftShiftInt(3);
    auto up = Radical(Letter(U'x'), Letter(U'3'));
    up->SetUpShift(Pt(2));
    auto empty = Radical(nullptr, Letter(U'3'));
    for (bool office : {false, true}) {
        SCOPED_TRACE(office);
        EXPECT_EQ(plain->ToMathML(false, office), QStringLiteral("<msqrt><mi>x</mi></msqrt>"));
        EXPECT_EQ(degree->ToMathML(false, office), QStringLiteral("<mroot><mi>x</mi><mi>3</mi></mroot>"));
        EXPECT_EQ(left->ToMathML(false, office),
                  QStringLiteral("<mroot><mi>x</mi><mpadded width=\"+0.2em\"><mi>3</mi></mpadded></mroot>"));
        EXPECT_EQ(up->ToMathML(false, office),
                  QStringLiteral("<mroot><mi>x</mi><mpadded voffset=\"+2pt\" "
                                 "height=\"+2pt\"><mi>3</mi></mpadded></mroot>"));
        // A missing radicand is written as an empty mrow, so mroot keeps its two children.
        EXPECT_EQ(empty->ToMathML(false, office), QStringLiteral("<mroot><mrow></mrow><mi>3</mi></mroot>"));
    }
    plain->SetHyperlink(QStringLiteral("u"));
    // A hyperlink becomes an href on the outer element.
    EXPECT_EQ(plain->ToMathML(false, false), QStringLiteral("<msqrt href=\"u\"><mi>x</mi></msqrt>"));
}

// A hidden degree is an on/off value, and the degree element stays, empty, as the schema wants.
TEST(EqAtomsSqrt, OmmlHidesAMissingDegree)
{
    // The bare radical's properties carry the on/off hide flag, and an empty degree element still
    // precedes the base.
    const QString plain = Radical(Letter(U'x'))->ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("<m:rad><m:radPr><m:degHide m:val=\"1\"/>")))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("</m:radPr><m:deg/><m:e>"))) << plain.toStdString();
    EXPECT_TRUE(plain.endsWith(QStringLiteral("</m:e></m:rad>")));
    const QString degree = Radical(Letter(U'x'), Letter(U'3'))->ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_FALSE(degree.contains(QStringLiteral("degHide")));
    EXPECT_TRUE(degree.contains(QStringLiteral("</m:radPr><m:deg>"))) << degree.toStdString();
    // The degree is written before the radicand, as the 3 appearing before the x shows.
    EXPECT_LT(degree.indexOf(QStringLiteral(">3<")), degree.indexOf(QStringLiteral(">x<")));
}

TEST(EqAtomsSqrt, StreamPropertyCopyAndTextKeepDegreeAndShifts)
{
    RegisterMathAtomKinds();
    auto radical = Radical(Letter(U'x'), Letter(U'3'));
    radical->SetLeftShift(Pt(2));
    radical->SetUpShiftInt(-4);
    // The byte count SizeOfAtom predicts must equal the record actually written. Reloading and
    // writing again must reproduce the same bytes.
    const QByteArray record = SpaceTestRecord(radical.get());
    EXPECT_EQ(SizeOfAtom(radical.get()), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathSqrtAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    // Plain text puts the degree before the radicand.
    EXPECT_EQ(copy->ToText(), QStringLiteral("3x"));
    // The loaded radicand is owned by the loaded radical, not left without an owner.
    EXPECT_EQ(copy->Value()->Owner(), copy);
    EXPECT_TRUE(copy->LeftShift().IsEqual(Pt(2)));
    EXPECT_EQ(copy->UpShiftInt(), -4);
    EXPECT_EQ(SpaceTestRecord(copy), record);

    auto bare = Radical(Letter(U'y'));
    const TMathAtomPtr bareLoaded = SpaceTestLoad(SpaceTestRecord(bare.get()));
    EXPECT_EQ(static_cast<TMathSqrtAtom&>(*bareLoaded).Degree(), nullptr);

    QByteArray shifts;
    // Property 23 holds both shifts in 32 bytes and carries them to another radical without its
    // children.
    ASSERT_TRUE(radical->CanSetAtomProperty(23));
    radical->GetAtomProperty(23, shifts);
    EXPECT_EQ(shifts.size(), 32);
    TMathSqrtAtom target;
    target.SetAtomProperty(23, shifts);
    EXPECT_TRUE(target.LeftShift().IsEqual(Pt(2)));
    EXPECT_EQ(target.UpShiftInt(), -4);

    TMathSqrtAtom assigned;
    assigned.AddDegree(Letter(U'z'));
    // Assign takes the source's shape entirely. The target's own degree is dropped, and the
    // radicand is a separate copy, not the source's atom.
    assigned.Assign(*bare);
    EXPECT_EQ(assigned.Degree(), nullptr);
    EXPECT_EQ(assigned.ToText(), QStringLiteral("y"));
    EXPECT_NE(assigned.Value(), bare->Value());
}

// The degree is child slot 0 and the radicand slot 1. The visitor returns false each time, and all
// three atoms are visited, parent first.
TEST(EqAtomsSqrt, DegreeIsTheChildSlotAndComesFirst)
{
    auto radical = Radical(Letter(U'x'), Letter(U'3'));
    TMathAtom* degree = radical->Degree();
    TMathAtom* value = radical->Value();
    EXPECT_TRUE(radical->HaveChild(mctDegree, 0));
    EXPECT_EQ(radical->GetChild(mctDegree, 0), degree);
    TMathChildPos pos;
    EXPECT_TRUE(radical->GetChildPos(*degree, pos));
    EXPECT_EQ(pos.Index, 0);
    EXPECT_TRUE(radical->GetDescendantPos(*value, pos));
    EXPECT_EQ(pos.Index, 1);
    std::vector<TMathAtom*> visited;
    radical->ForEachAtom([&](TMathAtom& AAtom) {
        visited.push_back(&AAtom);
        return false;
    });
    EXPECT_EQ(visited, (std::vector<TMathAtom*>{radical.get(), degree, value}));
    bool owned = false;
    // The radicand counts as the radical's base atom.
    EXPECT_EQ(radical->GetBaseAtom(owned), value);

    // A removed child comes back detached, with no owner. Re-adding it and replacing the radicand
    // shows the slots can be filled again.
    TMathAtomPtr removed = radical->RemoveChild(mctDegree, 0);
    EXPECT_EQ(removed.get(), degree);
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_FALSE(radical->HaveChild(mctDegree, 0));
    radical->AddChild(mctDegree, 0, std::move(removed));
    TMathAtomPtr old = radical->ReplaceAtom(value, Letter(U'y'));
    EXPECT_EQ(old.get(), value);
    EXPECT_EQ(radical->ToText(), QStringLiteral("3y"));
}

// Stops run before the base, through the degree, through the radicand and after the base,
// and every stop maps back to its number.
TEST_F(EqAtomsSqrtLayout, CaretStopsRunThroughDegreeThenRadicand)
{
    // Stop 0 lies before the radical. The degree's stops plus one come next, then the radicand's
    // stops plus one, and the last value is the stop after the base.
    auto radical = Radical(Letter(U'x'), Letter(U'3'));
    LayOut(*radical);
    radical->InitEditInfo(layout);
    TCustomMathEditInfo& info = *radical->EditInfo();
    const int degreeStops = radical->Degree()->EditInfo()->Stops() + 1;
    const int valueStops = radical->Value()->EditInfo()->Stops() + 1;
    EXPECT_EQ(info.BaseStops(), 1 + degreeStops + valueStops);
    for (int value = 0; value <= info.BaseStops(); ++value) {
        SCOPED_TRACE(value);
        TStopProperties stop;
        info.GetStopByValue(value, stop);
        if (value == 0)
            EXPECT_EQ(stop.Atom, radical.get());
        else if (value <= degreeStops)
            EXPECT_TRUE(radical->Degree()->IsOwner(stop.Atom));
        else if (value < info.BaseStops())
            EXPECT_TRUE(radical->Value()->IsOwner(stop.Atom));
        else
            EXPECT_EQ(stop.StopType, stAfterBase);
        // Every stop found by value must map back to the same value.
        EXPECT_EQ(info.GetStopValue(stop), value);
    }
    TMathAlphaAtom stranger(nullptr, U'q');
    // A stop on an atom outside the radical cannot be numbered and throws.
    EXPECT_THROW(info.GetStopValue(TStopProperties::Create(&stranger, stBeforeBase, 0)), EMathEditException);
}
