/*
 * Tests AtomsToList, which builds a new, unowned list atom from a sequence of atoms without taking
 * them. Each source becomes a copy in the result, a plain list is spread into its items, and spc
 * items separate the sources. Named makes leaves or placeholders told apart by their hyperlink.
 * Describe reads a result back as tag-plus-hyperlink words and checks that the list owns each
 * item.
 */
#include "equation/foundations/MathAtomsToList.h"

#include "tests/equation/foundations/TestAtomKinds.h"

#include <gtest/gtest.h>

namespace {

using EqFoundationsAtomsToList = TestAtomKindsFixture;

// The tags of a list's items, and the hyperlink of each that has one.
QString Describe(const TMathAtom& AList)
{
    QStringList parts;
    // The static cast relies on the result being a TTestListAtom; a leaf named "a" reads as
    // "orda", its tag followed by its hyperlink.
    for (const TMathAtomPtr& item : static_cast<const TTestListAtom&>(AList).Items) {
        EXPECT_EQ(item->Owner(), &AList);
        parts.append(item->GetAtomTag() + item->Hyperlink());
    }
    return parts.join(u' ');
}

TMathAtomPtr Named(const char* AName, bool APlaceholder = false)
{
    TMathAtomPtr atom = APlaceholder ? TMathAtomPtr(std::make_unique<TTestPlaceholderAtom>())
                                     : TMathAtomPtr(std::make_unique<TTestLeafAtom>());
    atom->SetHyperlink(QString::fromLatin1(AName));
    return atom;
}

TEST_F(EqFoundationsAtomsToList, CopiesAtomsWithFigureSpacesBetween)
{
    const TMathAtomPtr a = Named("a");
    const TMathAtomPtr b = Named("b");
    const TMathAtomPtr placeholder = Named("p", true);
    auto group = std::make_unique<TTestListAtom>();
    group->AddItem(Named("g1"));
    group->AddItem(Named("g2"));
    auto scripted = std::make_unique<TTestListAtom>();
    scripted->AddItem(Named("s1"));
    scripted->AddSubscript(Named("s2"));
    // A placeholder yields no item, though one at the end still leaves a trailing space. A list
    // that has a subscript stays one "lst" item instead of being spread. An empty input still
    // gives a list, just with no items.
    const struct
    {
        std::vector<TMathAtom*> atoms;
        const char* expected;
    } cases[] = {
        {{a.get(), placeholder.get(), b.get()}, "orda spc ordb"},
        {{a.get(), b.get(), placeholder.get()}, "orda spc ordb spc"},
        {{group.get(), a.get()}, "ordg1 ordg2 spc orda"},
        {{scripted.get()}, "lst"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const TMathAtomPtr list = AtomsToList(c.atoms);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Owner(), nullptr);
        EXPECT_EQ(Describe(*list), QString::fromLatin1(c.expected));
    }
    // The sources are copied, not taken.
    EXPECT_EQ(group->Items.size(), 2u);
    // Copying leaves the source leaf without an owner.
    EXPECT_EQ(a->Owner(), nullptr);
}

} // namespace
