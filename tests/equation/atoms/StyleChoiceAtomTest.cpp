/*
 * Checks how TMathChoiceAtom (\mathchoice) picks, lays out, writes, walks, copies and streams its
 * four style alternatives. Most tests start from ChoiceOfLetters, which fills the display, text,
 * script and second-level script slots with the letters A to D and can leave one slot empty.
 * TChoiceTestAtom serves as an alternative whose side class can be chosen and whose MathML writer
 * can throw. Layout tests run in the fixture, which prepares a layout before each test; the other
 * tests need none. The shown alternative is read back through ShownLetter, so a wrong slot shows
 * up as a wrong letter.
 */
#include "equation/atoms/StyleChoiceAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "core/delphi/Exceptions.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/TextAtom.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An alternative whose class is chosen and whose MathML writer may fail.
class TChoiceTestAtom : public TMathAtom
{
public:
    explicit TChoiceTestAtom(TMathAtomClass AClass, bool AThrows = false) : FClass(AClass), FThrows(AThrows)
    {}
    // Passes on both the class and the throw flag, so a copy of this alternative keeps acting like
    // the original.
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        auto atom = std::make_unique<TChoiceTestAtom>(FClass, FThrows);
        atom->SetOwner(AOwner);
        return atom;
    }
    QString GetAtomTag() const override { return QStringLiteral("tst"); }
    // Every side reports FClass, so a choice showing this atom takes on that class, e.g. macRel in
    // the empty-slot test.
    TMathAtomClass GetSideClass(int) const override { return FClass; }
    bool IsOperator() const override { return true; }
    QString BodyToMathML(bool, bool, bool) override
    {
        // Throwing here lets the hyperlink test check that the choice's link is taken back even
        // when writing fails.
        if (FThrows)
            throw std::runtime_error("writer failed");
        return QStringLiteral("<mo>x</mo>");
    }

private:
    TMathAtomClass FClass;
    bool FThrows;
};

// \mathchoice{A}{B}{C}{D}, with AEmptySlot (0-3) left empty when given.
std::unique_ptr<TMathChoiceAtom> ChoiceOfLetters(int AEmptySlot = -1)
{
    auto choice = std::make_unique<TMathChoiceAtom>();
    // Slot i gets the letter 'A' + i, e.g. slot 2 gets 'C'; the slot equal to AEmptySlot gets
    // nullptr, so that Add call receives no atom.
    const auto letter = [&](int ASlot) {
        return ASlot == AEmptySlot ? nullptr
                                   : std::make_unique<TMathAlphaAtom>(nullptr, char32_t(U'A' + ASlot));
    };
    choice->AddDisplay(letter(0));
    choice->AddText(letter(1));
    choice->AddScript(letter(2));
    choice->AddScriptScript(letter(3));
    return choice;
}

char32_t ShownLetter(const TMathChoiceAtom& AChoice)
{
    // Yields 0 when the shown slot is empty or holds something other than a letter, since
    // dynamic_cast of a null or foreign pointer gives null.
    const auto* letter = dynamic_cast<const TMathAlphaAtom*>(AChoice.ActiveAtom());
    return letter ? letter->Value() : 0;
}

class EqAtomsStyleChoiceLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 96); }
};

} // namespace

