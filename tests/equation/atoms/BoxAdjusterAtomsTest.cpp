/*
 * Checks the atoms that wrap one base and change its box, its placement or its class: special
 * class, phantom, smash, vcenter, overlap, raise or lower, move and resize box. The layout fixture
 * wraps each around a rule of known size. It compares the box the wrapper reports with the base's
 * rect after PrepareLayout, because moves and resizes place the base only in that pass. Further
 * tests cover corner kerns, limits and side classes, stream, property and copy round trips, and
 * the LaTeX, MathML and OMML that each kind writes.
 */
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Absolute sizes in pixels and in points, used below for rule sizes and shifts.
TTeXSize Px(double AValue)
{
    return TTeXSize::GetSize(AValue, sdPixel);
}

TTeXSize Pt(double AValue)
{
    return TTeXSize::GetSize(AValue, sdPoint);
}

// A base of known box: 10 pixels wide, 7 high, 2 deep.
TMathAtomPtr Block()
{
    auto rule = std::make_unique<TMathRuleAtom>();
    rule->SetWidth(Px(10));
    rule->SetHeight(Px(7));
    rule->SetDepth(Px(2));
    return rule;
}

// Returns the same pointer with its concrete type kept, so calls specific to that kind still work
// after the base is added.
template <typename TAtom> std::unique_ptr<TAtom> Around(std::unique_ptr<TAtom> AAtom, TMathAtomPtr ABase)
{
    AAtom->AddBase(std::move(ABase));
    return AAtom;
}

// Wraps a plain x, for tests that only compare written text.
std::unique_ptr<TMathBaseAtom> AroundLetter(std::unique_ptr<TMathBaseAtom> AAtom)
{
    AAtom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    return AAtom;
}

QString Latex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

class EqAtomsBoxAdjusterLayout : public TAtomLayoutTest
{
protected:
    // Every layout test starts at size 36 and 96 dpi unless it calls SetUpLayout again.
    void SetUp() override { SetUpLayout(36, 96); }

    // The box of AAtom and where its base was placed, after the pass that follows placement.
    TLayoutData Place(TMathBaseAtom& AAtom, TRect& ABaseRect)
    {
        // The rect is read only after PrepareLayout, because shifts applied in that pass would
        // otherwise be missed.
        const TLayoutData box = LayOut(AAtom);
        AAtom.ViewInfo()->PrepareLayout(layout);
        ABaseRect = AAtom.Base()->ViewInfo()->GetRect();
        return box;
    }
};

} // namespace

