/*
 * Checks how math atoms form a tree through their scripts and what they inherit along it. An atom
 * owns its scripts and tooltip equation, looks up unset font, alignment, colour and link
 * properties through its owners, and derives its style from its owner's style and slot, caching it
 * until ResetStyle. Further cases cover ownership on replace and add, traversal orders, deep
 * copies, normalising empty groups, the byte form of common and atom properties, and OMML run
 * mapping. The leaf and list atoms come from TestAtomKindsFixture.
 */
#include "equation/foundations/MathAtom.h"

#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathStyles.h"
#include "tests/equation/foundations/TestAtomKinds.h"

#include <gtest/gtest.h>

namespace {

using EqFoundationsMathAtom = TestAtomKindsFixture;

// Builds a bare test leaf with the given class and no owner; every tree in these tests is
// assembled from such leaves.
TMathAtomPtr Leaf(TMathAtomClass AClass = macOrd)
{
    auto atom = std::make_unique<TTestLeafAtom>();
    atom->SideClass = AClass;
    return atom;
}

TEST_F(EqFoundationsMathAtom, NewAtomInheritsEverything)
{
    TMathAtomPtr atom = Leaf();
    // With no owners each getter falls back to its default: normal size of 1 em, display style,
    // default alignment and colour, no background, and the font name passed in.
    EXPECT_EQ(atom->GetAtomSize(), msNormal);
    EXPECT_EQ(atom->GetAtomSizeEx().Value, 1.0);
    EXPECT_EQ(atom->GetAtomSizeEx().Dimension, sdEm);
    EXPECT_EQ(atom->GetActualAlign(), aaDefault);
    EXPECT_EQ(atom->GetActualLimits(), mlpAfter);
    EXPECT_EQ(atom->GetActualStyle(), msDisplayStyle);
    EXPECT_EQ(atom->GetActualColor(), clMathDefault);
    bool none = false;
    EXPECT_EQ(atom->GetActualBackground(none), clMathNone);
    EXPECT_TRUE(none);
    EXPECT_EQ(atom->GetFontname(QStringLiteral("Cambria Math")), QStringLiteral("Cambria Math"));
    EXPECT_TRUE(atom->Properties().IsEmpty());
}

TEST_F(EqFoundationsMathAtom, OwnValuesAreInheritedThroughTheOwners)
{
    TMathAtomPtr root = Leaf();
    // The root's own font, alignment and background must reach an atom two levels down, through a
    // superscript and then its subscript.
    root->SetFontname(QStringLiteral("STIX Two Math"));
    // Clearing the parent flag makes the alignment set next the root's own value instead of an
    // inherited one.
    root->SetParentAlign(false);
    root->SetAlign(aaRight);
    root->SetParentBackground(false);
    root->SetBackground(0x00FF00);
    root->AddSuperscript(Leaf());
    root->Superscript()->AddSubscript(Leaf());
    TMathAtom* inner = root->Superscript()->Subscript();
    EXPECT_EQ(inner->GetFontname(QStringLiteral("Cambria Math")), QStringLiteral("STIX Two Math"));
    EXPECT_EQ(inner->GetActualAlign(), aaRight);
    bool none = true;
    EXPECT_EQ(inner->GetActualBackground(none), 0x00FF00);
    EXPECT_FALSE(none);
}

TEST_F(EqFoundationsMathAtom, ScriptsTakeTheTeXScriptStyles)
{
    // The subscripts here come out cramped, a superscript keeps its owner's cramping, each level
    // steps text or display to script and script to scriptscript, and scriptscript stays.
    const struct
    {
        TMathStyle owner;
        TMathChildType slot;
        TMathStyle expected;
    } cases[] = {
        {msTextStyle, mctSubscript, msScriptStyleCramped},
        {msTextStyle, mctSuperscript, msScriptStyle},
        {msDisplayStyle, mctPreSuperscript, msScriptStyle},
        {msTextStyleCramped, mctSuperscript, msScriptStyleCramped},
        {msScriptStyle, mctSuperscript, msScriptScriptStyle},
        {msScriptStyle, mctPreSubscript, msScriptScriptStyleCramped},
        {msScriptScriptStyleCramped, mctSuperscript, msScriptScriptStyleCramped},
    };
    for (const auto& c : cases) {
        TMathAtomPtr atom = Leaf();
        atom->SetParentStyle(false);
        atom->SetStyle(c.owner);
        atom->AddChild(c.slot, -1, Leaf());
        EXPECT_EQ(atom->GetChild(c.slot, -1)->GetActualStyle(), c.expected)
            << int(c.owner) << ' ' << int(c.slot);
    }

    TMathAtomPtr root = Leaf();
    root->AddSuperscript(Leaf());
    root->Superscript()->AddSuperscript(Leaf());
    // With no style set the root counts as display style, so two superscript steps reach
    // scriptscript.
    EXPECT_EQ(root->Superscript()->Superscript()->GetActualStyle(), msScriptScriptStyle);
}

TEST_F(EqFoundationsMathAtom, StyleIsCachedUntilReset)
{
    TMathAtomPtr root = Leaf();
    root->AddSubscript(Leaf());
    // This first query computes and caches the subscript's style from the owner's default display
    // style.
    EXPECT_EQ(root->Subscript()->GetActualStyle(), msScriptStyleCramped);
    root->SetParentStyle(false);
    root->SetStyle(msScriptStyle);
    // Changing the owner's style leaves the cached value in place; ResetStyle on the owner is
    // needed before the subscript sees scriptscript.
    EXPECT_EQ(root->Subscript()->GetActualStyle(), msScriptStyleCramped);
    root->ResetStyle();
    EXPECT_EQ(root->Subscript()->GetActualStyle(), msScriptScriptStyleCramped);
}

TEST_F(EqFoundationsMathAtom, OperatorLimitsFollowTheStyle)
{
    const struct
    {
        TMathAtomClass atomClass;
        TMathLimitsPosition limits;
        TMathStyle style;
        TMathLimitsPosition expected;
    } cases[] = {
        {macOp, mlpDefault, msDisplayStyle, mlpOver}, {macOp, mlpDefault, msDisplayStyleCramped, mlpOver},
        {macOp, mlpDefault, msTextStyle, mlpAfter},   {macOp, mlpAfter, msDisplayStyle, mlpAfter},
        {macOp, mlpOver, msTextStyle, mlpOver},       {macOrd, mlpOver, msDisplayStyle, mlpAfter},
    };
    // An operator with default limits puts them over in display styles, cramped or not, and after
    // in text style; explicit limits are kept, and an ordinary atom gets after even when asked for
    // over.
    for (const auto& c : cases) {
        TMathAtomPtr atom = Leaf(c.atomClass);
        atom->SetLimits(c.limits);
        atom->SetParentStyle(false);
        atom->SetStyle(c.style);
        EXPECT_EQ(atom->GetActualLimits(), c.expected) << int(c.atomClass) << ' ' << int(c.limits);
    }
    // A new operator reports mlpAfter as its own limits before any SetLimits call.
    EXPECT_EQ(Leaf(macOp)->GetOwnLimits(), mlpAfter);
}

TEST_F(EqFoundationsMathAtom, LinkSettersKeepTheirFlags)
{
    using TSetter = void (*)(TMathAtom&);
    // Each case runs its setters in order and then compares the whole property bit set, so a stale
    // flag left by an earlier step fails it.
    const struct
    {
        const char* name;
        std::vector<TSetter> steps;
        std::vector<TMathAtomProperty> expected;
    } cases[] = {
        {"hyperlink set then emptied",
         {[](TMathAtom& A) { A.SetHyperlink(QStringLiteral("x")); },
          [](TMathAtom& A) {
              // Emptying the hyperlink removes its flag.
              A.SetHyperlink({});
          }},
         {}},
        {"tooltip text after equation",
         {[](TMathAtom& A) { A.AddTooltipMath(Leaf()); },
          [](TMathAtom& A) {
              // Tooltip text and tooltip equation exclude each other; the later setter's flag is
              // the one kept.
              A.SetTooltip(QStringLiteral("t"));
          }},
         {mapTooltip}},
        {"tooltip equation after text",
         {[](TMathAtom& A) { A.SetTooltip(QStringLiteral("t")); },
          [](TMathAtom& A) {
              A.AddTooltipMath(Leaf());
          }},
         {mapTooltipMath}},
        {"no tooltip equation",
         {[](TMathAtom& A) { A.AddTooltipMath(Leaf()); },
          [](TMathAtom& A) {
              // A null tooltip equation removes the flag set by the first step.
              A.AddTooltipMath(nullptr);
          }},
         {}},
        {"status line and hyperlink",
         {[](TMathAtom& A) { A.SetStatusLine(QStringLiteral("s")); },
          [](TMathAtom& A) {
              // Status line and hyperlink flags are kept side by side.
              A.SetHyperlink(QStringLiteral("h"));
          }},
         {mapHyperlink, mapStatusLine}},
    };
    for (const auto& c : cases) {
        TMathAtomPtr atom = Leaf();
        // Captureless lambdas convert to TSetter, so the steps are plain function pointers.
        for (const TSetter step : c.steps)
            step(*atom);
        TMathAtomProperties expected;
        for (const TMathAtomProperty property : c.expected)
            expected.Include(property);
        EXPECT_EQ(atom->Properties().Bits(), expected.Bits()) << c.name;
    }
}

TEST_F(EqFoundationsMathAtom, LinkPropertiesAreFoundUpTheOwners)
{
    TMathAtomPtr group = Leaf();
    group->SetTooltip(QStringLiteral("group tip"));
    group->SetHyperlink(QStringLiteral("https://example.org"));
    group->AddSubscript(Leaf());
    TMathAtom* inner = group->Subscript();
    QString tooltip;
    // tooltipMath starts non-null so the check proves IsTooltip writes nullptr when only tooltip
    // text was set.
    TMathAtom* tooltipMath = inner;
    EXPECT_TRUE(inner->IsTooltip(tooltip, tooltipMath));
    EXPECT_EQ(tooltip, QStringLiteral("group tip"));
    EXPECT_EQ(tooltipMath, nullptr);
    QString link;
    // The link set on the group is found from its subscript too, while no status line is set
    // anywhere up the chain.
    EXPECT_TRUE(inner->IsHyperlink(link));
    EXPECT_EQ(link, QStringLiteral("https://example.org"));
    QString status;
    EXPECT_FALSE(inner->IsStatusLine(status));

    // Inside a link only hyperlink colours count, from the link and its owners.
    group->SetParentColor(false);
    group->SetColor(0x0000FF);
    // The group's own colour 0x0000FF is ignored inside its link, giving clMathDefault until a
    // hyperlink colour is set.
    EXPECT_EQ(inner->GetActualColor(), clMathDefault);
    group->SetParentHyperlinkColor(false);
    group->SetHyperlinkColor(0x00AA00);
    EXPECT_EQ(inner->GetActualColor(), 0x00AA00);
    // SetColorEx on an atom with a hyperlink stores into HyperlinkColor and leaves Color as it
    // was.
    group->SetColorEx(0x123456);
    EXPECT_EQ(group->HyperlinkColor(), 0x123456);
    EXPECT_EQ(group->Color(), 0x0000FF);
}

TEST_F(EqFoundationsMathAtom, ReplaceHandsTheOldScriptBackAndAddFreesIt)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    TMathAtomPtr atom = Leaf();
    auto first = std::make_unique<TTestLeafAtom>();
    first->Destroyed = &firstDestroyed;
    atom->AddSuperscript(std::move(first));

