/*
 * Checks how caret stops are normalised and classified on a list of three leaf atoms. The fixture
 * fills the global CaretQueries hooks with lambdas that read the fixture's list and its InnerStops
 * set. Through them, TStopProperties can ask how many items a list has, which item sits at an
 * index, and how many stops lie inside an atom's base. TearDown resets the hooks, because they
 * capture this and would dangle in later tests.
 */
#include "equation/foundations/CaretRecords.h"

#include "tests/equation/foundations/TestAtomKinds.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A list of three leaves; the atoms in InnerStops report two stops inside their base.
class EqFoundationsCaretRecords : public TestAtomKindsFixture
{
protected:
    void SetUp() override
    {
        TestAtomKindsFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            List.AddItem(std::make_unique<TTestLeafAtom>());
        TCaretQueries& queries = CaretQueries();
        // Atoms in InnerStops report two stops inside their base and all others report none; this
        // decides whether Normalize turns a base stop into an item stop.
        queries.InnerStopCount = [this](const TMathAtom& AAtom) {
            return InnerStops.count(&AAtom) ? 2 : 0;
        };
        queries.ItemCount = [](const TMathAtom& AList) {
            return int(static_cast<const TTestListAtom&>(AList).Items.size());
        };
        queries.Item = [](const TMathAtom& AList, int AIndex) {
            const auto& items = static_cast<const TTestListAtom&>(AList).Items;
            // An index outside the list gives null instead of reading past the vector.
            return AIndex >= 0 && AIndex < int(items.size()) ? items[AIndex].get() : nullptr;
        };
    }
    void TearDown() override
    {
        CaretQueries() = TCaretQueries();
        TestAtomKindsFixture::TearDown();
    }
    TMathAtom* Item(int AIndex) { return List.Items[AIndex].get(); }

    TTestListAtom List;
    std::set<const TMathAtom*> InnerStops;
};

TEST_F(EqFoundationsCaretRecords, NormalizeMovesStopsToTheirItems)
{
    // Item 2 has inner stops, so its after-base stop stays put. Stops on the list itself move to
    // its first or last item.
    InnerStops.insert(Item(2));
    const struct
    {
        TStopProperties stop;
        TStopProperties expected;
    } cases[] = {
        {{Item(0), stBeforeBase, 0}, {Item(0), stBeforeItem, 0}},
        {{Item(0), stAfterBase, 0}, {Item(0), stAfterItem, 0}},
        {{Item(2), stAfterBase, 0}, {Item(2), stAfterBase, 0}},
        {{&List, stBeforeItem, 0}, {Item(0), stBeforeItem, 0}},
        {{&List, stBeforeBase, 0}, {Item(0), stBeforeItem, 0}},
        {{&List, stAfterBase, 0}, {Item(2), stAfterItem, 0}},
        {{&List, stAfterItem, 0}, {Item(2), stAfterItem, 0}},
    };
    for (const auto& c : cases) {
        TStopProperties stop = c.stop;
        stop.Normalize();
        EXPECT_TRUE(stop.IsEqual(c.expected)) << int(c.stop.StopType);
    }
    // Once the list has a superscript, its own stop is kept rather than moved to an item.
    List.AddSuperscript(std::make_unique<TTestLeafAtom>());
    TStopProperties scripted{&List, stBeforeItem, 0};
    scripted.Normalize();
    EXPECT_TRUE(scripted.IsEqual({&List, stBeforeItem, 0}));
}

TEST_F(EqFoundationsCaretRecords, EndNormalizeJoinsABeforeStopToThePreviousItem)
{
    TStopProperties first{Item(0), stBeforeItem, 0};
    first.EndNormalize();
    EXPECT_TRUE(first.IsEqual({Item(0), stBeforeItem, 0}));
    // A before stop on item 1 becomes the after stop of item 0. Item 0 has no previous item, so
    // its stop stays as it is.
    TStopProperties second{Item(1), stBeforeItem, 0};
    second.EndNormalize();
    EXPECT_TRUE(second.IsEqual({Item(0), stAfterItem, 0}));
}

TEST_F(EqFoundationsCaretRecords, EdgesAndInsideStops)
{
    InnerStops.insert(Item(1));
    EXPECT_TRUE(TStopProperties({Item(0), stBeforeItem, 0}).StartBase());
    EXPECT_FALSE(TStopProperties({Item(1), stBeforeItem, 0}).StartBase());
    EXPECT_TRUE(TStopProperties({Item(0), stAfterBase, 0}).EndItem());
    EXPECT_TRUE(TStopProperties({Item(1), stInsideBase, 0}).IsInside());
    EXPECT_FALSE(TStopProperties({Item(0), stInsideBase, 0}).IsInside());
    EXPECT_TRUE(TStopProperties({Item(0), stBeforeItem, 0}).StartItemInList(&List));
    EXPECT_FALSE(TStopProperties({Item(2), stBeforeItem, 0}).EndItemInList(nullptr));

    // Of these four selections, only the character range from 3 to 4 in the base counts as simple.
    EXPECT_TRUE(TSelectionProperties::Create(&List, stCharsInBase, 3, 4).IsSimpleSelection());
    EXPECT_FALSE(TSelectionProperties::Create(&List, stCharsInBase, 3, 5).IsSimpleSelection());
    EXPECT_FALSE(TSelectionProperties::Create(&List, stNone, 0, 0).IsSimpleSelection());
    EXPECT_FALSE(TSelectionProperties::Create(&List, stItemsInList, 0, 1).IsSimpleSelection());
}

} // namespace
