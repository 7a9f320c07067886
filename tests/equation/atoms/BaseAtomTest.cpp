/*
 * Tests an atom that wraps one optional base atom and adds its own scripts. The tests cover layout
 * with and without a base, the atom's edit stops wrapping the base's stops, limits taken from a
 * big-operator base, and replacing the base and who owns it. They also cover stream and Assign
 * copies. BaseOf builds the atom around a given base.
 */
#include "equation/atoms/BaseAtom.h"
#include "tests/equation/atoms/AtomLayoutTest.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TMathBaseAtom> BaseOf(TMathAtomPtr ABase)
{
    auto atom = std::make_unique<TMathBaseAtom>();
    atom->AddBase(std::move(ABase));
    return atom;
}

class EqAtomsBaseLayout : public TAtomLayoutTest
{
protected:
    void SetUp() override { SetUpLayout(36, 96); }
};

} // namespace

TEST_F(EqAtomsBaseLayout, WithoutABaseOnlyTheScriptsShowAndNormalisingAddsAPlaceholder)
{
    // Without a base the layout is empty, both sides count as ordinary, and the text is empty.
    // Normalize then inserts a placeholder base owned by the atom.
    TMathBaseAtom empty;
    EXPECT_TRUE(LayOut(empty).IsEqual(TLayoutData()));
    EXPECT_EQ(empty.GetSideClass(1), macOrd);
    EXPECT_EQ(empty.GetSideClass(2), macOrd);
    EXPECT_FALSE(empty.IsOperator());
    EXPECT_EQ(empty.GetVariant(), mvDefault);
    EXPECT_EQ(empty.ToText(), QString());

    empty.Normalize(false);
    ASSERT_NE(empty.Base(), nullptr);
    EXPECT_TRUE(empty.Base()->IsPlaceholder());
    EXPECT_EQ(empty.Base()->Owner(), &empty);
}