    // ReplaceSuperscript hands back the old script alive and detached with no owner, and the new
    // script is owned by atom.
    TMathAtomPtr old = atom->ReplaceSuperscript(Leaf());
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(old->Owner(), nullptr);
    EXPECT_EQ(atom->Superscript()->Owner(), atom.get());

    auto second = std::make_unique<TTestLeafAtom>();
    second->Destroyed = &secondDestroyed;
    atom->AddSuperscript(std::move(second));
    // Adding a superscript over an existing one destroys the old one, as the flag set by its
    // destructor shows.
    atom->AddSuperscript(Leaf());
    EXPECT_TRUE(secondDestroyed);
}

TEST_F(EqFoundationsMathAtom, TreeQueriesAndVisitorsWalkTheScripts)
{
    TMathAtomPtr root = Leaf();
    // GetOwners lists the chain from the root down to the atom itself, so a lone root lists only
    // itself.
    EXPECT_EQ(root->GetOwners(), std::vector<TMathAtom*>{root.get()});
    root->AddSuperscript(Leaf());
    root->AddSubscript(Leaf());
    root->AddPreSuperscript(Leaf());
    root->AddPreSubscript(Leaf());
    TMathAtom* sup = root->Superscript();
    sup->AddSubscript(Leaf());
    TMathAtom* deep = sup->Subscript();
    EXPECT_EQ(deep->GetOwners(), (std::vector<TMathAtom*>{root.get(), sup, deep}));
    EXPECT_TRUE(root->IsOwner(deep));
    EXPECT_FALSE(deep->IsOwner(root.get()));
    // Only root's four scripts count, not the subscript nested in its superscript.
    EXPECT_EQ(root->CountScripts(), 4);

    std::vector<TMathAtom*> forward;
    root->ForEachAtom([&](TMathAtom& A) {
        forward.push_back(&A);
        return false;
    });
    // ForEachAtom visits an atom before its scripts, in the order pre-subscript, pre-superscript,
    // subscript, superscript, descending into each script's own scripts right after it.
    EXPECT_EQ(forward, (std::vector<TMathAtom*>{root.get(), root->PreSubscript(), root->PreSuperscript(),
                                                root->Subscript(), sup, deep}));
    std::vector<TMathAtom*> backward;
    root->ForEachAtomBackward([&](TMathAtom& A) {
        backward.push_back(&A);
        return false;
    });
    // ForEachAtomBackward visits exactly the reverse order.
    EXPECT_EQ(backward, (std::vector<TMathAtom*>{deep, sup, root->Subscript(), root->PreSuperscript(),
                                                 root->PreSubscript(), root.get()}));
    std::vector<TMathAtom*> all;
    root->GetAllAtoms(all);
    // GetAllAtoms leaves out the atom itself and uses another order: subscript, superscript with
    // its nested atoms, then the pre-scripts.
    EXPECT_EQ(all, (std::vector<TMathAtom*>{root->Subscript(), sup, deep, root->PreSubscript(),
                                            root->PreSuperscript()}));
    // ForEachAtom returns true when the callback returns true for some atom.
    EXPECT_TRUE(root->ForEachAtom([&](TMathAtom& A) { return &A == sup; }));
}

