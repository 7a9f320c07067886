/*
 * Checks how function names and large operators are measured and placed in a real layout built
 * from the default math font. Each test creates atoms and usually fixes their math style with
 * InStyle. It then runs LaidOut, which creates the view info and computes layout in that order.
 * Results are read back as draw info, layout boxes and child offsets. Draw info is compared with a
 * reference built straight from a string, so a test can confirm which text or glyph an atom chose
 * without knowing pixel values.
 */
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/BigOperatorViewInfo.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include <gtest/gtest.h>

namespace {

// The default math font at 14 pt and 96 dpi.
class EqAtomsFunctionsLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override
    {
        SetUpLayout(28, 96, QString());
        // Every helper below dereferences the manager, so the test stops here if the font failed
        // to load.
        ASSERT_TRUE(Manager().IsInitialized());
    }

    TEquationManager& Manager() { return *layout.GetManager(QString()); }

    // Turns off the parent-style flag before setting the style, so the style passed in is the one
    // the atom reports as actual.
    template <class T> static std::unique_ptr<T> InStyle(std::unique_ptr<T> AAtom, TMathStyle AStyle)
    {
        AAtom->SetParentStyle(false);
        AAtom->SetStyle(AStyle);
        return AAtom;
    }

    // InitViewInfo must run first because ViewInfo() is what CalcLayout is called on; the default
    // width limit is used.
    TLayoutData LaidOut(TMathAtom& AAtom)
    {
        AAtom.InitViewInfo(layout, {});
        return AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    }

    // Only valid after LaidOut, since the draw info is dereferenced without a check; the cast
    // assumes an atom view info.
    static const TMathDrawInfo& Drawn(const TMathAtom& AAtom)
    {
        return *static_cast<TCustomMathAtomViewInfo*>(AAtom.ViewInfo())->DrawInfo();
    }

    // Uses the atom's own actual style and sizes, so any difference from the drawn info comes from
    // the text or glyph chosen, not from scaling.
    std::unique_ptr<TMathDrawInfo> Expected(const QString& AText, TMathAtom& AAtom)
    {
        return TMathDrawInfo::CreateInfoByString(false, AText, AAtom.GetActualStyle(), AAtom.GetAtomSize(),
                                                 AAtom.GetAtomSizeEx(), layout, Manager());
    }

    // Converts the font's display-operator minimum height from design units to pixels at this
    // atom's style and size, for comparison with a laid-out box.
    int DisplayOperatorMinHeight(TMathAtom& AAtom)
    {
        return Manager().ConvertDesignToPixel(
            layout.PixelsPerInch, layout.GetMathConst2(Manager(), mcDisplayOperatorMinHeight),
            layout.FontsizeDouble(), AAtom.GetActualStyle(), AAtom.GetAtomSize(), AAtom.GetAtomSizeEx());
    }

    static std::unique_ptr<TMathBigOpAtom> Sum(TMathStretchType AStretch = mstDefault)
    {
        auto sum = std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211');
        sum->SetStretch(AStretch);
        return sum;
    }
};

TEST_F(EqAtomsFunctionsLayout, FunctionNamesDrawUprightOrInTheirVariant)
{
    const struct
    {
        TMathOperator op;
        TMathVariant variant;
        QString drawn;
    } cases[] = {
        {moSin, mvDefault, QStringLiteral("sin")},
        {moArgMin, mvDefault, QStringLiteral("arg\u00A0min")},
        {moLog, mvBold, ApplyMathVariantToString(u"log", mvBold)},
        {moLog, mvDefaultBold, ApplyMathVariantToString(u"log", mvBold)},
    };
    // Bold and default-bold are both expected to draw the bold alphanumeric form of the name,
    // while the two-word name keeps its no-break space.
    for (const auto& c : cases) {
        auto atom = std::make_unique<TMathFuncOpAtom>(nullptr, c.op);
        atom->SetVariant(c.variant);
        LaidOut(*atom);
        const auto expected = Expected(c.drawn, *atom);
        // Both layout and glyph count must match, so a name drawn as a single glyph would fail
        // even if its box happened to agree.
        EXPECT_TRUE(Drawn(*atom).GetLayout().IsEqual(expected->GetLayout())) << c.drawn.toStdString();
        EXPECT_EQ(Drawn(*atom).GlyphsCount(), expected->GlyphsCount()) << c.drawn.toStdString();
    }
}

