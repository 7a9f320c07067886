/*
 * Tests TMathFracAtom. The layout tests check numerator and denominator shifts, the bar rectangle,
 * the stack gap, and the linear and skewed slash placement. Other tests check child styles per
 * kind, LaTeX, MathML, OMML and text output, a stream and property round trip, and caret stops.
 * Box builds rule atoms of exact pixel size, so the expected shifts follow from the children's
 * sizes and the font constants that the fixture's Const reads. Fraction takes ownership of both
 * children, and either child may be null.
 */
#include "equation/atoms/FractionAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FractionViewInfo.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationManager.h"

#include <gtest/gtest.h>

namespace {

TTeXSize Px(double AValue)
{
    // Lengths given in pixels, so the box sizes enter the layout unchanged.
    return TTeXSize::GetSize(AValue, sdPixel);
}

// A box of fixed width, height and depth in pixels.
TMathAtomPtr Box(int AWidth, int AHeight, int ADepth)
{
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(Px(AWidth));
    rule->SetHeight(Px(AHeight));
    rule->SetDepth(Px(ADepth));
    return rule;
}

// Adds the numerator, then the denominator; a null child is passed on as is, which the half
// fraction in the MathML test uses.
std::unique_ptr<TMathFracAtom> Fraction(TFractionType AType, TMathAtomPtr ANumerator,
                                        TMathAtomPtr ADenominator)
{
    auto fraction = std::make_unique<TMathFracAtom>(nullptr, AType);
    fraction->AddNominator(std::move(ANumerator));
    fraction->AddDenominator(std::move(ADenominator));
    return fraction;
}

std::unique_ptr<TMathFracAtom> LettersFraction(TFractionType AType)
{
    return Fraction(AType, std::make_unique<TMathAlphaAtom>(nullptr, U'a'),
                    std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
}

// Packages are passed through, so a test can see what the conversion adds to the list.
QString Latex(TMathAtom& AAtom, TLatexCompartibleMode AMode, QStringList& APackages)
{
    QStringList defines;
    return AAtom.ToLatex(false, AMode, defines, APackages);
}

class EqAtomsFractionLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(24, 96); }

    // Reads a font constant at the atom's actual style and size, so it matches the value layout
    // used.
    int Const(const TMathAtom& AAtom, TMathConst AConst)
    {
        auto& atom = const_cast<TMathAtom&>(AAtom);
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, atom.GetActualStyle(), msNormal,
                                   atom.GetAtomSizeEx());
    }
};

} // namespace

// With a 3 px rule, the numerator shift is gap min + axis + 1 (the upper part of the rule) + 40
// (numerator depth). The denominator shift is gap min + 2 (the lower part) + 40 (denominator
// height) − axis. The bar spans −axis−1 to −axis+2 across the wider child's 20 px.
TEST_F(EqAtomsFractionLayout, OddRuleGivesTheNumeratorTheSmallerHalf)
{
    // Deep and tall children make the gap rules decide both shifts.
    auto fraction = Fraction(ftFraction, Box(10, 5, 40), Box(20, 40, 5));
    fraction->SetRuleThick(Px(3));
    const TLayoutData box = LayOut(*fraction);
    const auto& view = static_cast<const TMathFracViewInfo&>(*fraction->ViewInfo());
    const int axis = Const(*fraction, mcAxisHeight);
    EXPECT_EQ(view.NomShiftUp(), Const(*fraction, mcFractionNumeratorGapMin) + axis + 1 + 40);
    EXPECT_EQ(view.DenomShiftDown(), Const(*fraction, mcFractionDenominatorGapMin) + 2 + 40 - axis);
    EXPECT_EQ(view.FractionBarRect(), TRect(0, -axis - 1, 20, -axis + 2));
    EXPECT_EQ(box.Width, 20);
    // Height adds the numerator's height of 5 to its shift; depth adds the denominator's depth of
    // 5.
    EXPECT_EQ(box.Height, view.NomShiftUp() + 5);
    EXPECT_EQ(box.Depth, view.DenomShiftDown() + 5);
    // The narrower numerator is centred.
    EXPECT_EQ(fraction->Nominator()->ViewInfo()->OffsetX(), 5);

    // A zero rule has no height, and neither half adds to the gaps.
    fraction->SetRuleThick(Px(0));
    LayOut(*fraction);
    EXPECT_EQ(view.FractionBarRect().Height(), 0);
    // The same numerator trace without the +1 from the rule.
    EXPECT_EQ(view.NomShiftUp(), Const(*fraction, mcFractionNumeratorGapMin) + axis + 40);
}