TEST_F(EqAtomsBoxAdjusterLayout, EachKindGivesItsBoxAndPlacesItsBase)
{
    struct Case
    {
        const char* Name;
        std::unique_ptr<TMathBaseAtom> Atom;
        TLayoutData Box;
        TRect BaseRect;
    };
    // The axis height is read at display style and one em. A throwaway vcenter atom supplies only
    // the manager, and the vcenter row is written relative to this value.
    const int axis = [&] {
        TMathVCenterAtom probe;
        probe.InitViewInfo(layout, TDrawInfoParams());
        return layout.GetMathConst(probe.ViewInfo()->Manager(layout), mcAxisHeight, msDisplayStyle, msNormal,
                                   MathSizeEx(1, sdEm));
    }();
    // Each row gives the reported height, depth and width, and the base's rect relative to the
    // origin on the baseline, with up negative. Raising by 3 gives height 7+3=10 and depth 2-3=-1.
    // Raising by its own height shifts by 7, giving height 14 and depth -5. The resize box reports
    // width 2×10=20, height 3 and depth 1, and shifts its base 2 right and 1 up, so the base sits
    // at (2,-8,12,1). The overlaps report no width and put the base right of, centred on, or left
    // of the origin.
    Case cases[] = {
        {"special class",
         std::make_unique<TMathSpecialClassAtom>(nullptr, macRel),
         {7, 2, 10, 0},
         TRect(0, -7, 10, 2)},
        {"phantom", std::make_unique<TMathPhantomAtom>(), {7, 2, 10, 0}, TRect(0, -7, 10, 2)},
        {"phantom of all three",
         std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptWidth, ptHeight, ptDepth}),
         {0, 0, 0, 0},
         TRect(0, -7, 10, 2)},
        {"hphantom",
         std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptHeight, ptDepth}),
         {0, 0, 10, 0},
         TRect(0, -7, 10, 2)},
        {"smash", std::make_unique<TMathSmashAtom>(), {0, 0, 10, 0}, TRect(0, -7, 10, 2)},
        {"smash of the height",
         std::make_unique<TMathSmashAtom>(nullptr, stHeight),
         {0, 2, 10, 0},
         TRect(0, -7, 10, 2)},
        {"smash of the depth",
         std::make_unique<TMathSmashAtom>(nullptr, stDepth),
         {7, 0, 10, 0},
         TRect(0, -7, 10, 2)},
        // 9 pixels: the half truncates to 4, so the box loses a pixel below.
        {"vcenter",
         std::make_unique<TMathVCenterAtom>(),
         {4 + axis, 4 - axis, 10, 0},
         TRect(0, -4 - axis, 10, 5 - axis)},
        {"rlap", std::make_unique<TMathOverlapAtom>(nullptr, otRight), {7, 2, 0, 0}, TRect(0, -7, 10, 2)},
        {"clap", std::make_unique<TMathOverlapAtom>(nullptr, otCenter), {7, 2, 0, 0}, TRect(-5, -7, 5, 2)},
        {"llap", std::make_unique<TMathOverlapAtom>(nullptr, otLeft), {7, 2, 0, 0}, TRect(-10, -7, 0, 2)},
        {"raise",
         std::make_unique<TMathRaiseLowerAtom>(nullptr, stRaise, Px(3)),
         {10, -1, 10, 0},
         TRect(0, -10, 10, -1)},
        {"lower",
         std::make_unique<TMathRaiseLowerAtom>(nullptr, stLower, Px(3)),
         {4, 5, 10, 0},
         TRect(0, -4, 10, 5)},
        {"raise by a negative shift",
         std::make_unique<TMathRaiseLowerAtom>(nullptr, stRaise, Px(-3)),
         {4, 5, 10, 0},
         TRect(0, -4, 10, 5)},
        {"raise by its height",
         std::make_unique<TMathRaiseLowerAtom>(nullptr, stRaise, TTeXSize::GetRelative(1, rsHeight)),
         {14, -5, 10, 0},
         TRect(0, -14, 10, -5)},
        {"move left",
         std::make_unique<TMathMoveCommandAtom>(nullptr, mtLeft, Px(4)),
         {7, 2, 10, 0},
         TRect(-4, -7, 6, 2)},
        {"move right",
         std::make_unique<TMathMoveCommandAtom>(nullptr, mtRight, Px(4)),
         {7, 2, 10, 0},
         TRect(4, -7, 14, 2)},
        {"move up",
         std::make_unique<TMathMoveCommandAtom>(nullptr, mtUp, Px(4)),
         {7, 2, 10, 0},
         TRect(0, -11, 10, -2)},
        {"move down",
         std::make_unique<TMathMoveCommandAtom>(nullptr, mtDown, Px(4)),
         {7, 2, 10, 0},
         TRect(0, -3, 10, 6)},
        {"resize box at its defaults",
         std::make_unique<TMathResizeBoxAtom>(),
         {7, 2, 10, 0},
         TRect(0, -7, 10, 2)},
        {"resize box",
         std::make_unique<TMathResizeBoxAtom>(nullptr, TTeXSize::GetRelative(2, rsWidth), Px(3), Px(1), Px(2),
                                              Px(1)),
         {3, 1, 20, 0},
         TRect(2, -8, 12, 1)},
    };
    // Each case gets a fresh rule as its base. The case name goes into SCOPED_TRACE so that a
    // failure points at its row.
    for (Case& item : cases) {
        SCOPED_TRACE(item.Name);
        item.Atom->AddBase(Block());
        TRect baseRect;
        const TLayoutData box = Place(*item.Atom, baseRect);
        EXPECT_EQ(box.Height, item.Box.Height);
        EXPECT_EQ(box.Depth, item.Box.Depth);
        EXPECT_EQ(box.Width, item.Box.Width);
        EXPECT_EQ(baseRect, item.BaseRect);
    }
}