// The shown alternative follows the style: display, text, first-level and second-level script.
TEST_F(EqAtomsStyleChoiceLayout, ShowsTheAlternativeOfItsStyle)
{
    // Each level builds a different context: level 0 leaves the choice on its own, level 1 sets a
    // cramped text style, level 2 makes it a subscript, level 3 a superscript of a superscript.
    for (int level = 0; level < TMathChoiceAtom::AlternativeCount; ++level) {
        SCOPED_TRACE(level);
        TMathAlphaAtom host(nullptr, U'x');
        auto owned = ChoiceOfLetters();
        // The raw pointer stays valid after owned is moved into the host at levels 2 and 3.
        TMathChoiceAtom* choice = owned.get();
        if (level == 1) {
            // Turning off the parent's style first lets the set style count; a cramped text style
            // still picks the text slot.
            choice->SetParentStyle(false);
            choice->SetStyle(msTextStyleCramped);
        } else if (level == 2) {
            host.AddSubscript(std::move(owned));
        } else if (level == 3) {
            host.AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'y'));
            host.Superscript()->AddSuperscript(std::move(owned));
        }
        ASSERT_EQ(ShownLetter(*choice), char32_t(U'A' + level));

        const TLayoutData box = LayOut(*choice);
        const TCustomMathViewInfo* shown = choice->ActiveAtom()->ViewInfo();
        ASSERT_NE(shown, nullptr);
        EXPECT_GT(box.Width, 0);
        EXPECT_TRUE(box.IsEqual(shown->LayoutData()));
        // Only the shown alternative gets view info; the hidden ones are never laid out.
        for (int i = 0; i < TMathChoiceAtom::AlternativeCount; ++i) {
            if (choice->Alternative(i) != choice->ActiveAtom()) {
                EXPECT_EQ(choice->Alternative(i)->ViewInfo(), nullptr);
            }
        }
        // Moving the choice's view by (7, 3) moves the shown alternative's view by the same
        // amount, so it sits at the choice's origin.
        choice->ViewInfo()->MoveBy(7, 3);
        EXPECT_EQ(shown->OffsetX(), 7);
        EXPECT_EQ(shown->OffsetY(), 3);
    }
}

TEST_F(EqAtomsStyleChoiceLayout, EmptyShownSlotIsAnEmptyOrdinaryUntilNormalised)
{
    auto choice = ChoiceOfLetters(0);
    // Overwrites the text slot with a relational atom so the class change is visible once that
    // slot is shown.
    choice->AddText(std::make_unique<TChoiceTestAtom>(macRel));
    const TLayoutData box = LayOut(*choice);
    // With the display slot empty, the choice lays out as an empty box, reports an ordinary class
    // and writes an empty mrow.
    EXPECT_TRUE(box.IsEqual(TLayoutData()));
    EXPECT_EQ(choice->GetSideClass(0), macOrd);
    EXPECT_FALSE(choice->IsOperator());
    EXPECT_EQ(choice->ToMathML(false, false), QStringLiteral("<mrow></mrow>"));

    choice->SetParentStyle(false);
    choice->SetStyle(msTextStyle);
    EXPECT_EQ(choice->GetSideClass(0), macRel);
    EXPECT_TRUE(choice->IsOperator());

    // A choice with only the script slot filled still counts as having a base.
    auto holes = std::make_unique<TMathChoiceAtom>();
    holes->AddScript(std::make_unique<TMathAlphaAtom>(nullptr, U'c'));
    EXPECT_TRUE(holes->HasBase());
    // Normalising fills each empty slot with a placeholder owned by the choice; slot 2, the script
    // slot, keeps its letter.
    holes->Normalize(false);
    for (int i = 0; i < TMathChoiceAtom::AlternativeCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(holes->Alternative(i), nullptr);
        EXPECT_EQ(holes->Alternative(i)->IsPlaceholder(), i != 2);
        EXPECT_EQ(holes->Alternative(i)->Owner(), holes.get());
    }
}

TEST(EqAtomsStyleChoice, WritersShowTheActiveTextShowsAll)
{
    auto choice = ChoiceOfLetters();
    QStringList defines;
    QStringList packages;
    // LaTeX writes all four slots, an empty one as {}; ToText joins all four, while MathML and
    // OMML write only the display letter.
    EXPECT_EQ(choice->ToLatex(false, lcmNative, defines, packages),
              QStringLiteral("\\mathchoice{A}{B}{C}{D}"));
    EXPECT_EQ(ChoiceOfLetters(1)->ToLatex(false, lcmClassic, defines, packages),
              QStringLiteral("\\mathchoice{A}{}{C}{D}"));
    EXPECT_EQ(choice->ToText(), QStringLiteral("ABCD"));
    EXPECT_EQ(choice->ToMathML(false, false), QStringLiteral("<mi>A</mi>"));
    const QString omml = choice->ToOMML(nullptr, false, false, QString(), 20);
    EXPECT_TRUE(omml.contains(QStringLiteral(">A</m:t>")));
    EXPECT_FALSE(omml.contains(QStringLiteral(">B</m:t>")));
}

