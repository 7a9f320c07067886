/*
 * Tests the set atom, which stacks an optional over atom and an optional under atom around a base.
 * The tests cover layout widths and offsets, italic-correction shifts, rise and drop from the math
 * constants, caret stops and vertical moves, child styles, class and limits taken from the base,
 * the LaTeX, MathML, OMML and text writers, streaming, copying and the child slots. The helpers
 * build letters, pixel boxes and sets so each case is assembled in one line. The layout fixture
 * reads math constants at an atom's own style and size, so expected numbers follow the same font
 * as the layout. Layout tests call LayOut before reading any view info, and the caret test calls
 * InitEditInfo only after layout.
 */
#include "equation/atoms/SetAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SetViewInfo.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationManager.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Builds an ownerless alpha atom for the given code point, a small child whose letter shows up in
// the text and markup writers.
TMathAtomPtr SetTestLetter(char32_t ACode)
{
    return std::make_unique<TMathAlphaAtom>(nullptr, ACode);
}

// A box of fixed width, height and depth in pixels.
TMathAtomPtr SetTestBox(int AWidth, int AHeight, int ADepth)
{
    auto rule = std::make_unique<TMathRuleAtom>();
    // Sizes are set in pixels, so the expected offsets below are exact integers whatever the font.
    rule->SetWidth(TTeXSize::GetSize(AWidth, sdPixel));
    rule->SetHeight(TTeXSize::GetSize(AHeight, sdPixel));
    rule->SetDepth(TTeXSize::GetSize(ADepth, sdPixel));
    return rule;
}

// The set takes ownership of all three children; a null child leaves that slot empty, as the null
// base and null over cases below rely on.
std::unique_ptr<TMathSetAtom> SetOf(TMathAtomPtr ABase, TMathAtomPtr AOver, TMathAtomPtr AUnder)
{
    auto set = std::make_unique<TMathSetAtom>();
    set->AddBase(std::move(ABase));
    set->AddOver(std::move(AOver));
    set->AddUnder(std::move(AUnder));
    return set;
}

// Base b with a above and c below, each when asked for.
std::unique_ptr<TMathSetAtom> LettersSet(bool AOver, bool AUnder)
{
    return SetOf(SetTestLetter(U'b'), AOver ? SetTestLetter(U'a') : nullptr,
                 AUnder ? SetTestLetter(U'c') : nullptr);
}

// Runs become their text and control properties "C", so the element structure shows.
QString SetOmmlShape(const QString& AOmml)
{
    QString text = AOmml;
    // The non-greedy match collapses each run separately, and the capture keeps only its text, so
    // run properties drop out of the comparison.
    text.replace(QRegularExpression(QStringLiteral("<m:r>.*?<m:t>(.*?)</m:t></m:r>")), QStringLiteral("\\1"));
    // Each control property block becomes a single C, so the expected strings do not depend on run
    // formatting.
    text.replace(QRegularExpression(QStringLiteral("<m:ctrlPr>.*?</m:ctrlPr>")), QStringLiteral("C"));
    return text;
}

class EqAtomsSetLayout : public TAtomLayoutTest
{
protected:
    // Large enough for an italic correction of several pixels.
    void SetUp() override { SetUpLayout(72, 144); }

    // Asks the manager for the default font name, at the atom's actual style and size, so the
    // value matches what layout used for that atom. The const_cast lets the style and size getters
    // be called on a const reference.
    int Const(const TMathAtom& AAtom, TMathConst AConst)
    {
        auto& atom = const_cast<TMathAtom&>(AAtom);
        // The const is read in normal math size at the atom's own size extension, the same inputs
        // layout uses.
        return layout.GetMathConst(*layout.GetManager(QString()), AConst, atom.GetActualStyle(), msNormal,
                                   atom.GetAtomSizeEx());
    }

    static int RelativeX(const TMathAtom& AChild, const TMathSetAtom& ASet)
    {
        // View offsets are absolute after layout; subtracting the set's own X gives the child's
        // place inside the set.
        return AChild.ViewInfo()->OffsetX() - ASet.ViewInfo()->OffsetX();
    }
};

} // namespace