// The shift of a move happens after placement; a second pass must not shift it again.
TEST_F(EqAtomsBoxAdjusterLayout, ARepeatedPassAfterPlacementShiftsTheBaseOnce)
{
    // The resize box keeps its default sizes and shifts its base 3 right and 2 up.
    auto atom = Around(
        std::make_unique<TMathResizeBoxAtom>(nullptr, TTeXSize(), TTeXSize(), TTeXSize(), Px(3), Px(2)),
        Block());
    TRect first;
    Place(*atom, first);
    // After the wrapper moves by 20 and prepares again, the base must sit exactly 20 further
    // along, which shows its own shift is not added twice.
    atom->ViewInfo()->MoveBy(20, 0);
    atom->ViewInfo()->PrepareLayout(layout);
    const TRect again = atom->Base()->ViewInfo()->GetRect();
    EXPECT_EQ(again, first.Offset(20, 0));
}

TEST_F(EqAtomsBoxAdjusterLayout, APhantomDrawsNothingAndCoversNoArea)
{
    // A plain phantom still lays out its base, yet writes empty SVG and reports an empty rect. A
    // smash of the same base still draws something.
    auto atom = Around(std::make_unique<TMathPhantomAtom>(), Block());
    LayOut(*atom);
    QStringList defs;
    EXPECT_EQ(atom->ViewInfo()->ToSVG(0, 0, layout, defs), QString());
    EXPECT_EQ(atom->ViewInfo()->GetRect(), TRect());
    auto shown = Around(std::make_unique<TMathSmashAtom>(), Block());
    LayOut(*shown);
    EXPECT_NE(shown->ViewInfo()->ToSVG(0, 0, layout, defs), QString());
}

// Kinds that change the visible box offer no kern; the others keep the base's.
TEST_F(EqAtomsBoxAdjusterLayout, OnlyTheClassAndThePhantomKeepTheBasesCornerKerns)
{
    // A font whose letters carry cut-in kerns.
    SetUpLayout(36, 96, QStringLiteral("Asana Math"));
    // Adds up the absolute corner kerns at all four corners and five heights from -20 to 20. The
    // total is zero only when every probe is zero.
    const auto kerns = [&](TCustomMathViewInfo& AInfo) {
        int total = 0;
        for (const TMathKernArea area : {mkaTopRight, mkaBottomRight, mkaTopLeft, mkaBottomLeft}) {
            for (const int height : {-20, -5, 0, 5, 20})
                total += std::abs(AInfo.GetCornerKern(height, area, layout));
        }
        return total;
    };
    const auto kernOf = [&](std::unique_ptr<TMathBaseAtom> AAtom) {
        // The same letter as the reference below is wrapped, so any kern it keeps must equal the
        // letter's own.
        AAtom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, 0x03C9));
        LayOut(*AAtom);
        return kerns(*AAtom->ViewInfo());
    };
    TMathAlphaAtom letter(nullptr, 0x03C9);
    LayOut(letter);
    const int letterKerns = kerns(*letter.ViewInfo());
    // The font must give the letter some kern, or the comparisons below would hold trivially.
    ASSERT_NE(letterKerns, 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathSpecialClassAtom>()), letterKerns);
    EXPECT_EQ(kernOf(std::make_unique<TMathPhantomAtom>()), letterKerns);
    EXPECT_EQ(kernOf(std::make_unique<TMathSmashAtom>()), 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathVCenterAtom>()), 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathOverlapAtom>()), 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathRaiseLowerAtom>()), 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathMoveCommandAtom>()), 0);
    EXPECT_EQ(kernOf(std::make_unique<TMathResizeBoxAtom>()), 0);
}

