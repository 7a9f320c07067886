/*
 * Tests the rule atom in its two shapes. A normal rule has a width, a height and an optional
 * raise; a depth rule has a width, a height and a depth, and draws a bar when visible but only
 * keeps its room when not. The layout tests lay out a rule through the shared fixture and compare
 * its box and the view info's rule rectangle. They then draw into a transparent image and write
 * SVG to check that only visible rules with an area leave ink. Other tests cover native and
 * classic LaTeX with the definitions classic mode needs, MathML, and round trips through the
 * stored record and through atom properties 25 and 26.
 */
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/RuleViewInfo.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TTeXSize RulePt(double AValue)
{
    // Shorthand for a length in points.
    return TTeXSize::GetSize(AValue, sdPoint);
}

// \rule[raise]{width}{height}; a default raise when none is given.
std::unique_ptr<TMathRuleAtom> NormalRule(const TTeXSize& AWidth, const TTeXSize& AHeight,
                                          const TTeXSize& ARaise = TTeXSize::Empty())
{
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(AWidth);
    rule->SetHeight(AHeight);
    // An empty raise leaves out LaTeX's optional argument, while TTeXSize::Default() still writes
    // one.
    rule->SetRaiseH(ARaise);
    return rule;
}

// \Rule or, invisible, \Space{width}{height}{depth}.
std::unique_ptr<TMathRuleAtom> DepthRule(const TTeXSize& AWidth, const TTeXSize& AHeight,
                                         const TTeXSize& ADepth, bool AVisible)
{
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(AWidth);
    rule->SetHeight(AHeight);
    rule->SetDepth(ADepth);
    // Visibility chooses between the drawn \Rule form and the \Space form.
    rule->SetVisible(AVisible);
    return rule;
}

// At 72 dpi a point is a pixel; Latin Modern Math at 18 pt has an em of 18 pixels.
class EqAtomsRuleLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 72); }
};

} // namespace