TEST_F(EqAtomsSetLayout, AWiderOverAtomWidensTheBodyAndTheBaseMovesByItsAlignment)
{
    struct Case
    {
        TAtomAlign BaseAlign;
        int BaseX;
    };
    // The over box is 30 wide and the base 10, so the body is 30 and the base sits at (30 - 10) /
    // 2 = 10 when centred, at 0 on the left and at 30 - 10 = 20 on the right. The default case
    // gives the same place as centring.
    const Case cases[] = {{aaDefault, 10}, {aaCenter, 10}, {aaLeft, 0}, {aaRight, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.BaseAlign));
        auto set = SetOf(SetTestBox(10, 8, 2), SetTestBox(30, 4, 0), SetTestBox(6, 3, 1));
        // The default case keeps the inherited alignment; the others turn inheritance off first,
        // or SetAlign would not take effect.
        if (c.BaseAlign != aaDefault) {
            set->Base()->SetParentAlign(false);
            set->Base()->SetAlign(c.BaseAlign);
        }
        const TLayoutData box = LayOut(*set);
        EXPECT_EQ(box.Width, 30);
        EXPECT_EQ(RelativeX(*set->Base(), *set), c.BaseX);
        EXPECT_EQ(RelativeX(*set->Over(), *set), 0);
        // The narrower under atom is centred in the widened body.
        EXPECT_EQ(RelativeX(*set->Under(), *set), 12);
    }
}

TEST_F(EqAtomsSetLayout, ItalicCorrectionShiftsTheOverAtomAndCanShrinkTheWidth)
{
    auto probe = SetOf(SetTestLetter(U'f'), nullptr, nullptr);
    const TLayoutData base = LayOut(*probe);
    const int italic = base.ItalicCorrection;
    // More than one pixel, so half the correction is at least one pixel and differs from the whole
    // correction.
    ASSERT_GT(italic, 1);

    // Narrower than the base by less than the correction: the over atom's width becomes the
    // room, so it sits at 0 and the body keeps the base's width.
    auto close = SetOf(SetTestLetter(U'f'), SetTestBox(base.Width - 1, 4, 0), nullptr);
    const TLayoutData closeBox = LayOut(*close);
    EXPECT_EQ(closeBox.Width, base.Width);
    EXPECT_EQ(closeBox.ItalicCorrection, italic);
    EXPECT_EQ(RelativeX(*close->Over(), *close), 0);
    EXPECT_EQ(RelativeX(*close->Base(), *close), 0);

    // A narrow one is centred in the room less half the correction, then moved by all of it.
    auto narrow = SetOf(SetTestLetter(U'f'), SetTestBox(4, 4, 0), nullptr);
    LayOut(*narrow);
    // The room is the base width less half the correction; the over box is centred in it and then
    // moved right by the whole correction. For instance, a base 14 wide with a correction of 4
    // gives (14 - 2 - 4) / 2 + 4 = 8.
    EXPECT_EQ(RelativeX(*narrow->Over(), *narrow), (base.Width - italic / 2 - 4) / 2 + italic);
}

