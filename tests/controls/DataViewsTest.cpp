/*
 * Tests for the data-system list and tree views, each built from a small TTestDataInfo tree. They
 * cover grouping by a column's values, where focus goes after a row is removed, keeping expansion
 * when a child is inserted, refusing a focus change, rejecting a drop, and binding or unbinding
 * the root info. TTestTree keeps the root alive for the test and remembers the children in the
 * order they were added, and RowTexts reads the column-0 text of each child node.
 */
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZDataInfoConnector.h"
#include "controls/dataviews/TQZDataSystemListView.h"
#include "controls/dataviews/TQZDataSystemTreeView.h"
#include "core/QZHooks.h"
#include "tests/support/TestDataInfo.h"

#include <gtest/gtest.h>

namespace {

// A data info with the children named, held for the length of a test.
struct TTestTree
{
    // Owns the root info until the test ends.
    TTestHold Hold;
    // Holds the pointers returned by AddChild, in the order the children were added. It is not
    // updated when a test later adds children to the root itself.
    QList<TTestDataInfo*> Children;

    explicit TTestTree(const QString& AName, const QStringList& AChildren = {})
        : Hold(TTestDataInfo::Create(AName))
    {
        for (const QString& child : AChildren)
            Children << Hold->AddChild(TTestDataInfo::Create(child));
    }
    // Gives access to the root as a TTestDataInfo, while Info() returns it as the base type that
    // the views accept.
    TTestDataInfo* operator->() const { return Hold.As<TTestDataInfo>(); }
    TQZDataInfo* Info() const { return Hold.Info; }
};

// Reads only direct children, in their current order, using the text of column 0.
QStringList RowTexts(const TQZCustomDataSystemTreeView& AView, TQZDataNode* AParent)
{
    QStringList texts;
    for (const auto& child : AParent->Children)
        texts << AView.NodeText(child.get(), 0);
    return texts;
}

} // namespace