// The base with its own scripts is the body; the base moves with the atom.
TEST_F(EqAtomsBaseLayout, TheBasesFullBoxIsTheBodyAndMovesWithTheAtom)
{
    auto letter = std::make_unique<TMathAlphaAtom>(nullptr, U'x');
    letter->AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    TMathAlphaAtom alone(nullptr, U'x');
    alone.AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2"), mvDefault));
    const TLayoutData expected = LayOut(alone);

    auto atom = BaseOf(std::move(letter));
    // The atom's layout equals that of x² laid out alone, and MoveBy shifts the base's offsets by
    // the same amount.
    EXPECT_TRUE(LayOut(*atom).IsEqual(expected));
    atom->ViewInfo()->MoveBy(5, 4);
    EXPECT_EQ(atom->Base()->ViewInfo()->OffsetX(), 5);
    EXPECT_EQ(atom->Base()->ViewInfo()->OffsetY(), 4);

    TMathAtom* hit = nullptr;
    const TRect rect = atom->Base()->ViewInfo()->GetRect();
    // A hit at the centre of the base's rectangle reports the base, not the wrapping atom.
    ASSERT_TRUE(atom->ViewInfo()->HitTest((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2, hit));
    EXPECT_EQ(hit, atom->Base());
}

// Stop 0 before the base, the base's stops one higher, then the stop after the base.
TEST_F(EqAtomsBaseLayout, TheBasesStopsAreNumberedInsideTheAtomsOwn)
{
    auto atom = BaseOf(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    LayOut(*atom);
    atom->InitEditInfo(layout);
    TCustomMathEditInfo& edit = *atom->EditInfo();
    const TCustomMathEditInfo& base = *atom->Base()->EditInfo();
    // Stop 0 lies before the base, and the base's stops follow one higher, plus one more stop
    // unless the base already includes its after-item stop. For example, a base with Stops() 2 and
    // no after-item stop gives BaseStops 4: values 1 to 3 fall in the base and 4 follows it.
    EXPECT_EQ(edit.BaseStops(), base.Stops() + 1 + (base.AfterItemStopInclude() ? 0 : 1));
    for (int value = 0; value <= edit.BaseStops(); ++value) {
        SCOPED_TRACE(value);
        TStopProperties stop;
        edit.GetStopByValue(value, stop);
        EXPECT_EQ(stop.Atom == atom->Base(), value > 0 && value < edit.BaseStops());
        // Each value must survive the trip to a stop and back.
        EXPECT_EQ(edit.GetStopValue(stop), value);
    }
}

TEST_F(EqAtomsBaseLayout, AroundABigOperatorItsLimitsAreTheOperatorsUnlessSetOnTheAtom)
{
    auto atom = BaseOf(std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211'));
    atom->SetParentStyle(false);
    atom->SetStyle(msDisplayStyle);
    // Limits and operator status follow the base until SetLimits is called on the atom itself.
    EXPECT_EQ(atom->GetActualLimits(), atom->Base()->GetActualLimits());
    EXPECT_EQ(atom->IsOperator(), atom->Base()->IsOperator());
    atom->SetLimits(mlpAfter);
    EXPECT_EQ(atom->GetActualLimits(), mlpAfter);
}

TEST(EqAtomsBase, ReplacingHandsTheOldBaseBackAndChangesReachTheBase)
{
    auto atom = BaseOf(std::make_unique<TMathAlphaAtom>(nullptr, U'a'));
    // ReplaceBase hands back the old base with its owner cleared.
    TMathAtomPtr old = atom->ReplaceBase(std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Owner(), nullptr);
    EXPECT_EQ(atom->ToText(), QStringLiteral("b"));

    TMathAlphaAtom stranger(nullptr, U'c');
    // Replacing an atom that is not the base changes nothing; replacing the base puts the old one
    // back.
    atom->ReplaceAtom(&stranger, std::make_unique<TMathAlphaAtom>(nullptr, U'd'));
    EXPECT_EQ(atom->ToText(), QStringLiteral("b"));
    atom->ReplaceAtom(atom->Base(), std::move(old));
    EXPECT_EQ(atom->ToText(), QStringLiteral("a"));

    // A variant set on the atom reaches the base, and GetAllAtoms lists only the base here.
    atom->SetVariant(mvBold);
    EXPECT_EQ(atom->GetVariant(), mvBold);
    EXPECT_EQ(atom->Base()->GetVariant(), mvBold);
    std::vector<TMathAtom*> all;
    atom->GetAllAtoms(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), atom->Base());
}

TEST(EqAtomsBase, StreamAndCopyKeepTheBaseOrItsAbsence)
{
    // Each record keeps both whether a base exists and the text, and its length matches
    // SizeOfAtom.
    for (const bool withBase : {true, false}) {
        SCOPED_TRACE(withBase);
        auto atom = withBase ? BaseOf(std::make_unique<TMathAlphaAtom>(nullptr, U'q'))
                             : std::make_unique<TMathBaseAtom>();
        atom->AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("3"), mvDefault));
        const QByteArray record = SpaceTestRecord(atom.get());
        EXPECT_EQ(SizeOfAtom(atom.get()), record.size());
        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* copy = dynamic_cast<TMathBaseAtom*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Base() != nullptr, withBase);
        EXPECT_EQ(copy->ToText(), atom->ToText());

        TMathBaseAtom assigned;
        assigned.AddBase(std::make_unique<TMathAlphaAtom>(nullptr, U'z'));
        // Assign drops the existing z base and copies the source's base as a new atom owned by the
        // target, or leaves the target without a base when the source has none.
        assigned.Assign(*atom);
        EXPECT_EQ(assigned.Base() != nullptr, withBase);
        if (withBase) {
            EXPECT_NE(assigned.Base(), atom->Base());
            EXPECT_EQ(assigned.Base()->Owner(), &assigned);
        }
    }
}