TEST_F(EqAtomsFractionLayout, StackGapGrowsBothShiftsByHalfTheShortfall)
{
    auto stack = Fraction(ftStack, Box(10, 5, 30), Box(10, 30, 5));
    LayOut(*stack);
    const auto& view = static_cast<const TMathFracViewInfo&>(*stack->ViewInfo());
    const int up = Const(*stack, mcStackTopShiftUp);
    const int down = Const(*stack, mcStackBottomShiftDown);
    // At the default shifts the numerator's bottom is up−30 above the baseline and the
    // denominator's top is down−30 below it; the shortfall is how far their sum falls below the
    // minimum gap.
    const int shortfall = Const(*stack, mcStackGapMin) - ((up - 30) + (down - 30));
    ASSERT_GT(shortfall, 0);
    // Each shift gets half the shortfall in integer division.
    EXPECT_EQ(view.NomShiftUp(), up + shortfall / 2);
    EXPECT_EQ(view.DenomShiftDown(), down + shortfall / 2);
    // A stack draws no rule, so the bar rectangle is empty.
    EXPECT_TRUE(view.FractionBarRect().IsEmpty());
}

TEST_F(EqAtomsFractionLayout, MissingChildrenAndSlashKinds)
{
    auto empty = std::make_unique<TMathFracAtom>();
    // A fraction with no children lays out with zero width and a zero-width bar.
    const TLayoutData box = LayOut(*empty);
    EXPECT_EQ(box.Width, 0);
    EXPECT_EQ(static_cast<const TMathFracViewInfo&>(*empty->ViewInfo()).FractionBarRect().Width(), 0);
    // Normalize(true) fills both missing children, with a placeholder as the numerator.
    empty->Normalize(true);
    ASSERT_NE(empty->Nominator(), nullptr);
    ASSERT_NE(empty->Denominator(), nullptr);
    EXPECT_TRUE(empty->Nominator()->IsPlaceholder());

    // The linear kind puts the rule thickness on each side of the slash, on one baseline.
    auto linear = Fraction(ftLinearFraction, Box(10, 8, 0), Box(12, 8, 0));
    linear->SetRuleThick(Px(2));
    const TLayoutData line = LayOut(*linear);
    const auto& view = static_cast<const TMathFracViewInfo&>(*linear->ViewInfo());
    // The slash starts after the 10 px numerator plus the 2 px rule thickness.
    EXPECT_EQ(view.BarOffsetX(), 12);
    // The denominator stays on the numerator's baseline.
    EXPECT_EQ(linear->Denominator()->ViewInfo()->OffsetY(), 0);
    EXPECT_EQ(line.Width, 12 + view.DrawInfo()->GetLayout().Width + 12 + 4);

    // The skewed kind's slash spans both children and sits between them.
    auto skewed = Fraction(ftSkewedFraction, Box(10, 8, 0), Box(10, 8, 0));
    LayOut(*skewed);
    const auto& skewedView = static_cast<const TMathFracViewInfo&>(*skewed->ViewInfo());
    // The denominator starts beyond the numerator's 10 px, and the numerator sits higher (a
    // smaller Y).
    EXPECT_GT(skewed->Denominator()->ViewInfo()->OffsetX(), 10);
    EXPECT_LT(skewed->Nominator()->ViewInfo()->OffsetY(), skewed->Denominator()->ViewInfo()->OffsetY());
    EXPECT_NE(skewedView.DrawInfo(), nullptr);
}