TEST(EqAtomsBoxAdjuster, TheSpecialClassSpacesAndTakesLimitsByItsClass)
{
    // With op class the atom takes limits the way an operator does: over in display style, after
    // in text style, with its own setting over.
    auto op = Around(std::make_unique<TMathSpecialClassAtom>(nullptr, macOp),
                     std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    op->SetParentStyle(false);
    op->SetStyle(msDisplayStyle);
    EXPECT_EQ(op->GetSideClass(1), macOp);
    EXPECT_EQ(op->GetActualLimits(), mlpOver);
    op->SetStyle(msTextStyle);
    EXPECT_EQ(op->GetActualLimits(), mlpAfter);
    EXPECT_EQ(op->GetOwnLimits(), mlpOver);
    // IsOperator follows the base rather than the class. It is false for op over a letter and true
    // for rel over a sum.
    EXPECT_FALSE(op->IsOperator());

    auto rel = Around(std::make_unique<TMathSpecialClassAtom>(nullptr, macRel),
                      std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211'));
    rel->SetLimits(mlpOver);
    // A relation class reports after even when its limits are set to over.
    EXPECT_EQ(rel->GetActualLimits(), mlpAfter);
    EXPECT_TRUE(rel->IsOperator());
    // A phantom of a sum reports an ordinary class on side 0.
    EXPECT_EQ(
        Around(std::make_unique<TMathPhantomAtom>(), std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211'))
            ->GetSideClass(0),
        macOrd);
}

// Each kind is checked against its own native LaTeX three ways: a stream round trip, NewAtom
// followed by Assign, and every settable property from 3 to 39 applied alone to a fresh default
// atom.
TEST(EqAtomsBoxAdjuster, StreamPropertyAndCopyKeepEachKindsFields)
{
    std::vector<std::unique_ptr<TMathBaseAtom>> atoms;
    atoms.push_back(std::make_unique<TMathSpecialClassAtom>(nullptr, macPunct));
    atoms.push_back(std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptWidth, ptDepth}));
    atoms.push_back(std::make_unique<TMathSmashAtom>(nullptr, stDepth));
    atoms.push_back(std::make_unique<TMathVCenterAtom>());
    atoms.push_back(std::make_unique<TMathOverlapAtom>(nullptr, otLeft));
    atoms.push_back(std::make_unique<TMathRaiseLowerAtom>(nullptr, stLower, Pt(2.5)));
    atoms.push_back(
        std::make_unique<TMathMoveCommandAtom>(nullptr, mtDown, TTeXSize::GetRelative(0.5, rsHeight)));
    atoms.push_back(
        std::make_unique<TMathResizeBoxAtom>(nullptr, Pt(1), TTeXSize(), Px(3), TTeXSize::Empty(), Pt(-2)));
    for (auto& atom : atoms) {
        SCOPED_TRACE(atom->GetAtomTag().toStdString());
        atom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'q'));
        QStringList defines;
        QStringList packages;
        const QString native = atom->ToLatex(false, lcmNative, defines, packages);

        const QByteArray record = SpaceTestRecord(atom.get());
        // The record must be exactly as long as SizeOfAtom reports.
        EXPECT_EQ(SizeOfAtom(atom.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetAtomTag(), atom->GetAtomTag());
        EXPECT_EQ(loaded->ToLatex(false, lcmNative, defines, packages), native);

        TMathAtomPtr copy = atom->NewAtom(nullptr);
        copy->Assign(*atom);
        EXPECT_EQ(copy->ToLatex(false, lcmNative, defines, packages), native);

        for (int index = 3; index < 40; ++index) {
            if (!atom->CanSetAtomProperty(index))
                continue;
            QByteArray bytes;
            atom->GetAtomProperty(index, bytes);
            // NewAtom returns a general atom pointer, so it is released and rewrapped as
            // TMathBaseAtom before AddBase is called.
            auto fresh =
                std::unique_ptr<TMathBaseAtom>(static_cast<TMathBaseAtom*>(atom->NewAtom(nullptr).release()));
            fresh->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'q'));
            ASSERT_TRUE(fresh->CanSetAtomProperty(index));
            fresh->SetAtomProperty(index, bytes);
            EXPECT_EQ(fresh->ToLatex(false, lcmNative, defines, packages), native);
        }
    }
}