TEST_F(EqFoundationsMathAtom, CopiesAreDeepAndOwned)
{
    TMathAtomPtr source = Leaf();
    source->AddSuperscript(Leaf());
    source->SetHyperlink(QStringLiteral("h"));
    source->AddTooltipMathEx(Leaf());
    source->SetAtomSize(msCustom, {1.5, sdPoint});
    TMathAtomPtr owner = Leaf();
    // CloneAtom copies source under owner, with a new superscript owned by the copy, a new tooltip
    // equation, and a stored form equal to the source's.
    TMathAtomPtr copy = owner->CloneAtom(source.get());
    EXPECT_EQ(copy->Owner(), owner.get());
    ASSERT_NE(copy->Superscript(), nullptr);
    EXPECT_NE(copy->Superscript(), source->Superscript());
    EXPECT_EQ(copy->Superscript()->Owner(), copy.get());
    EXPECT_NE(copy->TooltipMath(), source->TooltipMath());
    EXPECT_EQ(TestAtomKindsFixture::Stored(*copy), TestAtomKindsFixture::Stored(*source));
}

TEST_F(EqFoundationsMathAtom, NormalizingAnEmptyGroupGivesAPlaceholderWithItsScripts)
{
    TMathAtomPtr atom = Leaf();
    auto group = std::make_unique<TTestListAtom>();
    group->AddSuperscript(Leaf());
    TMathAtom* groupScript = group->Superscript();
    atom->AddSubscript(std::move(group));
    auto full = std::make_unique<TTestListAtom>();
    full->AddItem(Leaf());
    atom->AddSuperscript(std::move(full));

    // Normalize(false) turns the empty group in the subscript into a placeholder that takes over
    // and reowns the group's superscript, while the group holding an item stays a list.
    atom->Normalize(false);
    ASSERT_TRUE(atom->Subscript()->IsPlaceholder());
    EXPECT_EQ(atom->Subscript()->Owner(), atom.get());
    EXPECT_EQ(atom->Subscript()->Superscript(), groupScript);
    EXPECT_EQ(groupScript->Owner(), atom->Subscript());
    EXPECT_TRUE(atom->Superscript()->IsAtomList());

    // A missing required child becomes a placeholder; a missing optional child stays null.
    TMathAtomPtr required = atom->NormalizeRequiredChild(nullptr, false);
    ASSERT_NE(required, nullptr);
    EXPECT_TRUE(required->IsPlaceholder());
    EXPECT_EQ(atom->NormalizeChild(nullptr, false), nullptr);
}