TEST(EqAtomsFraction, ChildStylesByKindAndStyle)
{
    struct Case
    {
        TFractionType Type;
        TMathStyle Style;
        TMathStyle Numerator;
        TMathStyle Denominator;
    };
    // A plain fraction steps down one style and cramps the denominator; the tiny kinds give script
    // style; a linear fraction keeps the style and does not cramp.
    const Case cases[] = {
        {ftFraction, msDisplayStyle, msTextStyle, msTextStyleCramped},
        {ftFraction, msTextStyle, msScriptStyle, msScriptStyleCramped},
        {ftStack, msScriptScriptStyle, msScriptScriptStyle, msScriptScriptStyleCramped},
        {ftTinyFraction, msDisplayStyle, msScriptStyle, msScriptStyleCramped},
        {ftTinyStack, msTextStyleCramped, msScriptStyleCramped, msScriptStyleCramped},
        {ftDisplayFraction, msScriptStyleCramped, msScriptStyleCramped, msScriptStyleCramped},
        {ftDisplayStack, msDisplayStyle, msTextStyle, msTextStyleCramped},
        {ftDisplayFraction, msTextStyle, msTextStyle, msTextStyleCramped},
        {ftLinearFraction, msDisplayStyle, msTextStyle, msTextStyle},
        {ftSkewedFraction, msScriptStyle, msScriptScriptStyle, msScriptScriptStyleCramped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Type) << " in " << int(c.Style));
        auto fraction = LettersFraction(c.Type);
        // Turning off the parent style makes SetStyle apply, instead of the style coming from an
        // owner.
        fraction->SetParentStyle(false);
        fraction->SetStyle(c.Style);
        EXPECT_EQ(fraction->GetChildStyle(*fraction->Nominator()), c.Numerator);
        EXPECT_EQ(fraction->GetChildStyle(*fraction->Denominator()), c.Denominator);
    }
}

TEST(EqAtomsFraction, LatexOfEveryKindInTheThreeFlavours)
{
    struct Case
    {
        TFractionType Type;
        bool OwnRule;
        const char* Native;
        const char* Classic;
        const char* MathJax;
    };
    // Native mode uses its own commands; classic and MathJax use \genfrac with empty ".."
    // delimiters, a rule thickness, and a style digit that is empty, 1 or 0 depending on the kind.
    const Case cases[] = {
        {ftFraction, false, "\\frac{a}{b}", "\\frac{a}{b}", "\\frac{a}{b}"},
        {ftFraction, true, "\\commonfrac{1pt}{1}{a}{b}", "\\genfrac..{1pt}{}{a}{b}",
         "\\genfrac..{1pt}{}{a}{b}"},
        {ftTinyFraction, true, "\\commonfrac{1pt}{2}{a}{b}", "\\genfrac..{1pt}{1}{a}{b}",
         "\\genfrac..{1pt}{1}{a}{b}"},
        {ftDisplayFraction, true, "\\commonfrac{1pt}{0}{a}{b}", "\\genfrac..{1pt}{0}{a}{b}",
         "\\genfrac..{1pt}{0}{a}{b}"},
        {ftStack, false, "\\stack{a}{b}", "\\genfrac..{0pt}{}{a}{b}", "\\genfrac..{0pt}{}{a}{b}"},
        {ftTinyStack, false, "\\tstack{a}{b}", "\\genfrac..{0pt}{1}{a}{b}", "\\genfrac..{0pt}{1}{a}{b}"},
        {ftDisplayStack, false, "\\dstack{a}{b}", "\\genfrac..{0pt}{0}{a}{b}", "\\genfrac..{0pt}{0}{a}{b}"},
        // Only the rule kinds draw a rule, so only they write it.
        {ftStack, true, "\\stack{a}{b}", "\\genfrac..{0pt}{}{a}{b}", "\\genfrac..{0pt}{}{a}{b}"},
        {ftSkewedFraction, false, "\\sfrac{a}{b}", "\\sfrac{a}{b}", "\\left. {a} \\middle/ {b} \\right."},
        {ftLinearFraction, false, "\\lfrac{a}{b}", "\\left. {a} \\middle/ {b} \\right.",
         "\\left. {a} \\middle/ {b} \\right."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Native);
        auto fraction = LettersFraction(c.Type);
        // The 1 pt rule is set on stacks too, but stacks still write 0pt.
        if (c.OwnRule)
            fraction->SetRuleThick(TTeXSize::GetSize(1, sdPoint));
        // Starting with xfrac already listed checks that \sfrac does not add a second copy.
        QStringList packages{QStringLiteral("xfrac")};
        EXPECT_EQ(Latex(*fraction, lcmNative, packages).toStdString(), c.Native);
        EXPECT_EQ(Latex(*fraction, lcmClassic, packages).toStdString(), c.Classic);
        EXPECT_EQ(Latex(*fraction, lcmMathJax, packages).toStdString(), c.MathJax);
        // The skewed fraction's package is added once.
        EXPECT_EQ(packages, QStringList{QStringLiteral("xfrac")});
    }
}