// Each row gives one kind around x in native, classic and MathJax LaTeX. Phantoms of the height
// alone, or of all three parts, fall back to smash and vphantom outside native mode. Classic puts
// vcenter, raise and lower inside an hbox. A flavour with no command writes the bare group, as
// classic does for moves and both non-native flavours do for resize boxes. An unset shift prints
// as 0pt natively but 0em elsewhere.
TEST(EqAtomsBoxAdjuster, LinearSyntaxOfEachFlavour)
{
    struct Case
    {
        const char* Name;
        std::unique_ptr<TMathBaseAtom> Atom;
        const char* Native;
        const char* Classic;
        const char* MathJax;
    };
    Case cases[] = {
        {"class", std::make_unique<TMathSpecialClassAtom>(nullptr, macBin), "\\mathbin{x}", "\\mathbin{x}",
         "\\mathbin{x}"},
        {"phantom", std::make_unique<TMathPhantomAtom>(), "\\phantom{x}", "\\phantom{x}", "\\phantom{x}"},
        {"phantom of the height", std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptHeight}),
         "\\htphantom{x}", "\\phantom{\\smash[t]{x}}", "\\phantom{\\smash[t]{x}}"},
        {"empty box", std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptWidth, ptHeight, ptDepth}),
         "\\vhphantom{x}", "\\vphantom{\\smash{x}}", "\\vphantom{\\smash{x}}"},
        {"smash", std::make_unique<TMathSmashAtom>(nullptr, stHeight), "\\smash[t]{x}", "\\smash[t]{x}",
         "\\smash[t]{x}"},
        {"vcenter", std::make_unique<TMathVCenterAtom>(), "\\vcenter{x}", "\\vcenter{\\hbox{\\({x}\\)}}",
         "\\vcenter{x}"},
        {"clap", std::make_unique<TMathOverlapAtom>(nullptr, otCenter), "\\mathclap{x}", "\\mathclap{x}",
         "\\clap{x}"},
        {"raise", std::make_unique<TMathRaiseLowerAtom>(nullptr, stRaise, Pt(2)), "\\raise 2pt{x}",
         "\\raise 2pt\\hbox{${x}$}", "\\raise 2pt{x}"},
        {"unset lower", std::make_unique<TMathRaiseLowerAtom>(nullptr, stLower), "\\lower 0pt{x}",
         "\\lower 0em\\hbox{${x}$}", "\\lower 0em{x}"},
        {"move left", std::make_unique<TMathMoveCommandAtom>(nullptr, mtLeft, Pt(3)), "\\moveleft 3pt{x}",
         "{x}", "\\moveleft 3pt{x}"},
        {"unset move", std::make_unique<TMathMoveCommandAtom>(), "\\moveleft 0pt{x}", "{x}",
         "\\moveleft 0em{x}"},
        {"move up", std::make_unique<TMathMoveCommandAtom>(nullptr, mtUp, Pt(3)), "\\moveup 3pt{x}", "{x}",
         "{x}"},
        {"resize box",
         std::make_unique<TMathResizeBoxAtom>(nullptr, Pt(1), TTeXSize(), TTeXSize(), Pt(2), TTeXSize()),
         "\\paddedbox{1pt}{default}{default}{2pt}{default}{x}", "{x}", "{x}"},
    };
    for (Case& item : cases) {
        SCOPED_TRACE(item.Name);
        item.Atom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
        EXPECT_EQ(Latex(*item.Atom, lcmNative), QString::fromUtf8(item.Native));
        EXPECT_EQ(Latex(*item.Atom, lcmClassic), QString::fromUtf8(item.Classic));
        EXPECT_EQ(Latex(*item.Atom, lcmMathJax), QString::fromUtf8(item.MathJax));
    }
    // The overlap is written twice in classic mode, and mathtools must still appear only once in
    // the package list.
    auto lap = AroundLetter(std::make_unique<TMathOverlapAtom>());
    QStringList defines;
    QStringList packages;
    lap->ToLatex(false, lcmClassic, defines, packages);
    lap->ToLatex(false, lcmClassic, defines, packages);
    EXPECT_EQ(packages, QStringList{QStringLiteral("mathtools")});
}