TEST_F(EqAtomsSetLayout, RiseAndDropFollowTheLimitRulesAndAccentBaseHeight)
{
    // Plain children: the minimum rise and drop, or the gaps when the children are deep or tall.
    auto plain = SetOf(SetTestBox(10, 10, 2), SetTestBox(10, 6, 1), SetTestBox(10, 5, 3));
    const TLayoutData plainBox = LayOut(*plain);
    const auto& plainView = static_cast<const TMathSetViewInfo&>(*plain->ViewInfo());
    // The rise runs from the base baseline to the over baseline: either the minimum rise over the
    // base height 10, or base height 10 plus over depth 1 plus the minimum gap, whichever is
    // larger.
    const int rise =
        std::max(Const(*plain, mcUpperLimitBaselineRiseMin) + 10, 10 + 1 + Const(*plain, mcUpperLimitGapMin));
    // The drop takes the same shape: the minimum drop below the base depth 2, or base depth 2 plus
    // under height 5 plus the gap.
    const int drop =
        std::max(Const(*plain, mcLowerLimitBaselineDropMin) + 2, 2 + 5 + Const(*plain, mcLowerLimitGapMin));
    EXPECT_EQ(plain->Over()->ViewInfo()->OffsetY() - plain->ViewInfo()->OffsetY(), -rise);
    EXPECT_EQ(plain->Under()->ViewInfo()->OffsetY() - plain->ViewInfo()->OffsetY(), drop);
    // The height adds the over box's own height 6 to the rise, and the depth adds the under box's
    // own depth 3 to the drop.
    EXPECT_EQ(plainBox.Height, rise + 6);
    EXPECT_EQ(plainBox.Depth, drop + 3);
    // OverY is the bottom of the over box, the rise less its depth 1; UnderY is the top of the
    // under box, the drop less its height 5. Y grows downward.
    EXPECT_EQ(plainView.OverY(), 1 - rise);
    EXPECT_EQ(plainView.UnderY(), drop - 5);

    // An over atom wholly above its baseline and an under atom wholly below it lose the
    // accent base height at their own size from the minimum; the gap rule still holds. Both
    // lie far from their baselines, so the lowered minimum is what decides.
    auto floating = SetOf(SetTestBox(10, 10, 0), SetTestBox(10, 50, -40), SetTestBox(10, -40, 50));
    const TLayoutData box = LayOut(*floating);
    const auto& view = static_cast<const TMathSetViewInfo&>(*floating->ViewInfo());
    // Each accent base height is read at that child's own style and size, not at the set's.
    const int overAccent = Const(*floating->Over(), mcAccentBaseHeight);
    const int underAccent = Const(*floating->Under(), mcAccentBaseHeight);
    ASSERT_GT(overAccent, 0);
    ASSERT_GT(underAccent, 0);
    // The base depth is 0 here, so the drop has no base depth term.
    const int floatingRise = Const(*floating, mcUpperLimitBaselineRiseMin) + 10 - overAccent;
    const int floatingDrop = Const(*floating, mcLowerLimitBaselineDropMin) - underAccent;
    // These guard the case: if the gap rule were larger, the expectations would test the gap
    // branch instead of the lowered minimum.
    ASSERT_GT(floatingRise, 10 - 40 + Const(*floating, mcUpperLimitGapMin));
    ASSERT_GT(floatingDrop, -40 + Const(*floating, mcLowerLimitGapMin));
    // An over depth of -40 puts its bottom 40 above its baseline, and an under height of -40 puts
    // its top 40 below its baseline.
    EXPECT_EQ(view.OverY(), -40 - floatingRise);
    EXPECT_EQ(view.UnderY(), floatingDrop + 40);
    // Height is the rise plus the over height 50, and depth is the drop plus the under depth 50.
    EXPECT_EQ(box.Height, floatingRise + 50);
    EXPECT_EQ(box.Depth, floatingDrop + 50);
}

TEST_F(EqAtomsSetLayout, WithoutABaseTheBodyIsEmptyAndNormalisingAddsAPlaceholder)
{
    auto set = SetOf(nullptr, SetTestBox(20, 5, 0), nullptr);
    // With no base, layout gives an all-empty box even though an over atom is present.
    EXPECT_TRUE(LayOut(*set).IsEqual(TLayoutData()));

    // Normalising fills only the base slot; the empty under slot stays empty.
    set->Normalize(false);
    ASSERT_NE(set->Base(), nullptr);
    EXPECT_TRUE(set->Base()->IsPlaceholder());
    EXPECT_NE(set->Over(), nullptr);
    EXPECT_EQ(set->Under(), nullptr);
}