TEST_F(EqAtomsFunctionsLayout, ADisplaySumTakesTheDisplayVariantAndStretchesByDefault)
{
    auto display = InStyle(Sum(), msDisplayStyle);
    auto text = InStyle(Sum(), msTextStyle);
    const TLayoutData displayBox = LaidOut(*display);
    const TLayoutData textBox = LaidOut(*text);
    auto* displayView = static_cast<TMathBigOpViewInfo*>(display->ViewInfo());
    ASSERT_TRUE(displayView->CanStretch());
    EXPECT_NE(Drawn(*display).GetGlyphId(), Drawn(*text).GetGlyphId());
    // Allows the box to fall one pixel short of the converted minimum height.
    EXPECT_GE(displayBox.Height + displayBox.Depth, DisplayOperatorMinHeight(*display) - 1);
    EXPECT_GT(displayBox.Height + displayBox.Depth, textBox.Height + textBox.Depth);

    const struct
    {
        TMathStyle style;
        TMathStretchType stretch;
        int kind;
    } cases[] = {
        {msDisplayStyle, mstDefault, -1},  {msDisplayStyleCramped, mstDefault, -1},
        {msTextStyle, mstDefault, 0},      {msTextStyle, mstStretch, -1},
        {msDisplayStyle, mstNoStretch, 0},
    };
    // The expected kind is the same for the default display sum, the cramped display sum and the
    // text sum set to always stretch. It differs for the default text sum and the display sum set
    // never to stretch.
    for (const auto& c : cases) {
        auto sum = InStyle(Sum(c.stretch), c.style);
        LaidOut(*sum);
        EXPECT_EQ(sum->ViewInfo()->GetStretchKind(), c.kind) << int(c.style) << ' ' << int(c.stretch);
    }
}

TEST_F(EqAtomsFunctionsLayout, StretchingFollowsTheTargetBoxOnlyWhenTheOperatorStretches)
{
    const TLayoutData tall{60, 40, 10, 0};

    // In text style an always-stretching sum grows to the box around the axis.
    auto stretching = InStyle(Sum(mstStretch), msTextStyle);
    // The size after plain layout is the baseline that the stretched size must exceed.
    const TLayoutData before = LaidOut(*stretching);
    const TLayoutData after = stretching->ViewInfo()->GetFullLayout(layout, tall, TWidthLimit{200, true});
    EXPECT_GT(after.Height + after.Depth, before.Height + before.Depth);
    // GetFullLayout also stores its result in the view, so later reads of LayoutData see the
    // stretched box.
    EXPECT_TRUE(after.IsEqual(stretching->ViewInfo()->LayoutData()));

    auto fixed = InStyle(Sum(mstNoStretch), msTextStyle);
    const TLayoutData fixedBox = LaidOut(*fixed);
    // A non-stretching operator returns its unchanged box whatever target is given.
    EXPECT_TRUE(fixed->ViewInfo()->GetFullLayout(layout, tall, TWidthLimit()).IsEqual(fixedBox));

    // The display glyph already covers a small box.
    auto display = InStyle(Sum(), msDisplayStyle);
    const TLayoutData displayBox = LaidOut(*display);
    const quint16 displayGlyph = Drawn(*display).GetGlyphId();
    // A target smaller than the display glyph changes neither the box nor the glyph id.
    EXPECT_TRUE(display->ViewInfo()
                    ->GetFullLayout(layout, TLayoutData{8, 2, 5, 0}, TWidthLimit())
                    .IsEqual(displayBox));
    EXPECT_EQ(Drawn(*display).GetGlyphId(), displayGlyph);
}