TEST_F(EqFoundationsMathAtom, CommonPropertiesTakeOverTheInheritedValue)
{
    TMathAtomPtr root = Leaf();
    root->SetParentColor(false);
    root->SetColor(0x0000FF);
    root->SetFontname(QStringLiteral("Latin Modern Math"));
    root->AddSubscript(Leaf());
    TMathAtom* sub = root->Subscript();

    // With third argument 1 and no data the subscript takes over the value it inherits: index 2
    // then holds the root's colour 0x0000FF as four little-endian bytes, and the parent flag is
    // off.
    sub->SetCommonProperty(2, false, 1, {});
    bool parent = true;
    EXPECT_EQ(sub->GetCommonProperty(2, parent), QByteArray("\xFF\x00\x00\x00", 4));
    EXPECT_FALSE(parent);
    // Indexes 0 and 5 take over the inherited style msScriptStyleCramped and the root's font name
    // in the same way.
    sub->SetCommonProperty(0, false, 1, {});
    EXPECT_EQ(sub->Style(), msScriptStyleCramped);
    sub->SetCommonProperty(5, false, 1, {});
    EXPECT_EQ(sub->Fontname(), QStringLiteral("Latin Modern Math"));

    // Third argument 3 stores the given bytes, so index 7 sets the hyperlink flag; second argument
    // true removes it again.
    sub->SetCommonProperty(7, false, 3, StringToBytes(QStringLiteral("link")));
    EXPECT_TRUE(sub->Properties().Contains(mapHyperlink));
    EXPECT_EQ(sub->GetCommonProperty(7, parent), StringToBytes(QStringLiteral("link")));
    EXPECT_FALSE(parent);
    sub->SetCommonProperty(7, true, 1, {});
    EXPECT_FALSE(sub->Properties().Contains(mapHyperlink));

    // Copying the root's bytes for index 6 makes the size the subscript's own without changing its
    // value msNormal; that stored form is 17 bytes.
    sub->SetCommonProperty(6, false, 3, root->GetCommonProperty(6, parent));
    EXPECT_FALSE(sub->DefaultSize());
    EXPECT_EQ(sub->GetAtomSize(), msNormal);
    EXPECT_EQ(sub->GetCommonProperty(6, parent).size(), 17);
    // Third argument 2 with three bytes of data raises EMathDebugException, and index 10 reads
    // back empty.
    EXPECT_THROW(sub->SetCommonProperty(2, false, 2, QByteArray(3, '\0')), EMathDebugException);
    EXPECT_TRUE(sub->GetCommonProperty(10, parent).isEmpty());
}