TEST(DataSystemListView, ARowWithTwoGroupValuesShowsInBothGroupsInAscendingOrder)
{
    TTestTree list(QStringLiteral("grouped"), {QStringLiteral("x"), QStringLiteral("y")});
    list.Children[0]->Columns = {QStringLiteral("x"), QStringLiteral("b")};
    // GroupValues is indexed by column, so column 0 has no values. Row x has two values in column
    // 1 and so should appear in two groups.
    list.Children[0]->GroupValues = {{}, {delphi::Variant(2), delphi::Variant(1)}};
    list.Children[1]->Columns = {QStringLiteral("y"), QStringLiteral("a")};
    list.Children[1]->GroupValues = {{}, {delphi::Variant(1)}};
    TQZDataSystemListView view;
    view.SetDataInfo(list.Info());

    // Index 1 groups by the second column. The values 1 and 2 become two group nodes in ascending
    // order, so group 1 holds x and y and group 2 holds only x.
    view.SetGroupIndex(1);

    ASSERT_TRUE(view.GroupedMode());
    ASSERT_EQ(view.RootNodeCount(), 2);
    TQZDataNode* first = view.RootNode()->Children[0].get();
    TQZDataNode* second = view.RootNode()->Children[1].get();
    EXPECT_EQ(first->Connector->GroupValue(), delphi::Variant(1));
    EXPECT_EQ(second->Connector->GroupValue(), delphi::Variant(2));
    // Group nodes get their row children only once they are expanded.
    view.SetExpandedNode(first, true);
    view.SetExpandedNode(second, true);
    EXPECT_EQ(RowTexts(view, first), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(RowTexts(view, second), QStringList{QStringLiteral("x")});

    // Index -1 turns grouping off and brings back the flat list of rows.
    view.SetGroupIndex(-1);
    EXPECT_FALSE(view.GroupedMode());
    EXPECT_EQ(RowTexts(view, view.RootNode()), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(DataSystemListView, RemovingTheFocusedRowFocusesItsPreviousSibling)
{
    TTestTree list(QStringLiteral("removal"),
                   {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    TQZDataSystemListView view;
    view.SetDataInfo(list.Info());
    view.SetFocusedDataInfo(list.Children[1]);

    // This notification tells the view that b was removed. Since b had focus, focus moves to a,
    // the sibling before it.
    list.Children[1]->RefreshAll(nmRemoved, nullptr);

    EXPECT_EQ(RowTexts(view, view.RootNode()), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(view.FocusedDataInfo(), list.Children[0]);
}

TEST(DataSystemTreeView, AnInsertedChildKeepsTheOtherNodesExpanded)
{
    TTestTree tree(QStringLiteral("expansion"), {QStringLiteral("c1"), QStringLiteral("c2")});
    // Each child gets a leaf so that it can be expanded.
    for (TTestDataInfo* child : tree.Children)
        child->AddChild(TTestDataInfo::Create(child->Name + QStringLiteral("-leaf")));
    TQZDataSystemTreeView view;
    view.SetDataInfo(tree.Info());
    // The root node's single child is the tree's own info, and it must be expanded before c1 and
    // c2 have nodes.
    TQZDataNode* top = view.RootNode()->Children[0].get();
    view.SetExpandedNode(top, true);
    TQZDataNode* c1 = view.NodeOfDataInfo(tree.Children[0], false);
    TQZDataNode* c2 = view.NodeOfDataInfo(tree.Children[1], false);
    view.SetExpandedNode(c1, true);
    view.SetExpandedNode(c2, true);

    // Inserting at index 1 puts the new child between c1 and c2. Children still holds only c1 and
    // c2, so Children[1] remains c2.
    tree->AddChild(TTestDataInfo::Create(QStringLiteral("new")), 1);
    tree->RefreshAll(nmAddedChild, nullptr);

    EXPECT_EQ(RowTexts(view, top),
              (QStringList{QStringLiteral("c1"), QStringLiteral("new"), QStringLiteral("c2")}));
    // The same node objects must still map to c1 and c2, not rebuilt ones, and both must stay
    // expanded.
    EXPECT_EQ(view.NodeOfDataInfo(tree.Children[0], false), c1);
    EXPECT_EQ(view.NodeOfDataInfo(tree.Children[1], false), c2);
    EXPECT_TRUE(view.IsExpandedNode(c1));
    EXPECT_TRUE(view.IsExpandedNode(c2));
}

TEST(DataSystemListView, ARefusedFocusChangeKeepsTheOldRow)
{
    TTestTree list(QStringLiteral("refusal"), {QStringLiteral("a"), QStringLiteral("b")});
    TQZDataSystemListView view;
    view.SetDataInfo(list.Info());
    view.SetFocusedDataInfo(list.Children[0]);
    TQZDataNode* a = view.NodeOfDataInfo(list.Children[0], false);
    TQZDataNode* b = view.NodeOfDataInfo(list.Children[1], false);
    // Because the handler always refuses, SetFocusedNode(b) must leave focus and selection on a.
    view.SetOnCanChangeFocus([](QObject*, TQZDataNode*, TQZDataNode*, bool& Allowed) { Allowed = false; });

    view.SetFocusedNode(b);

    EXPECT_EQ(view.FocusedNode(), a);
    EXPECT_TRUE(view.IsSelected(a));
    EXPECT_FALSE(view.IsSelected(b));
}

TEST(DataSystemListView, ARejectedDropReportsTheFailureAndChangesNoRow)
{
    TTestTree list(QStringLiteral("rejecting"), {QStringLiteral("a"), QStringLiteral("b")});
    TQZDataSystemListView view;
    view.SetDataInfo(list.Info());
    QStringList messages;
    // The message hook is swapped for one that collects texts, and it is restored before the
    // checks run, so a failed check cannot leave it replaced.
    const TQZShowMessageHook previous = QZShowMessageHook;
    QZShowMessageHook = [&](void*, int, const QString& Text) {
        messages << Text;
    };
    // A different drag group: the target refuses the row.
    list.Children[1]->SetDragGroupName(QStringLiteral("elsewhere"));
    TQZDataInfoStore store;
    store.AddDataInfo(list.Children[0]);
    DragStore = &store;

    // Dropping onto b fails because the drag groups differ. The view should report one failure
    // message and leave both rows in place.
    const bool dropped = view.DropOnNode(view.NodeOfDataInfo(list.Children[1], false), qzdmOnNode, {});
    DragStore = nullptr;
    QZShowMessageHook = previous;

    EXPECT_FALSE(dropped);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Drag operation failed.")});
    EXPECT_EQ(RowTexts(view, view.RootNode()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(DataSystemListView, ANewDataInfoOfARegisteredBookmarkShowsTheRegisteredOneAndNilUnbinds)
{
    TTestTree list(QStringLiteral("twin"), {QStringLiteral("a")});
    TQZDataSystemListView view;
    bool freed = false;
    // The twin is created with the same name as the list root. SetNewDataInfo returns the list's
    // root instead and destroys the twin, which sets freed through DestroyedFlag.
    auto twin = TTestDataInfo::Create(QStringLiteral("twin"));
    twin->DestroyedFlag = &freed;

    EXPECT_EQ(view.SetNewDataInfo(std::move(twin)), list.Info());
    EXPECT_TRUE(freed);
    EXPECT_EQ(view.RootConnector().DataInfo(), list.Info());
    EXPECT_EQ(view.RootNodeCount(), 1);

    // Passing null unbinds the root and leaves no root rows. The test also expects the list to
    // have been notified once.
    view.SetDataInfo(nullptr);
    EXPECT_EQ(view.RootConnector().DataInfo(), nullptr);
    EXPECT_EQ(view.RootNodeCount(), 0);
    EXPECT_EQ(list->GetNotifyCount(), 1);
}