TEST_F(EqAtomsRuleLayout, BoxesOfRaisedNegativeAndDepthRules)
{
    // Worked cases: "raised" lifts a 1 pt bar by 2 pt, so its height is 3, depth -2, and its
    // rectangle covers rows -3 to -2. A negative height hangs the bar below the baseline with
    // depth 1. "lowered" moves a 2 pt bar down 3 pt, giving height -1, depth 3 and rows 1 to 3.
    // The strut at 18 pixels per em is 36 high, 18 deep and 18 wide.
    const struct
    {
        const char* name;
        std::unique_ptr<TMathRuleAtom> rule;
        TLayoutData box;
        TRect rect;
    } cases[] = {
        {"new rule", std::make_unique<TMathRuleAtom>(), {0, 0, 0, 0}, TRect()},
        {"raised", NormalRule(RulePt(5), RulePt(1), RulePt(2)), {3, -2, 5, 0}, TRect(0, -3, 5, -2)},
        {"negative height", NormalRule(RulePt(5), RulePt(-1)), {0, 1, 5, 0}, TRect(0, 0, 5, 1)},
        {"lowered", NormalRule(RulePt(4), RulePt(2), RulePt(-3)), {-1, 3, 4, 0}, TRect(0, 1, 4, 3)},
        {"strut",
         DepthRule(TTeXSize::GetSize(1, sdEm), TTeXSize::GetSize(2, sdEm), TTeXSize::GetSize(1, sdEm), false),
         {36, 18, 18, 0},
         TRect(0, -36, 18, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLayoutData box = LayOut(*c.rule);
        EXPECT_EQ(box.Height, c.box.Height);
        EXPECT_EQ(box.Depth, c.box.Depth);
        EXPECT_EQ(box.Width, c.box.Width);
        EXPECT_EQ(box.ItalicCorrection, 0);
        // LayOut creates the view info, which is then read as the rule's own view type to get
        // RuleRect.
        const auto* info = static_cast<TMathRuleViewInfo*>(c.rule->ViewInfo());
        EXPECT_EQ(info->RuleRect(), c.rect);
    }
}

// Only a visible rule with an area is filled, in the atom's colour when asked for it.
TEST_F(EqAtomsRuleLayout, DrawsAndWritesSvgOnlyVisibleRulesWithArea)
{
    // A zero width or zero height leaves nothing to fill, and an invisible depth rule is never
    // filled even when it has an area.
    const struct
    {
        const char* name;
        std::unique_ptr<TMathRuleAtom> rule;
        bool drawn;
    } cases[] = {
        {"bar", NormalRule(RulePt(6), RulePt(2), RulePt(3)), true},
        {"zero width", NormalRule(RulePt(0), RulePt(5)), false},
        {"zero height", NormalRule(RulePt(6), RulePt(0)), false},
        {"strut", DepthRule(RulePt(6), RulePt(4), RulePt(2), false), false},
        {"visible depth rule", DepthRule(RulePt(6), RulePt(4), RulePt(2), true), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parent colour is turned off so the atom's own colour is used; the expectations read
        // 0xFF0000 as blue.
        c.rule->SetParentColor(false);
        c.rule->SetColor(0xFF0000);
        LayOut(*c.rule);
        // Moving the view info by (2, 10) puts the bar inside the 20 by 20 image, so drawing at
        // the origin lands on real pixels.
        c.rule->ViewInfo()->MoveBy(2, 10);
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // A copy of the layout gets the local painter, leaving the fixture's layout untouched.
            // The painter's scope closes before any pixel is read.
            TEquationLayoutInfo drawing = layout;
            drawing.DC.Painter = &painter;
            c.rule->ViewInfo()->Draw(0, 0, drawing, true, true, TRect(), false);
        }
        QStringList defs;
        const QString svg = c.rule->ViewInfo()->ToSVG(0, 0, layout, defs);
        // When nothing is drawn, the SVG is empty and the sample pixel stays fully transparent.
        if (!c.drawn) {
            EXPECT_EQ(svg, QString());
            EXPECT_EQ(image.pixel(4, 8), 0u);
            continue;
        }
        // Worked case for the bar: a 2 pt bar raised 3 pt covers rows -5 to -3, which become rows
        // 5 to 7 after the move. The SVG rect therefore starts at y 5 with height 2, the pixel at
        // (3, 5) is blue, and the pixel at (3, 4) is clear.
        const TRect rect = static_cast<TMathRuleViewInfo*>(c.rule->ViewInfo())->RuleRect().Offset(2, 10);
        EXPECT_EQ(svg, QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"6\" height=\"%3\" fill=\"blue\"/>")
                           .arg(rect.Left)
                           .arg(rect.Top)
                           .arg(rect.Height()));
        EXPECT_EQ(image.pixel(rect.Left + 1, rect.Top), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(rect.Left + 1, rect.Top - 1), 0u);
        // The view rect's top matches the bar's top because the box height includes the raise.
        EXPECT_EQ(c.rule->ViewInfo()->GetRect().Top, rect.Top);
    }
}

TEST(EqAtomsRule, LatexInTheThreeFlavours)
{
    // An empty raise omits the optional argument, while the default raise writes [default]
    // natively and [0em] in classic mode. The depth shapes write the same command in both modes.
    const struct
    {
        const char* name;
        std::unique_ptr<TMathRuleAtom> rule;
        QString native;
        QString classic;
    } cases[] = {
        {"raised", NormalRule(RulePt(5), RulePt(1), RulePt(2)), QStringLiteral("\\rule[2pt]{5pt}{1pt}"),
         QStringLiteral("\\rule[2pt]{5pt}{1pt}")},
        {"zero raise", NormalRule(RulePt(5), RulePt(1)), QStringLiteral("\\rule{5pt}{1pt}"),
         QStringLiteral("\\rule{5pt}{1pt}")},
        {"default raise", NormalRule(RulePt(5), RulePt(1), TTeXSize::Default()),
         QStringLiteral("\\rule[default]{5pt}{1pt}"), QStringLiteral("\\rule[0em]{5pt}{1pt}")},
        {"depth rule", DepthRule(RulePt(5), RulePt(1), RulePt(2), true),
         QStringLiteral("\\Rule{5pt}{1pt}{2pt}"), QStringLiteral("\\Rule{5pt}{1pt}{2pt}")},
        {"strut", DepthRule(RulePt(5), RulePt(1), RulePt(2), false), QStringLiteral("\\Space{5pt}{1pt}{2pt}"),
         QStringLiteral("\\Space{5pt}{1pt}{2pt}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList defines;
        QStringList packages;
        EXPECT_EQ(c.rule->ToLatex(false, lcmNative, defines, packages), c.native);
        EXPECT_EQ(c.rule->ToLatex(false, lcmClassic, defines, packages), c.classic);
        // BodyToLatex with group braces wraps the native text in one pair of braces.
        EXPECT_EQ(c.rule->BodyToLatex(true, lcmNative, defines, packages),
                  QLatin1Char('{') + c.native + QLatin1Char('}'));
    }
}

// Classic LaTeX gets each depth-rule command defined once, however many rules use it.
TEST(EqAtomsRule, ClassicDefinesEachDepthCommandOnce)
{
    QStringList defines;
    QStringList packages;
    // Four rules alternating invisible and visible must leave exactly two definitions, in order of
    // first use: \Space, then \Rule.
    for (bool visible : {false, true, false, true})
        DepthRule(RulePt(1), RulePt(1), RulePt(1), visible)->ToLatex(false, lcmClassic, defines, packages);
    EXPECT_EQ(
        defines,
        QStringList({QStringLiteral("\\newcommand{\\Space}[3]{\\hspace*{#1}\\vrule width 0pt height #2 depth "
                                    "#3\\relax}"),
                     QStringLiteral("\\newcommand{\\Rule}[3]{\\vrule width #1 height #2 depth #3\\relax}")}));
    QStringList nativeDefines;
    // Native mode adds nothing to the defines list.
    DepthRule(RulePt(1), RulePt(1), RulePt(1), true)->ToLatex(false, lcmNative, nativeDefines, packages);
    EXPECT_TRUE(nativeDefines.isEmpty());
}

TEST(EqAtomsRule, MathMLSpacesAndPaddedRaise)
{
    auto plain = NormalRule(RulePt(5), RulePt(1));
    // The own colour 0x0000FF becomes mathbackground red. A rule with the default colour gets
    // black, and an invisible depth rule gets no background.
    plain->SetParentColor(false);
    plain->SetColor(0x0000FF);
    EXPECT_EQ(plain->ToMathML(false, false),
              QStringLiteral("<mspace width=\"5pt\" height=\"1pt\" mathbackground=\"red\"></mspace>"));
    // A raise wraps the space in mpadded, which shifts it up by the raise and moves the same
    // amount from depth to height.
    auto raised = NormalRule(RulePt(5), RulePt(1), RulePt(2));
    EXPECT_EQ(raised->ToMathML(false, false),
              QStringLiteral("<mpadded voffset=\"+2pt\" height=\"+2pt\" depth=\"-2pt\"><mspace width=\"5pt\" "
                             "height=\"1pt\" mathbackground=\"black\"></mspace></mpadded>"));
    EXPECT_EQ(DepthRule(RulePt(5), RulePt(1), RulePt(2), true)->ToMathML(false, false),
              QStringLiteral(
                  "<mspace width=\"5pt\" height=\"1pt\" depth=\"2pt\" mathbackground=\"black\"></mspace>"));
    EXPECT_EQ(DepthRule(RulePt(5), RulePt(1), RulePt(2), false)->ToMathML(false, false),
              QStringLiteral("<mspace width=\"5pt\" height=\"1pt\" depth=\"2pt\"></mspace>"));
}

TEST(EqAtomsRule, PropertiesStreamAndTextKeepTheShape)
{
    for (bool normal : {true, false}) {
        SCOPED_TRACE(normal);
        auto rule = normal ? NormalRule(RulePt(5), RulePt(1), RulePt(2.5))
                           : DepthRule(TTeXSize::GetSize(1, sdEm), RulePt(1), RulePt(3), false);
        // The round trip checks that SizeOfAtom predicts the record length and that a 2.5 pt raise
        // or an em-based width survives storage.
        const QByteArray record = SpaceTestRecord(rule.get());
        EXPECT_EQ(SizeOfAtom(rule.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* copy = dynamic_cast<TMathRuleAtom*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->NormalRule(), normal);
        EXPECT_EQ(copy->Visible(), rule->Visible());
        EXPECT_TRUE(copy->Width().IsEqual(rule->Width()));
        EXPECT_TRUE(copy->Height().IsEqual(rule->Height()));
        // A normal rule is compared on its raise and a depth rule on its depth, since each shape
        // sets only its own one of the two.
        EXPECT_TRUE(
            (normal ? copy->RaiseH() : copy->Depth()).IsEqual(normal ? rule->RaiseH() : rule->Depth()));

        QByteArray shape;
        QByteArray visible;
        rule->GetAtomProperty(25, shape);
        rule->GetAtomProperty(26, visible);
        // Property 25 is expected to be 65 bytes for either shape, and property 26 holds the
        // visibility. Copying both into a new rule rebuilds the same shape.
        EXPECT_EQ(shape.size(), 65);
        TMathRuleAtom target;
        target.SetAtomProperty(25, shape);
        target.SetAtomProperty(26, visible);
        EXPECT_EQ(target.NormalRule(), normal);
        EXPECT_EQ(target.Visible(), rule->Visible());
        EXPECT_TRUE(target.Width().IsEqual(rule->Width()));
        EXPECT_TRUE(target.Depth().IsEqual(rule->Depth()));
        EXPECT_TRUE(target.RaiseH().IsEqual(rule->RaiseH()));
    }
    // Plain text is a single space for a positive width and empty for a zero or negative width.
    EXPECT_EQ(NormalRule(RulePt(5), RulePt(1))->ToText(), QStringLiteral(" "));
    EXPECT_EQ(NormalRule(RulePt(0), RulePt(1))->ToText(), QString());
    EXPECT_EQ(NormalRule(RulePt(-2), RulePt(1))->ToText(), QString());
}