TEST_F(EqFoundationsMathAtom, AtomPropertiesNeedTheirScripts)
{
    TMathAtomPtr atom = Leaf();
    // Atom property 0 needs a pre-subscript, 1 and 2 need a superscript, and 3 is refused in both
    // states.
    EXPECT_FALSE(atom->CanSetAtomProperty(0));
    atom->AddPreSubscript(Leaf());
    EXPECT_TRUE(atom->CanSetAtomProperty(0));
    EXPECT_FALSE(atom->CanSetAtomProperty(1));
    EXPECT_FALSE(atom->CanSetAtomProperty(2));
    atom->AddSuperscript(Leaf());
    EXPECT_TRUE(atom->CanSetAtomProperty(1));
    EXPECT_TRUE(atom->CanSetAtomProperty(2));
    EXPECT_FALSE(atom->CanSetAtomProperty(3));

    // Property 2 takes one byte holding the limits position; property 1 reads back as the single
    // byte 1 here.
    atom->SetAtomProperty(2, QByteArray(1, char(mlpOver)));
    EXPECT_EQ(atom->Limits(), mlpOver);
    QByteArray bytes;
    atom->GetAtomProperty(1, bytes);
    EXPECT_EQ(bytes, QByteArray(1, '\x01'));
}

} // namespace