TEST_F(EqAtomsSetLayout, CaretStopsRunThroughBaseUnderOverAndClicksPickTheirBand)
{
    auto set = LettersSet(true, true);
    LayOut(*set);
    set->InitEditInfo(layout);
    TCustomMathEditInfo& info = *set->EditInfo();
    // Each child takes its own stops plus one more, and the numbering runs base, then under, then
    // over, after the set's leading stop 0.
    const int baseStops = set->Base()->EditInfo()->Stops() + 1;
    const int underStops = set->Under()->EditInfo()->Stops() + 1;
    const int overStops = set->Over()->EditInfo()->Stops() + 1;
    ASSERT_EQ(info.BaseStops(), 1 + baseStops + underStops + overStops);
    TStopProperties stop;
    info.GetStopByValue(1, stop);
    EXPECT_EQ(stop.Atom, set->Base());
    info.GetStopByValue(1 + baseStops, stop);
    EXPECT_EQ(stop.Atom, set->Under());
    info.GetStopByValue(1 + baseStops + underStops, stop);
    EXPECT_EQ(stop.Atom, set->Over());
    // Every value from 0 to BaseStops maps to a stop and back to the same value, so the numbering
    // has no gaps or duplicates.
    for (int value = 0; value <= info.BaseStops(); ++value) {
        info.GetStopByValue(value, stop);
        EXPECT_EQ(info.GetStopValue(stop), value);
    }

    const auto& view = static_cast<const TMathSetViewInfo&>(*set->ViewInfo());
    // Each click at its child's right edge, where that child's after-item stop is.
    const auto rightEdge = [](const TMathAtom* AChild) {
        return AChild->ViewInfo()->OffsetX() + AChild->ViewInfo()->LayoutData().Width;
    };
    // Each click is at its band's edge: the over box's bottom, the base baseline and the under
    // box's top.
    const struct
    {
        int Y;
        TMathAtom* Child;
    } clicks[] = {
        {view.OffsetY() + view.OverY(), set->Over()},
        {view.OffsetY(), set->Base()},
        {view.OffsetY() + view.UnderY(), set->Under()},
    };
    for (const auto& click : clicks) {
        TStopProperties nearest;
        int distance = 0;
        info.FindNearestStop(rightEdge(click.Child), click.Y, nearest, distance, false, false, false);
        // IsOwner accepts a stop inside a descendant of the child, not just the child itself.
        EXPECT_TRUE(click.Child->IsOwner(nearest.Atom)) << click.Y;
    }

    const int x = rightEdge(set->Base());
    // Up and down lead to the over and under atoms from every child that has them beyond it.
    TStopProperties moved;
    // True moves up and false moves down, as the expected targets show.
    ASSERT_TRUE(info.GetStopVertFromChild(true, x, moved, set->Base(), 0));
    EXPECT_TRUE(set->Over()->IsOwner(moved.Atom));
    ASSERT_TRUE(info.GetStopVertFromChild(false, x, moved, set->Base(), 0));
    EXPECT_TRUE(set->Under()->IsOwner(moved.Atom));
    // From the under atom, moving up goes past the base to the over atom, and from the over atom
    // moving down goes to the under atom.
    ASSERT_TRUE(info.GetStopVertFromChild(true, x, moved, set->Under(), 0));
    EXPECT_TRUE(set->Over()->IsOwner(moved.Atom));
    ASSERT_TRUE(info.GetStopVertFromChild(false, x, moved, set->Over(), 0));
    EXPECT_TRUE(set->Under()->IsOwner(moved.Atom));
}

