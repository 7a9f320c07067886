/*
 * Tests TIntegerList edits, which check their indexes, and TFastObjectContainer, whose items come
 * from a factory. Container items leave their container when deleted, the remaining items close
 * up, items can move between containers, and actions visit items from last to first even while
 * handlers free items. The helpers turn contents into plain vectors so EXPECT_EQ can compare them
 * and print them.
 */
#include "editor/core/SyntaxQZIntegerList.h"
#include "editor/core/SyntaxQZObjList.h"

#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> IntegerItems(const TIntegerList& AList)
{
    std::vector<int> items;
    for (int index = 0; index < AList.Count(); ++index)
        items.push_back(AList[index]);
    return items;
}

// Name holds the number the factory gave the item, so contents can be compared in creation order.
class NamedItem : public TFastContainerItem
{
public:
    explicit NamedItem(int AName = 0) : Name(AName) {}
    int Name;
};

std::vector<int> ContainerNames(const TFastObjectContainer& AContainer)
{
    std::vector<int> names;
    for (int index = 0; index < AContainer.Count(); ++index)
        names.push_back(static_cast<NamedItem*>(AContainer.GetItem(index))->Name);
    return names;
}

// A container of NamedItems numbered in creation order.
class NumberedContainer : public TFastObjectContainer
{
public:
    // FCreated is incremented before use, so the first item is named 1, and numbering does not
    // restart when items are freed.
    NumberedContainer()
        : TFastObjectContainer(nullptr, [this] { return std::make_unique<NamedItem>(++FCreated); })
    {}

private:
    int FCreated = 0;
};

} // namespace

TEST(MemoContainers, IntegerListEditsAndOffsetsByIndex)
{
    TIntegerList list;
    list.Add(1);
    list.Add(5);
    list.Insert(1, 3);
    list.Insert(3, 9);
    list.Delete(0);
    // Trace: Add gives 1,5; Insert(1,3) gives 1,3,5; inserting at index 3, the count, appends 9;
    // Delete(0) leaves 3,5,9; Offset(1,10) adds 10 to every item from index 1 on.
    list.Offset(1, 10);
    EXPECT_EQ(IntegerItems(list), (std::vector<int>{3, 15, 19}));
    list.SetItems(0, 7);
    // Growing the count pads the new places with 0.
    list.SetCount(4);
    EXPECT_EQ(IntegerItems(list), (std::vector<int>{7, 15, 19, 0}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MemoContainers, IntegerListRefusesIndexesOutsideIt)
{
    TIntegerList list;
    list.Add(1);
    EXPECT_THROW(list.Items(1), EQZException);
    // Insert accepts the count as an index, as Insert(3, 9) did above, but not one past it.
    EXPECT_THROW(list.Insert(2, 0), EQZException);
    EXPECT_THROW(list.Delete(-1), EQZException);
    EXPECT_THROW(list.SetCount(-1), EQZException);
}

TEST(MemoContainers, ItemsKeepTheirOrderWhileOthersLeave)
{
    NumberedContainer container;
    std::vector<TFastContainerItem*> items;
    for (int count = 0; count < 6; ++count)
        items.push_back(container.Add());
    delete items[1];
    delete items[3];
    // Deleting an item takes it out of its container and the later ones close up: the item named 5
    // moves from index 4 to 2.
    EXPECT_EQ(container.Count(), 4);
    EXPECT_EQ(items[4]->Index(), 2);
    EXPECT_EQ(ContainerNames(container), (std::vector<int>{1, 3, 5, 6}));
    delete items[5];
    EXPECT_EQ(ContainerNames(container), (std::vector<int>{1, 3, 5}));
}

TEST(MemoContainers, InsertAndIndexMoveItems)
{
    NumberedContainer container;
    container.Add();
    container.Add();
    TFastContainerItem* third = container.Insert(0);
    EXPECT_EQ(ContainerNames(container), (std::vector<int>{3, 1, 2}));
    third->SetIndex(2);
    EXPECT_EQ(ContainerNames(container), (std::vector<int>{1, 2, 3}));
    // Three items allow the indexes 0 to 2 only.
    EXPECT_THROW(third->SetIndex(3), EQZException);
    EXPECT_THROW(container.GetItem(3), EQZException);
}

TEST(MemoContainers, AnItemMovesBetweenContainers)
{
    NumberedContainer first;
    NumberedContainer second;
    first.Add();
    TFastContainerItem* moving = first.Add();
    second.Add();
    moving->SetCollection(&second);
    EXPECT_EQ(first.Count(), 1);
    EXPECT_EQ(moving->Collection(), &second);
    EXPECT_EQ(moving->Index(), 1);
    // Detached, the item has index -1 and belongs to no container, so the test deletes it itself.
    moving->SetCollection(nullptr);
    EXPECT_EQ(moving->Index(), -1);
    EXPECT_EQ(second.Count(), 1);
    delete moving;
}

TEST(MemoContainers, ActionsReachItemsFromTheLastAndMayFreeThem)
{
    NumberedContainer container;
    std::vector<int> reached;
    for (int count = 0; count < 3; ++count) {
        container.Add()->SetOnAction([&reached](TFastContainerItem* Sender, int Action, void*) {
            reached.push_back(static_cast<NamedItem*>(Sender)->Name);
            if (Action == 1)
                delete Sender;
        });
    }
    // Action 1 makes each handler free its own item, and the order 3,2,1 shows the visit runs from
    // the last item.
    container.PerformItemAction(1, nullptr);
    EXPECT_EQ(reached, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(container.Count(), 0);

    // The last item frees the first three; the others are still reached once each.
    std::vector<TFastContainerItem*> items;
    for (int count = 0; count < 5; ++count)
        items.push_back(container.Add());
    reached.clear();
    for (TFastContainerItem* item : items) {
        item->SetOnAction([&reached, &items](TFastContainerItem* Sender, int, void*) {
            reached.push_back(static_cast<NamedItem*>(Sender)->Name);
            if (Sender == items[4]) {
                for (int index = 0; index < 3; ++index)
                    delete items[std::size_t(index)];
            }
        });
    }
    // FCreated keeps counting, so the five new items are named 4 to 8; only 8 and 7 are reached
    // because items[4], visited first, frees the items named 4, 5 and 6 before they come up.
    container.PerformItemAction(2, nullptr);
    EXPECT_EQ(reached, (std::vector<int>{8, 7}));
    EXPECT_EQ(ContainerNames(container), (std::vector<int>{7, 8}));
}