// Phantom and smash set height and depth to zero through mpadded. Lowering by 3pt lowers the
// height, deepens the depth and sets voffset to -3pt, while a move sets only voffset. A resize box
// writes only the attributes it was given, so an empty horizontal shift adds no lspace.
TEST(EqAtomsBoxAdjuster, MathMLOfEachKind)
{
    struct Case
    {
        const char* Name;
        std::unique_ptr<TMathBaseAtom> Atom;
        const char* MathML;
    };
    Case cases[] = {
        {"class", std::make_unique<TMathSpecialClassAtom>(nullptr, macOp),
         "<mrow mme-texclass=\"op\"><mi>x</mi></mrow>"},
        {"phantom", std::make_unique<TMathPhantomAtom>(), "<mphantom><mi>x</mi></mphantom>"},
        {"hphantom", std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptHeight, ptDepth}),
         "<mpadded height=\"0\" depth=\"0\"><mphantom><mi>x</mi></mphantom></mpadded>"},
        {"smash", std::make_unique<TMathSmashAtom>(),
         "<mpadded height=\"0\" depth=\"0\"><mi>x</mi></mpadded>"},
        {"vcenter", std::make_unique<TMathVCenterAtom>(), "<mrow mme-texclass=\"vcenter\"><mi>x</mi></mrow>"},
        {"llap", std::make_unique<TMathOverlapAtom>(nullptr, otLeft),
         "<mpadded width=\"0\" lspace=\"-1width\"><mi>x</mi></mpadded>"},
        {"lower", std::make_unique<TMathRaiseLowerAtom>(nullptr, stLower, Pt(3)),
         "<mpadded height=\"-3pt\" depth=\"+3pt\" voffset=\"-3pt\"><mi>x</mi></mpadded>"},
        {"move down", std::make_unique<TMathMoveCommandAtom>(nullptr, mtDown, Pt(3)),
         "<mpadded voffset=\"-3pt\"><mi>x</mi></mpadded>"},
        {"resize box at its defaults", std::make_unique<TMathResizeBoxAtom>(),
         "<mpadded><mi>x</mi></mpadded>"},
        {"resize box with a zero shift",
         std::make_unique<TMathResizeBoxAtom>(nullptr, Pt(1), TTeXSize(), TTeXSize(), TTeXSize::Empty(),
                                              Pt(2)),
         "<mpadded width=\"1pt\" voffset=\"2pt\"><mi>x</mi></mpadded>"},
    };
    for (Case& item : cases) {
        SCOPED_TRACE(item.Name);
        item.Atom->AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
        EXPECT_EQ(item.Atom->ToMathML(false, false), QString::fromUtf8(item.MathML));
    }
}

// An OMML reader shows a phantom's base unless told not to, and knows only m:zeroWid.
TEST(EqAtomsBoxAdjuster, OmmlPhantomsHideTheirBaseAndShiftsWriteTheBaseAlone)
{
    // The wrapper is rendered with the same arguments as the bare letter below, so whole outputs
    // can be compared.
    const auto omml = [](std::unique_ptr<TMathBaseAtom> AAtom) {
        return AroundLetter(std::move(AAtom))
            ->ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 20);
    };
    // A width phantom hides its base and sets zeroWid. The overlap and the depth smash keep the
    // base shown, with zeroWid and zeroDesc respectively.
    const QString phantom = omml(std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptWidth}));
    EXPECT_TRUE(phantom.startsWith(QStringLiteral("<m:phant><m:phantPr><m:show m:val=\"0\"/><m:zeroWid "
                                                  "m:val=\"1\"/><m:transp m:val=\"1\"/><m:ctrlPr>")))
        << phantom.toStdString();
    EXPECT_TRUE(omml(std::make_unique<TMathOverlapAtom>())
                    .contains(QStringLiteral(
                        "<m:show m:val=\"1\"/><m:zeroWid m:val=\"1\"/><m:transp m:val=\"1\"/>")));
    EXPECT_TRUE(omml(std::make_unique<TMathSmashAtom>(nullptr, stDepth))
                    .contains(QStringLiteral(
                        "<m:show m:val=\"1\"/><m:zeroDesc m:val=\"1\"/><m:transp m:val=\"1\"/>")));
    // Moves, resize boxes and class atoms must write exactly the bare letter, with no wrapper
    // element.
    const QString letter =
        TMathAlphaAtom(nullptr, U'x').ToOMML(nullptr, false, true, QStringLiteral("Cambria Math"), 20);
    EXPECT_EQ(omml(std::make_unique<TMathMoveCommandAtom>(nullptr, mtRight, Pt(2))), letter);
    EXPECT_EQ(omml(std::make_unique<TMathResizeBoxAtom>()), letter);
    EXPECT_EQ(omml(std::make_unique<TMathSpecialClassAtom>(nullptr, macRel)), letter);
}