TEST(EqAtomsFraction, MathMLOmmlAndText)
{
    auto tiny = LettersFraction(ftTinyFraction);
    tiny->Nominator()->SetParentAlign(false);
    tiny->Nominator()->SetAlign(aaCenter);
    tiny->Denominator()->SetParentAlign(false);
    tiny->Denominator()->SetAlign(aaCenter);
    // A tiny fraction is wrapped in mstyle with displaystyle false and scriptlevel 0, and the
    // centred children write numalign and denomalign.
    EXPECT_EQ(tiny->ToMathML(false, false).toStdString(),
              "<mstyle displaystyle=\"false\" scriptlevel=\"0\"><mfrac numalign=\"center\" "
              "denomalign=\"center\"><mi>a</mi><mi>b</mi></mfrac></mstyle>");
    EXPECT_EQ(LettersFraction(ftLinearFraction)->ToMathML(false, false).toStdString(),
              "<mrow><mi>a</mi><mo>/</mo><mi>b</mi></mrow>");
    EXPECT_EQ(LettersFraction(ftStack)->ToMathML(false, false).toStdString(),
              "<mfrac linethickness=\"0\"><mi>a</mi><mi>b</mi></mfrac>");
    // An mfrac keeps two children even when one is missing.
    auto half = Fraction(ftSkewedFraction, std::make_unique<TMathAlphaAtom>(nullptr, U'a'), nullptr);
    EXPECT_EQ(half->ToMathML(false, false).toStdString(),
              "<mfrac bevelled=\"true\"><mi>a</mi><mrow></mrow></mfrac>");

    // A child with a style of its own takes no argument size.
    auto styled = LettersFraction(ftTinyStack);
    styled->Nominator()->SetParentStyle(false);
    styled->Nominator()->SetStyle(msTextStyle);
    const QString omml = styled->ToOMML(nullptr, false, false, QString(), 24);
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:f><m:fPr><m:type m:val=\"noBar\"/>"))) << omml.toStdString();
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:num><m:r>"))) << omml.toStdString();
    // The denominator without a style of its own gets argSz -1 in the tiny stack's noBar fraction,
    // while the styled numerator starts straight with a run.
    EXPECT_TRUE(omml.contains(QStringLiteral("<m:den><m:argPr><m:argSz m:val=\"-1\"/></m:argPr>")));

    // Text output joins the children with no separator.
    EXPECT_EQ(LettersFraction(ftFraction)->ToText(), QStringLiteral("ab"));
}

