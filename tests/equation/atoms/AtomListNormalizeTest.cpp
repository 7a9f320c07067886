/*
 * Builds nested rows from test tokens, placeholders and lists, runs Normalize(false) on each and
 * compares DescribeListTree with the expected text. After every case, ExpectOwnedThroughout checks
 * that each item and each script points back to the atom holding it. The second test checks that
 * ExtractAllAtoms with its first flag set hands an inner list's colour and hyperlink to the item
 * it unwraps.
 */
#include "equation/atoms/AtomList.h"

#include "tests/equation/atoms/ListTestKinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using EqAtomsAtomListNormalize = ListTestKindsFixture;

TMathAtomPtr ListScripted(TMathAtomPtr AAtom, TMathAtomPtr ASuperscript)
{
    AAtom->AddSuperscript(std::move(ASuperscript));
    // The same pointer comes back, now carrying the superscript.
    return AAtom;
}

TMathAtomPtr SplittingListToken(const QString& AText)
{
    auto token = ListToken(AText);
    // This flag asks Normalize to break the token into one token per part.
    token->Splits = true;
    return token;
}

// Each maker is called once, in order, so every call gives a fresh set of atoms.
std::vector<TMathAtomPtr> MadeListAtoms(const std::vector<std::function<TMathAtomPtr()>>& AMakers)
{
    std::vector<TMathAtomPtr> atoms;
    for (const auto& make : AMakers)
        atoms.push_back(make());
    return atoms;
}

void ExpectOwnedThroughout(TMathAtom& ARoot)
{
    // The visitor always answers false, so the walk never stops early and reaches every atom.
    ARoot.ForEachAtom([](TMathAtom& AAtom) {
        if (const auto* list = dynamic_cast<const TMathAtomList*>(&AAtom)) {
            for (const TMathAtomPtr& item : list->List()) {
                EXPECT_EQ(item->Owner(), list);
            }
        }
        for (const TMathAtom* script : {AAtom.Superscript(), AAtom.Subscript()}) {
            if (script) {
                EXPECT_EQ(script->Owner(), &AAtom);
            }
        }
        return false;
    });
}

TMathAtomPtr ListPlaceholder()
{
    return std::make_unique<TListTestPlaceholder>();
}

TEST_F(EqAtomsAtomListNormalize, SimplifiesTheRow)
{
    using TMaker = std::function<TMathAtomPtr()>;
    // Cases hold recipes rather than atoms, so each run builds a fresh tree of move-only pointers
    // from the const table.
    const auto token = [](const char* AText) -> TMaker {
        return [=] {
            return ListToken(AText);
        };
    };
    const auto list = [](std::initializer_list<TMaker> AItems) -> TMaker {
        // The initializer_list is copied into a vector because its array would no longer exist
        // once the returned closure runs.
        return [items = std::vector<TMaker>(AItems)] {
            return ListOf(MadeListAtoms(items));
        };
    };
    const auto sup = [](TMaker ABase, TMaker AScript) -> TMaker {
        return [=] {
            return ListScripted(ABase(), AScript());
        };
    };
    const TMaker hole = ListPlaceholder;

    struct TCase
    {
        TMaker Row;
        const char* Expected;
    };
    const TCase cases[] = {
        // An empty list keeps its scripts on a placeholder; a bare placeholder beside others goes.
        {list({sup(list({}), token("2")), token("x"), hole}), "[?^(2) x]"},
        {list({token("a"), list({}), token("b")}), "[a b]"},
        {list({hole, hole}), "[?]"},
        {list({hole}), "[?]"},
        // One plain item in a list without scripts takes the list's place.
        {list({token("a"), list({token("b")})}), "[a b]"},
        {list({token("a"), sup(list({token("b")}), token("2"))}), "[a [b]^(2)]"},
        {list({token("a"), list({sup(token("b"), token("2"))})}), "[a [b^(2)]]"},
        {list({token("a"), list({hole})}), "[a [?]]"},
        {list({token("a"), list({token("b"), list({}), token("c")})}), "[a [b c]]"},
        // A token that asks to be split gives its parts, or a list when it has scripts.
        {list({token("a"),
               [] {
                   return SplittingListToken("12");
               }}),
         "[a 1 2]"},
        {list({sup([] { return SplittingListToken("12"); }, token("3"))}), "[[1 2]^(3)]"},
        // The list's own scripts are normalised too.
        {sup(list({token("a")}), list({})), "[a]^(?)"},
    };
    for (const TCase& c : cases) {
        TMathAtomPtr row = c.Row();
        // The input tree is described before Normalize so that a failure shows what was given.
        const QString before = DescribeListTree(*row);
        row->Normalize(false);
        EXPECT_EQ(DescribeListTree(*row), c.Expected) << before.toStdString();
        ExpectOwnedThroughout(*row);
    }
}

TEST_F(EqAtomsAtomListNormalize, UnwrappedItemTakesTheInnerListsStyle)
{
    auto inner = ListOf({});
    inner->SetParentColor(false);
    inner->SetColor(0x0000FF);
    inner->SetHyperlink(QStringLiteral("#a"));
    inner->AddAtom(ListToken("b"));
    auto row = ListOf({});
    row->AddAtom(std::move(inner));
    row->AddAtom(ListToken("c"));

    // The row holds the inner list and "c". With the first flag true, the one-item inner list
    // comes out as "b" itself, carrying the inner list's colour and link.
    std::vector<TMathAtomPtr> atoms = row->ExtractAllAtoms(true, false);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_EQ(DescribeListTree(*atoms[0]), "b");
    EXPECT_FALSE(atoms[0]->ParentColor());
    EXPECT_EQ(atoms[0]->Color(), 0x0000FF);
    EXPECT_EQ(atoms[0]->Hyperlink(), "#a");
}

} // namespace