TEST_F(EqAtomsFunctionsLayout, LimitsGoAboveAndBelowInDisplayStyleAndBesideInTextStyle)
{
    const auto withLimits = [](std::unique_ptr<TMathFunctionAtom> AAtom, TMathStyle AStyle) {
        AAtom->SetParentStyle(false);
        AAtom->SetStyle(AStyle);
        AAtom->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'i'));
        AAtom->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'n'));
        return AAtom;
    };
    const struct
    {
        const char* name;
        std::unique_ptr<TMathFunctionAtom> atom;
        bool over;
    } cases[] = {
        {"display sum", withLimits(Sum(), msDisplayStyle), true},
        {"text sum", withLimits(Sum(), msTextStyle), false},
        {"display integral", withLimits(std::make_unique<TMathBigOpAtom>(nullptr, U'\u222B'), msDisplayStyle),
         false},
        {"display lim", withLimits(std::make_unique<TMathFuncOpAtom>(nullptr, moLim), msDisplayStyle), true},
        {"display sin", withLimits(std::make_unique<TMathFuncOpAtom>(nullptr, moSin), msDisplayStyle), false},
    };
    // For limits placed over, the subscript's top must be at or below the body's bottom and the
    // superscript's bottom at or above its top, measuring from each script's baseline offset.
    // Limits placed beside must start past the body's horizontal midpoint, with the superscript
    // higher.
    for (const auto& c : cases) {
        LaidOut(*c.atom);
        const TRect body = c.atom->ViewInfo()->GetBodyRect();
        const TCustomMathViewInfo& sub = *c.atom->Subscript()->ViewInfo();
        const TCustomMathViewInfo& sup = *c.atom->Superscript()->ViewInfo();
        if (c.over) {
            EXPECT_GE(sub.OffsetY() - sub.LayoutData().Height, body.Bottom) << c.name;
            EXPECT_LE(sup.OffsetY() + sup.LayoutData().Depth, body.Top) << c.name;
            EXPECT_LT(sub.OffsetX(), body.Right) << c.name;
        } else {
            EXPECT_GE(sub.OffsetX(), body.Right - body.Width() / 2) << c.name;
            EXPECT_GE(sup.OffsetX(), body.Right - body.Width() / 2) << c.name;
            EXPECT_LT(sup.OffsetY(), sub.OffsetY()) << c.name;
        }
    }
}

TEST_F(EqAtomsFunctionsLayout, ALargeOperatorShiftsItsScriptsByHalfTheItalicCorrection)
{
    auto integral = InStyle(std::make_unique<TMathBigOpAtom>(nullptr, U'\u222B'), msTextStyle);
    auto plain = InStyle(std::make_unique<TMathOrdinaryAtom>(nullptr, U'\u222B'), msTextStyle);
    // Both atoms get identical scripts and the same glyph, so any offset difference comes only
    // from how a large operator handles italic correction.
    for (TMathAtom* atom : {static_cast<TMathAtom*>(integral.get()), static_cast<TMathAtom*>(plain.get())}) {
        atom->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
        atom->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'a'));
        LaidOut(*atom);
    }
    const int italic = Drawn(*plain).GetLayout().ItalicCorrection;
    // An italic correction above 1 makes italic/2 non-zero, so both shifts below are observable.
    ASSERT_GT(italic, 1);
    ASSERT_EQ(Drawn(*integral).GetGlyphId(), Drawn(*plain).GetGlyphId());
    // The two shifts split the correction. With italic 7, the superscript moves 4 (7 - 7/2) and
    // the subscript moves 3 (7/2), totalling 7.
    EXPECT_EQ(plain->Superscript()->ViewInfo()->OffsetX() - integral->Superscript()->ViewInfo()->OffsetX(),
              italic - italic / 2);
    EXPECT_EQ(plain->Subscript()->ViewInfo()->OffsetX() - integral->Subscript()->ViewInfo()->OffsetX(),
              italic / 2);
}

TEST_F(EqAtomsFunctionsLayout, AWiderLowerLimitIsCentredAndMovesTheBodyRight)
{
    auto sum = InStyle(Sum(), msDisplayStyle);
    // A nine-digit number makes the lower limit wider than the summation glyph, which the assert
    // below requires.
    sum->AddSubscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("123456789")));
    const TLayoutData box = LaidOut(*sum);
    const TCustomMathViewInfo& view = *sum->ViewInfo();
    const TCustomMathViewInfo& sub = *sum->Subscript()->ViewInfo();
    const int bodyWidth = view.BaseLayoutData().Width;
    ASSERT_GT(sub.LayoutData().Width, bodyWidth);
    // The limit sets the whole width and starts at 0, and the body is centred over it. For
    // example, a box of 90 and a body of 30 put the body at x = 30.
    EXPECT_EQ(box.Width, sub.LayoutData().Width);
    EXPECT_EQ(sub.OffsetX(), 0);
    EXPECT_EQ(view.BaseOffsetX(), (box.Width - bodyWidth) / 2);
    EXPECT_EQ(view.GetBodyRect().Left, view.BaseOffsetX());
}

} // namespace