namespace {

// Records the variant the atom is given.
class TVariantAtom : public TTestLeafAtom
{
public:
    using TTestLeafAtom::TTestLeafAtom;
    // Italic is this atom's default variant, which is why italic runs map to mvDefault below.
    TMathVariant GetDefVariant() const override { return mvItalic; }
    void SetVariant(TMathVariant AVariant) override { Variant = AVariant; }
    // Starts at mvMonospace, which no case expects, so a case where SetVariant is never called
    // fails.
    TMathVariant Variant = mvMonospace;
};

TEST_F(EqFoundationsMathAtom, OmmlRunPropertiesMapToVariantsAndStyleSteps)
{
    const struct
    {
        TOMMLSciptType script;
        TOMMLStyleType style;
        TMathVariant expected;
    } cases[] = {
        {ostDefault, oltBold, mvDefaultBold},         {ostRoman, oltBold, mvBold},
        {ostDefault, oltItalic, mvDefault},           {ostDefault, oltDefault, mvDefault},
        {ostScript, oltBoldItalic, mvBoldScript},     {ostFraktur, oltNormal, mvFraktur},
        {ostSansSerif, oltItalic, mvSansSerifItalic}, {ostDoubleStruck, oltBold, mvDoubleStruck},
    };
    // Bold and italic combine with the script type into one variant: bold roman becomes mvBold,
    // bold italic script mvBoldScript, and bold double-struck stays mvDoubleStruck.
    for (const auto& c : cases) {
        TVariantAtom atom;
        atom.SetOMMLScriptStyle(c.script, c.style);
        EXPECT_EQ(atom.Variant, c.expected) << int(c.script) << ' ' << int(c.style);
    }

    TMathAtomPtr root = Leaf();
    root->AddSuperscript(Leaf());
    TMathAtom* sup = root->Superscript();
    // A step of -1 gives the superscript its own style, one level from the inherited msScriptStyle
    // as ChangeScriptLevel computes it, and clears the parent flag.
    sup->SetOMMLStyleDifference(-1, true);
    EXPECT_FALSE(sup->ParentStyle());
    EXPECT_EQ(sup->GetActualStyle(), ChangeScriptLevel(msScriptStyle, true, -1));
    // A step of 0 sets the parent flag again, so the inherited msScriptStyle applies once more.
    sup->SetOMMLStyleDifference(0, true);
    EXPECT_TRUE(sup->ParentStyle());
    EXPECT_EQ(sup->GetActualStyle(), msScriptStyle);
}

} // namespace