// The choice's link goes onto the shown alternative's element and is taken back afterwards,
// also when writing fails.
TEST(EqAtomsStyleChoice, LendsItsHyperlinkToTheShownAlternative)
{
    auto choice = ChoiceOfLetters();
    choice->SetHyperlink(QStringLiteral("u"));
    // When the shown alternative has no link of its own, the choice's href goes straight onto its
    // element and is removed from it afterwards.
    EXPECT_EQ(choice->ToMathML(false, false), QStringLiteral("<mi href=\"u\">A</mi>"));
    EXPECT_FALSE(choice->DisplayAtom()->Properties().Contains(mapHyperlink));
    EXPECT_EQ(choice->DisplayAtom()->Hyperlink(), QString());

    choice->DisplayAtom()->SetHyperlink(QStringLiteral("v"));
    // If the alternative has its own link, an mrow carrying the choice's link wraps it and the
    // alternative keeps "v".
    EXPECT_EQ(choice->ToMathML(false, false),
              QStringLiteral("<mrow href=\"u\"><mi href=\"v\">A</mi></mrow>"));
    EXPECT_EQ(choice->DisplayAtom()->Hyperlink(), QStringLiteral("v"));

    auto empty = ChoiceOfLetters(0);
    empty->SetHyperlink(QStringLiteral("u"));
    // An empty shown slot still writes the link, on an empty mrow.
    EXPECT_EQ(empty->ToMathML(false, false), QStringLiteral("<mrow href=\"u\"></mrow>"));

    auto failing = std::make_unique<TMathChoiceAtom>();
    failing->AddDisplay(std::make_unique<TChoiceTestAtom>(macOrd, true));
    failing->SetHyperlink(QStringLiteral("u"));
    EXPECT_THROW(failing->ToMathML(false, false), std::runtime_error);
    // After the throw the display atom holds no hyperlink property.
    EXPECT_FALSE(failing->DisplayAtom()->Properties().Contains(mapHyperlink));
}

TEST(EqAtomsStyleChoice, ChangesReachAllAlternatives)
{
    auto choice = ChoiceOfLetters();
    // Variant and size set on the choice pass to every alternative.
    choice->SetVariant(mvBold);
    choice->SetAtomSize(msLarge3, TMathSizeEx{1.0, sdEm});
    for (int i = 0; i < TMathChoiceAtom::AlternativeCount; ++i) {
        SCOPED_TRACE(i);
        const auto* letter = static_cast<const TMathAlphaAtom*>(choice->Alternative(i));
        EXPECT_EQ(letter->Variant(), mvBold);
        EXPECT_EQ(letter->GetAtomSize(), msLarge3);
    }
    EXPECT_EQ(choice->GetVariant(), mvBold);
}

TEST(EqAtomsStyleChoice, TreeWalksAndReplacementCoverTheSlots)
{
    auto choice = ChoiceOfLetters();
    choice->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U's'));
    QString visited;
    const auto visit = [&](TMathAtom& AAtom) {
        // The choice itself is marked "*", every other atom adds its body text; returning false
        // lets the walk reach every atom.
        visited += &AAtom == choice.get() ? QStringLiteral("*") : AAtom.BodyToText();
        return false;
    };
    choice->ForEachAtom(visit);
    // Forward order is the choice, its superscript, then the slots in order; the backward walk
    // gives the exact reverse.
    EXPECT_EQ(visited, QStringLiteral("*sABCD"));
    visited.clear();
    choice->ForEachAtomBackward(visit);
    EXPECT_EQ(visited, QStringLiteral("ABCDs*"));
    std::vector<TMathAtom*> all;
    // GetAllAtoms collects the four slots and then the superscript, but not the choice itself.
    choice->GetAllAtoms(all);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), choice->DisplayAtom());
    EXPECT_EQ(all.back(), choice->Superscript());

    TMathChildPos pos;
    EXPECT_TRUE(choice->GetDescendantPos(*choice->ScriptAtom(), pos));
    EXPECT_EQ(pos.Index, 2);
    EXPECT_TRUE(choice->GetChildPos(*choice->ScriptScriptAtom(), pos));
    EXPECT_EQ(pos.Index, 3);
    // The superscript is not one of the choice's child slots, so no child position is found for
    // it.
    EXPECT_FALSE(choice->GetChildPos(*choice->Superscript(), pos));

    // The base is a new list of copies that the caller frees.
    bool owned = true;
    const std::unique_ptr<TMathAtom> base(choice->GetBaseAtom(owned));
    EXPECT_FALSE(owned);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->IsAtomList());
    // The list's text may hold U+2007 figure spaces between the copies; they are removed before
    // comparing.
    EXPECT_EQ(base->ToText().remove(QChar(0x2007)), QStringLiteral("ABCD"));
    // A choice with no slots has no base to copy.
    EXPECT_EQ(TMathChoiceAtom().GetBaseAtom(owned), nullptr);

    TMathAtom* text = choice->TextAtom();
    // The replaced atom comes back detached, and its successor is owned by the choice.
    TMathAtomPtr old = choice->ReplaceAtom(text, std::make_unique<TMathAlphaAtom>(nullptr, U't'));
    EXPECT_EQ(old.get(), text);
    EXPECT_EQ(old->Owner(), nullptr);
    EXPECT_EQ(choice->TextAtom()->Owner(), choice.get());
    // Replacing with nullptr leaves the script slot empty and hands back the old atom without an
    // owner.
    TMathAtomPtr detached = choice->ReplaceScriptAtom(nullptr);
    EXPECT_EQ(choice->ScriptAtom(), nullptr);
    EXPECT_EQ(detached->Owner(), nullptr);
}