TEST(EqAtomsSet, DecorationsGoOneScriptLevelDownAndTheUnderAtomIsCramped)
{
    struct Case
    {
        TMathStyle Style;
        TMathStyle Over;
        TMathStyle Under;
    };
    // The over atom goes one script level down and keeps the set's crampedness; the under atom
    // always becomes cramped; script-script style cannot go lower and stays.
    const Case cases[] = {
        {msDisplayStyle, msScriptStyle, msScriptStyleCramped},
        {msTextStyle, msScriptStyle, msScriptStyleCramped},
        {msTextStyleCramped, msScriptStyleCramped, msScriptStyleCramped},
        {msScriptStyle, msScriptScriptStyle, msScriptScriptStyleCramped},
        {msScriptScriptStyle, msScriptScriptStyle, msScriptScriptStyleCramped},
        {msScriptStyleCramped, msScriptScriptStyleCramped, msScriptScriptStyleCramped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        auto set = LettersSet(true, true);
        // Parent style is turned off so SetStyle takes effect instead of the inherited style.
        set->SetParentStyle(false);
        set->SetStyle(c.Style);
        EXPECT_EQ(set->GetChildStyle(*set->Over()), c.Over);
        EXPECT_EQ(set->GetChildStyle(*set->Under()), c.Under);
        // The base keeps the set's own style.
        EXPECT_EQ(set->GetChildStyle(*set->Base()), c.Style);
    }
}

TEST(EqAtomsSet, ClassOperatorNatureAndLimitsFollowTheBase)
{
    auto relation = SetOf(CreateCharAtom(U'='), SetTestLetter(U'a'), nullptr);
    // An equals-sign base makes the whole set a relation on its side.
    EXPECT_EQ(relation->GetSideClass(0), macRel);
    EXPECT_TRUE(relation->IsOperator());
    // The base's variant speaks for the base only.
    EXPECT_EQ(relation->GetVariant(), mvDefault);

    auto sum = SetOf(CreateCharAtom(U'\u2211'), SetTestLetter(U'a'), nullptr);
    EXPECT_FALSE(SetOf(SetTestLetter(U'x'), nullptr, nullptr)->IsOperator());
    // The limits placement follows the base's until the set is given its own.
    EXPECT_EQ(sum->GetActualLimits(), sum->Base()->GetActualLimits());
    sum->SetLimits(mlpAfter);
    EXPECT_EQ(sum->GetActualLimits(), mlpAfter);

    // A set with no base reports ordinary class.
    EXPECT_EQ(TMathSetAtom().GetSideClass(0), macOrd);
}

TEST(EqAtomsSet, LatexOfEveryChildCombinationInTheThreeFlavours)
{
    struct Case
    {
        bool Over;
        bool Under;
        const char* Native;
        const char* Classic;
    };
    // Native writes one underoverset command with the arguments under, over, base; classic and
    // MathJax nest underset around overset. With no child beyond the base, only the braced base is
    // written.
    const Case cases[] = {
        {true, false, "\\overset{a}{b}", "\\overset{a}{b}"},
        {false, true, "\\underset{c}{b}", "\\underset{c}{b}"},
        // One brace group per argument keeps a relation base a relation in amsmath and MathJax.
        {true, true, "\\underoverset{c}{a}{b}", "\\underset{c}{\\overset{a}{b}}"},
        {false, false, "{b}", "{b}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Native);
        auto set = LettersSet(c.Over, c.Under);
        QStringList defines;
        QStringList packages;
        EXPECT_EQ(set->BodyToLatex(false, lcmNative, defines, packages).toStdString(), c.Native);
        EXPECT_EQ(set->BodyToLatex(false, lcmClassic, defines, packages).toStdString(), c.Classic);
        // MathJax writes the same as classic in every case.
        EXPECT_EQ(set->BodyToLatex(false, lcmMathJax, defines, packages).toStdString(), c.Classic);
        // Group braces wrap a command, never the bare base.
        const QString braced = set->BodyToLatex(true, lcmNative, defines, packages);
        const QString native = QString::fromLatin1(c.Native);
        // Asking for group braces wraps the command in one more pair; with no over or under the
        // output stays the braced base.
        EXPECT_EQ(braced.toStdString(), (c.Over || c.Under ? '{' + native + '}' : native).toStdString());
    }
}

TEST(EqAtomsSet, MathMLOmmlAndTextOfEveryChildCombination)
{
    struct Case
    {
        bool Over;
        bool Under;
        const char* MathML;
        const char* Omml;
    };
    // MathML's munderover lists base, under, over. OMML nests a limLow in the limUpp's base, and
    // only the outer element carries control properties.
    const Case cases[] = {
        {true, true,
         "<munderover accent=\"false\" accentunder=\"false\"><mi>b</mi><mi>c</mi><mi>a</mi></munderover>",
         "<m:limUpp><m:limUppPr>C</m:limUppPr><m:e><m:limLow><m:e>b</m:e><m:lim>c</m:lim></m:limLow></m:e>"
         "<m:lim>a</m:lim></m:limUpp>"},
        {true, false, "<mover accent=\"false\"><mi>b</mi><mi>a</mi></mover>",
         "<m:limUpp><m:limUppPr>C</m:limUppPr><m:e>b</m:e><m:lim>a</m:lim></m:limUpp>"},
        {false, true, "<munder accentunder=\"false\"><mi>b</mi><mi>c</mi></munder>",
         "<m:limLow><m:limLowPr>C</m:limLowPr><m:e>b</m:e><m:lim>c</m:lim></m:limLow>"},
        {false, false, "<mrow><mi>b</mi></mrow>", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MathML);
        auto set = LettersSet(c.Over, c.Under);
        EXPECT_EQ(set->ToMathML(false, false).toStdString(), c.MathML);
        EXPECT_EQ(SetOmmlShape(set->ToOMML(nullptr, false, false, QString(), 24)).toStdString(), c.Omml);
    }
    // Inside an argument the control properties are left out.
    TOMMLRunProperties run;
    EXPECT_TRUE(LettersSet(true, false)
                    ->BodyToOMML(nullptr, run, 24, QString(), false, true)
                    .startsWith(QStringLiteral("<m:limUpp><m:limUppPr></m:limUppPr><m:e>")));
    // An under or over element keeps its base even before a placeholder fills it.
    EXPECT_EQ(SetOf(nullptr, SetTestLetter(U'a'), nullptr)->ToMathML(false, false).toStdString(),
              "<mover accent=\"false\"><mrow></mrow><mi>a</mi></mover>");

    // Plain text runs over, base, under.
    EXPECT_EQ(LettersSet(true, true)->ToText(), QStringLiteral("abc"));
}

TEST(EqAtomsSet, StreamAndCopyKeepAllThreeChildren)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        // The second pass has only a base, so streaming must also keep the two empty slots.
        auto set = full ? LettersSet(true, true) : SetOf(SetTestLetter(U'b'), nullptr, nullptr);
        const QByteArray record = SpaceTestRecord(set.get());
        // The size computed ahead of writing must equal the bytes actually written.
        EXPECT_EQ(SizeOfAtom(set.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* copy = dynamic_cast<TMathSetAtom*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ToText(), set->ToText());
        // The loaded children are owned by the loaded copy.
        EXPECT_EQ(copy->Base()->Owner(), copy);
        EXPECT_EQ(copy->Over() != nullptr, full);
        EXPECT_EQ(copy->Under() != nullptr, full);
    }

    auto source = LettersSet(true, true);
    TMathSetAtom target;
    // Assign deep-copies the children: the target gets its own over atom, owned by the target
    // rather than the source.
    target.Assign(*source);
    ASSERT_NE(target.Over(), nullptr);
    EXPECT_NE(target.Over(), source->Over());
    EXPECT_EQ(target.Over()->Owner(), &target);
    EXPECT_EQ(target.ToText(), QStringLiteral("abc"));
}

TEST(EqAtomsSet, ChildSlotsWalksAndPositions)
{
    auto set = LettersSet(true, false);
    EXPECT_TRUE(set->HaveChild(mctOver, 0));
    EXPECT_FALSE(set->HaveChild(mctUnder, 0));
    set->AddChild(mctUnder, 0, SetTestLetter(U'c'));
    EXPECT_EQ(set->GetChild(mctUnder, 0), set->Under());
    // Sub-atom indices run over 0, base 1, under 2; anything past the last gives null.
    EXPECT_EQ(set->GetSubAtom(0), set->Over());
    EXPECT_EQ(set->GetSubAtom(1), set->Base());
    EXPECT_EQ(set->GetSubAtom(2), set->Under());
    EXPECT_EQ(set->GetSubAtom(3), nullptr);

    TMathChildPos pos;
    EXPECT_TRUE(set->GetChildPos(*set->Under(), pos));
    EXPECT_EQ(pos.Index, 2);
    EXPECT_TRUE(set->GetDescendantPos(*set->Base(), pos));
    EXPECT_EQ(pos.Index, 1);

    std::vector<TMathAtom*> all;
    set->GetAllAtoms(all);
    // GetAllAtoms lists the children in a different order, base, over, under, without the set
    // itself.
    EXPECT_EQ(all, (std::vector<TMathAtom*>{set->Base(), set->Over(), set->Under()}));
    std::vector<TMathAtom*> forward;
    set->ForEachAtom([&](TMathAtom& AAtom) {
        forward.push_back(&AAtom);
        // The callbacks return false each time, and all four atoms are visited.
        return false;
    });
    EXPECT_EQ(forward, (std::vector<TMathAtom*>{set.get(), set->Base(), set->Over(), set->Under()}));
    std::vector<TMathAtom*> backward;
    set->ForEachAtomBackward([&](TMathAtom& AAtom) {
        backward.push_back(&AAtom);
        return false;
    });
    // The backward walk visits the children in the same order but puts the set last.
    EXPECT_EQ(backward, (std::vector<TMathAtom*>{set->Base(), set->Over(), set->Under(), set.get()}));

    // Replaced and removed children come back without an owner; the base has no slot to leave.
    TMathAtom* over = set->Over();
    // ReplaceAtom hands back the old atom, detached from the set, while the new one is owned by
    // it.
    TMathAtomPtr old = set->ReplaceAtom(over, SetTestLetter(U'z'));
    EXPECT_EQ(old.get(), over);
    EXPECT_EQ(old->Owner(), nullptr);
    EXPECT_EQ(set->Over()->Owner(), set.get());
    TMathAtomPtr under = set->RemoveChild(mctUnder, 0);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Owner(), nullptr);
    EXPECT_EQ(set->Under(), nullptr);
    // Only the replacement letter and the base are left.
    EXPECT_EQ(set->ToText(), QStringLiteral("zb"));
}
