/*
 * Lays a bar atom out and checks it against a lone x laid out the same way, then round-trips the
 * bar through a stream record and through atom property 27. The fixture sets up the layout and
 * reads math constants in display style at normal size, the style the bar's base gets under an
 * under bar. Each rule's rectangle is taken from the bar's view info after layout.
 */
#include "equation/atoms/BarAtom.h"
#include "equation/atoms/BarViewInfo.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathBytePacking.h"

#include <gtest/gtest.h>

namespace {

class EqAtomsBarLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(72, 96); }

    int Const(TMathConst AConst)
    {
        // Constants come from the default manager at a size of 1 em.
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, msDisplayStyle, msNormal,
                                   TMathSizeEx::GetSizeEx(1, sdEm));
    }
};

} // namespace

TEST_F(EqAtomsBarLayout, TheRuleTakesItsGapThicknessAndExtraOnItsSide)
{
    TMathAlphaAtom alone(nullptr, U'x');
    const TLayoutData base = LayOut(alone);
    for (const TBarType type : {btOverbar, btUnderbar}) {
        SCOPED_TRACE(int(type));
        TMathBarAtom bar(nullptr, type);
        bar.AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
        const TLayoutData box = LayOut(bar);
        const TRect rule = static_cast<const TMathBarViewInfo&>(*bar.ViewInfo()).BarRect();
        EXPECT_EQ(box.Width, base.Width);
        // The box keeps the base's width, while the rule reaches past it by the italic correction
        // plus one.
        EXPECT_EQ(rule.Right, base.Width + base.ItalicCorrection + 1);
        if (type == btOverbar) {
            const int gap = Const(mcOverbarVerticalGap);
            // An over bar adds gap, rule thickness and extra ascender above the base and leaves
            // the depth alone. Positions above the baseline are negative, so the rule's bottom
            // lies at -height - gap + 1.
            EXPECT_EQ(box.Height,
                      base.Height + gap + Const(mcOverbarRuleThickness) + Const(mcOverbarExtraAscender));
            EXPECT_EQ(box.Depth, base.Depth);
            EXPECT_EQ(rule.Bottom, -base.Height - gap + 1);
            EXPECT_EQ(rule.Height(), Const(mcOverbarRuleThickness));
            // The base under a rule is cramped.
            EXPECT_EQ(bar.Base()->GetActualStyle(), msDisplayStyleCramped);
            EXPECT_EQ(bar.ViewInfo()->GetCornerKern(0, mkaTopRight, layout), 0);
        } else {
            const int gap = Const(mcUnderbarVerticalGap);
            EXPECT_EQ(box.Depth,
                      base.Depth + gap + Const(mcUnderbarRuleThickness) + Const(mcUnderbarExtraAscender));
            EXPECT_EQ(box.Height, base.Height);
            EXPECT_EQ(rule.Top, base.Depth + gap + 1);
            EXPECT_EQ(bar.Base()->GetActualStyle(), msDisplayStyle);
        }
        // The rule's top-left corner lies inside the atom's rectangle.
        EXPECT_TRUE(bar.ViewInfo()->GetRect().Contains(QPoint(rule.Left, rule.Top)));
    }
}

TEST(EqAtomsBar, TheBarTypeIsStoredAndIsAtomProperty27)
{
    TMathBarAtom bar(nullptr, btUnderbar);
    bar.AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'y'));
    const QByteArray record = SpaceTestRecord(&bar);
    // SizeOfAtom must match the record's length, and loading the record back gives a bar with the
    // same type and base.
    EXPECT_EQ(SizeOfAtom(&bar), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathBarAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->BarType(), btUnderbar);
    EXPECT_EQ(copy->ToText(), QStringLiteral("y"));

    ASSERT_TRUE(bar.CanSetAtomProperty(27));
    QByteArray bytes;
    bar.GetAtomProperty(27, bytes);
    // Property 27 holds the bar type as a single byte.
    EXPECT_EQ(bytes, QByteArray(1, char(btUnderbar)));
    bar.SetAtomProperty(27, QByteArray(1, char(btOverbar)));
    EXPECT_EQ(bar.BarType(), btOverbar);
    // No third kind of bar exists.
    bar.SetAtomProperty(27, QByteArray(1, char(7)));
    EXPECT_EQ(bar.BarType(), btOverbar);
}