TEST(EqAtomsStyleChoice, StreamAndCopyKeepAbsentSlotsAbsent)
{
    auto choice = ChoiceOfLetters(1);
    const QByteArray record = SpaceTestRecord(choice.get());
    // The record's byte count matches what SizeOfAtom predicts.
    EXPECT_EQ(SizeOfAtom(choice.get()), record.size());
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    auto* copy = dynamic_cast<TMathChoiceAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    // The empty text slot stays empty after loading, so the text is "ACD" rather than four
    // letters.
    EXPECT_EQ(copy->TextAtom(), nullptr);
    EXPECT_EQ(copy->ToText(), QStringLiteral("ACD"));
    EXPECT_EQ(copy->DisplayAtom()->Owner(), copy);

    TMathChoiceAtom assigned;
    assigned.AddText(std::make_unique<TMathAlphaAtom>(nullptr, U'z'));
    // Assign clears the earlier 'z' from the text slot and makes its own copies, owned by the
    // assigned choice.
    assigned.Assign(*choice);
    EXPECT_EQ(assigned.TextAtom(), nullptr);
    EXPECT_EQ(assigned.ToText(), QStringLiteral("ACD"));
    EXPECT_NE(assigned.DisplayAtom(), choice->DisplayAtom());
    EXPECT_EQ(assigned.DisplayAtom()->Owner(), &assigned);
}

// Text and rules nested in a choice come back whole; a record cut anywhere fails to read.
TEST(EqAtomsStyleChoice, NestedRecordsRoundTripAndCutRecordsFail)
{
    TMathChoiceAtom choice;
    choice.AddDisplay(std::make_unique<TMathTextAtom>(nullptr, QStringLiteral("ab")));
    auto strut = std::make_unique<TMathRuleAtom>();
    // An invisible rule of depth 2 pt in the text slot and a rule 3 em wide in the second-level
    // script slot give the record nested sizes and flags.
    strut->SetDepth(TTeXSize::GetSize(2, sdPoint));
    strut->SetVisible(false);
    choice.AddText(std::move(strut));
    auto bar = std::make_unique<TMathRuleAtom>();
    bar->SetWidth(TTeXSize::GetSize(3, sdEm));
    choice.AddScriptScript(std::move(bar));

    const QByteArray record = SpaceTestRecord(&choice);
    const TMathAtomPtr loaded = SpaceTestLoad(record);
    ASSERT_NE(loaded, nullptr);
    // Recording the loaded atom again gives the very same bytes.
    EXPECT_EQ(SpaceTestRecord(loaded.get()), record);
    // Every prefix from 1 byte up to one short of the whole record must throw one of the two read
    // errors.
    for (int size = 1; size < record.size(); ++size) {
        SCOPED_TRACE(size);
        bool failed = false;
        try {
            SpaceTestLoad(record.left(size));
        } catch (const EReadError&) {
            failed = true;
        } catch (const EMathReadException&) {
            failed = true;
        }
        EXPECT_TRUE(failed);
    }
}