TEST(EqAtomsFraction, StreamCopyAndPropertiesKeepKindAndRule)
{
    auto fraction = LettersFraction(ftTinyFraction);
    fraction->SetRuleThick(TTeXSize::GetSize(2, sdPoint));
    const QByteArray record = SpaceTestRecord(fraction.get());
    EXPECT_EQ(SizeOfAtom(fraction.get()), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathFracAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FractionType(), ftTinyFraction);
    EXPECT_TRUE(copy->RuleThick().IsEqual(fraction->RuleThick()));
    EXPECT_EQ(copy->ToText(), QStringLiteral("ab"));
    EXPECT_EQ(copy->Nominator()->Owner(), copy);

    QByteArray type;
    QByteArray rule;
    // Property 21 carries the kind and 22 the rule thickness, as the checks on the target show.
    fraction->GetAtomProperty(21, type);
    fraction->GetAtomProperty(22, rule);
    TMathFracAtom target;
    target.SetAtomProperty(21, type);
    target.SetAtomProperty(22, rule);
    EXPECT_EQ(target.FractionType(), ftTinyFraction);
    EXPECT_TRUE(target.RuleThick().IsEqual(fraction->RuleThick()));
    // A byte that names no kind leaves the kind alone.
    target.SetAtomProperty(21, QByteArray(1, char(9)));
    EXPECT_EQ(target.FractionType(), ftTinyFraction);

    // A stored kind byte out of range is a damaged record.
    QByteArray damaged = record;
    // The record's last byte holds the kind; 8 names no kind, so loading must throw.
    damaged[damaged.size() - 1] = char(8);
    EXPECT_THROW(SpaceTestLoad(damaged), EMathException);
}

TEST_F(EqAtomsFractionLayout, CaretStopsRunThroughNumeratorThenDenominator)
{
    auto fraction = LettersFraction(ftFraction);
    LayOut(*fraction);
    fraction->InitEditInfo(layout);
    TCustomMathEditInfo& info = *fraction->EditInfo();
    // Each child gives its stop count plus one; the fraction adds one stop before the base, and
    // the stop after the base is at BaseStops.
    const int numeratorStops = fraction->Nominator()->EditInfo()->Stops() + 1;
    const int denominatorStops = fraction->Denominator()->EditInfo()->Stops() + 1;
    ASSERT_EQ(info.BaseStops(), 1 + numeratorStops + denominatorStops);
    TStopProperties stop;
    info.GetStopByValue(0, stop);
    EXPECT_EQ(stop.StopType, stBeforeBase);
    info.GetStopByValue(1, stop);
    EXPECT_EQ(stop.Atom, fraction->Nominator());
    info.GetStopByValue(1 + numeratorStops, stop);
    EXPECT_EQ(stop.Atom, fraction->Denominator());
    info.GetStopByValue(info.BaseStops(), stop);
    EXPECT_EQ(stop.StopType, stAfterBase);
    // GetStopByValue and GetStopValue must be inverses for every value from 0 to BaseStops.
    for (int value = 0; value <= info.BaseStops(); ++value) {
        info.GetStopByValue(value, stop);
        EXPECT_EQ(info.GetStopValue(stop), value);
    }

    // Up out of the denominator lands in the numerator; a point above the axis finds it too.
    TStopProperties up;
    // Moving up out of the denominator must land inside the numerator.
    ASSERT_TRUE(info.GetStopVertFromChild(true, 0, up, fraction->Denominator(), 0));
    EXPECT_TRUE(fraction->Nominator()->IsOwner(up.Atom));
    const auto& view = static_cast<const TMathFracViewInfo&>(*fraction->ViewInfo());
    TStopProperties nearest;
    int distance = 0;
    const TCustomMathViewInfo& numerator = *fraction->Nominator()->ViewInfo();
    // The point is the numerator's right edge at the numerator's baseline, OffsetY − NomShiftUp,
    // which lies above the axis.
    info.FindNearestStop(numerator.OffsetX() + numerator.LayoutData().Width,
                         view.OffsetY() - view.NomShiftUp(), nearest, distance, false, false, false);
    EXPECT_TRUE(fraction->Nominator()->IsOwner(nearest.Atom));
}
