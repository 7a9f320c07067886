/*
 * Tests a sessions list that puts stored session texts under a fixed "New" group, an optional
 * "Pinned Sessions" group and a "Recent Sessions" group. The helpers build stored texts with
 * TSessionNode::SaveToString, flatten the tree into indented captions, and find a row by its
 * caption. The tests load, pin, unpin, add, rename, delete and store entries, then compare the
 * flattened shape or the stored texts. One test attaches CheckingListener, which fails if a
 * structural change is not opened and closed around its notification or leaves the wrong row
 * count.
 */
#include "session/SessionsList.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// The list as indented captions, groups at the left.
QStringList shape(const TSessionsList& AList)
{
    // Only two levels are walked: groups under the root, then the rows of each group. A list
    // holding one recent entry "A" gives the four kNewGroup lines, then "Recent Sessions" and "
    // A".
    QStringList lines;
    const TSessionsListEntry* root = AList.Root();
    for (int group = 0; group < root->Count(); ++group) {
        lines << root->Child(group)->Caption;
        for (int row = 0; row < root->Child(group)->Count(); ++row)
            lines << QStringLiteral("  ") + root->Child(group)->Child(row)->Caption;
    }
    return lines;
}

// AFiles sets both the node's file count and how many paths are filled. For example,
// entryText("A", true) is a pinned entry with "/p/A/0.qzxp" and "/p/A/1.qzxp". The fixed date lets
// tests check that the date survives loading and storing.
QString entryText(const QString& ATitle, bool APinned, int AFiles = 2)
{
    TSessionNode node(snMruSession, AFiles);
    node.Title = ATitle;
    node.Pinned = APinned;
    node.Date = 45000;
    for (int file = 0; file < AFiles; ++file)
        node.Files[file] = QStringLiteral("/p/%1/%2.qzxp").arg(ATitle).arg(file);
    return node.SaveToString();
}

// Scans group by group and returns the first row whose caption matches, or nullptr when no row
// matches.
TSessionsListEntry* find(const TSessionsList& AList, const QString& ACaption)
{
    const TSessionsListEntry* root = AList.Root();
    for (int group = 0; group < root->Count(); ++group) {
        for (int row = 0; row < root->Child(group)->Count(); ++row) {
            if (root->Child(group)->Child(row)->Caption == ACaption)
                return root->Child(group)->Child(row);
        }
    }
    return nullptr;
}

// The fixed first group exactly as shape() renders it. Every expected shape below starts with it.
const QStringList kNewGroup = {QStringLiteral("New"), QStringLiteral("  New Language Sibling"),
                               QStringLiteral("  Compare 2 Projects"),
                               QStringLiteral("  Compare 3 Projects")};

// Checks that each change is announced with the rows as they stand before it, and finished.
class CheckingListener : public TSessionsListListener
{
public:
    // A rebuild opens and closes a bracket but checks no row count.
    void ListAboutToBeRebuilt() override { Begin(); }
    void ListRebuilt() override { End(); }
    // ARow may equal Count(), which means an append. FCount is the count the parent must have once
    // the insert finishes, and EndCounted checks it.
    void EntryAboutToBeInserted(const TSessionsListEntry* AParent, int ARow) override
    {
        Begin();
        EXPECT_LE(ARow, AParent->Count());
        FParent = AParent;
        FCount = AParent->Count() + 1;
    }
    void EntryInserted() override { EndCounted(); }
    // A removal must name an existing row. The parent should then hold one row fewer.
    void EntryAboutToBeRemoved(const TSessionsListEntry* AParent, int ARow) override
    {
        Begin();
        EXPECT_LT(ARow, AParent->Count());
        FParent = AParent;
        FCount = AParent->Count() - 1;
    }
    void EntryRemoved() override { EndCounted(); }
    // The moved entry is read before the move, because AFromRow may point at another entry once
    // the move is done.
    void EntryAboutToBeMoved(const TSessionsListEntry* AFrom, int AFromRow, const TSessionsListEntry* ATo,
                             int AToRow) override
    {
        Begin();
        EXPECT_LT(AFromRow, AFrom->Count());
        EXPECT_LE(AToRow, ATo->Count());
        FMoved = AFrom->Child(AFromRow);
        FParent = ATo;
    }
    void EntryMoved() override
    {
        // After the move, the entry must hang under the parent that the about-to call announced.
        EXPECT_EQ(FMoved->Parent(), FParent);
        FMoved = nullptr;
        End();
    }
    // Changes do not open a bracket. They are only counted.
    void EntryChanged(const TSessionsListEntry*) override { ++Changes; }

    int Changes = 0;
    // The number of brackets closed correctly, so a test can tell that notifications really
    // arrived.
    int Finished = 0;

private:
    // A second about-to call before the previous change has finished fails the test.
    void Begin()
    {
        EXPECT_FALSE(FOpen);
        FOpen = true;
    }
    void End()
    {
        EXPECT_TRUE(FOpen);
        FOpen = false;
        ++Finished;
    }
    void EndCounted()
    {
        EXPECT_EQ(FParent->Count(), FCount);
        End();
    }

    bool FOpen = false;
    const TSessionsListEntry* FParent = nullptr;
    const TSessionsListEntry* FMoved = nullptr;
    int FCount = 0;
};

} // namespace

TEST(SessionsList, LoadingGroupsTheStoredEntriesInOrderAndChoosesTheSelection)
{
    // A text that is not a stored entry. Loading must drop it.
    const QString garbage = QStringLiteral("garbage left by an older program");
    const struct
    {
        const char* name;
        QStringList stored;
        int last;
        QStringList recent;
        QStringList pinned;
        QString selected;
    } cases[] = {
        {"empty", {}, -1, {}, {}, QStringLiteral("Compare 2 Projects")},
        {"no selection takes the first recent",
         {entryText(QStringLiteral("A"), true), entryText(QStringLiteral("B"), false),
          entryText(QStringLiteral("C"), false)},
         -1,
         {QStringLiteral("B"), QStringLiteral("C")},
         {QStringLiteral("A")},
         QStringLiteral("B")},
        {"only pinned ones select Compare 2 Projects",
         {entryText(QStringLiteral("A"), true)},
         5,
         {},
         {QStringLiteral("A")},
         QStringLiteral("Compare 2 Projects")},
        // The selection counts the dropped texts, so it stays on its entry.
        {"a non-entry is dropped",
         {entryText(QStringLiteral("A"), false), garbage, entryText(QStringLiteral("B"), false)},
         2,
         {QStringLiteral("A"), QStringLiteral("B")},
         {},
         QStringLiteral("B")},
        {"the selected non-entry selects none",
         {entryText(QStringLiteral("A"), false), garbage},
         1,
         {QStringLiteral("A")},
         {},
         QStringLiteral("A")},
    };
    // The expected shape is built from the case. The pinned group appears only when some entry is
    // pinned, while "Recent Sessions" appears even when it is empty.
    for (const auto& test : cases) {
        TSessionsList list;
        const TSessionsListEntry* selected = list.LoadStored(test.stored, test.last);
        QStringList expected = kNewGroup;
        if (!test.pinned.isEmpty())
            expected << QStringLiteral("Pinned Sessions");
        for (const QString& title : test.pinned)
            expected << QStringLiteral("  ") + title;
        expected << QStringLiteral("Recent Sessions");
        for (const QString& title : test.recent)
            expected << QStringLiteral("  ") + title;
        EXPECT_EQ(shape(list), expected) << test.name;
        // Loading returns an entry in every case here, even for an empty list or an out-of-range
        // index such as 5.
        ASSERT_NE(selected, nullptr) << test.name;
        EXPECT_EQ(selected->Caption, test.selected) << test.name;
    }
}

TEST(SessionsList, EntriesKeepTheirKindFormImageAndStoredFields)
{
    TSessionsList list;
    // "Three" is pinned, so group 1 here is "Pinned Sessions".
    list.BuildSessionsTree(
        {entryText(QStringLiteral("Two"), false), entryText(QStringLiteral("Three"), true, 3)}, -1);
    const TSessionsListEntry* fixed = list.GetGroupNode(0);
    ASSERT_EQ(fixed->Count(), 3);
    // The three fixed rows carry form pages 1 to 3 and consecutive images starting at
    // siNewSibling.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(fixed->Child(row)->Node.SessionType, snNewSession);
        EXPECT_EQ(fixed->Child(row)->FormPage, row + 1);
        EXPECT_EQ(fixed->Child(row)->ImageIndex, TSessionsList::siNewSibling + row);
    }
    // "Compare 3 Projects" is made with three file slots.
    EXPECT_EQ(fixed->Child(2)->Node.Files.size(), 3);
    const TSessionsListEntry* three = find(list, QStringLiteral("Three"));
    EXPECT_EQ(three->Node.SessionType, snMruSession);
    // The image follows the file count: 3 files give siThreeProjects, and 2 files give
    // siTwoProjects.
    EXPECT_EQ(three->ImageIndex, TSessionsList::siThreeProjects);
    EXPECT_EQ(three->Node.Files[2], QStringLiteral("/p/Three/2.qzxp"));
    EXPECT_EQ(three->Node.Date, 45000);
    EXPECT_TRUE(list.IsPinnedNode(three));
    const TSessionsListEntry* two = find(list, QStringLiteral("Two"));
    EXPECT_EQ(two->ImageIndex, TSessionsList::siTwoProjects);
    EXPECT_FALSE(list.IsPinnedNode(two));
    EXPECT_FALSE(list.IsPinnedNode(nullptr));
    EXPECT_EQ(list.GetGroupNode(1)->ImageIndex, TSessionsList::siGroup);
}

TEST(SessionsList, PinningMovesToTheTopOfTheGroupThatStandsBetweenNewAndRecent)
{
    TSessionsList list;
    CheckingListener listener;
    list.SetListener(&listener);
    list.BuildSessionsTree({entryText(QStringLiteral("A"), false), entryText(QStringLiteral("B"), false),
                            entryText(QStringLiteral("C"), false)},
                           -1);

    // Each pin puts the entry at the top of the pinned group. C, pinned after B, therefore ends
    // above it.
    list.MoveMruItem(find(list, QStringLiteral("B")), true);
    list.MoveMruItem(find(list, QStringLiteral("C")), true);
    EXPECT_EQ(shape(list), kNewGroup + QStringList({QStringLiteral("Pinned Sessions"), QStringLiteral("  C"),
                                                    QStringLiteral("  B"), QStringLiteral("Recent Sessions"),
                                                    QStringLiteral("  A")}));
    EXPECT_TRUE(list.IsPinnedNode(find(list, QStringLiteral("C"))));

    // Unpinned entries go to the top of Recent. That is why the final order is C, B, A.
    list.MoveMruItem(find(list, QStringLiteral("B")), false);
    list.DeleteEmptyPinnedGroup();
    list.MoveMruItem(find(list, QStringLiteral("C")), false);
    // The emptied pinned group stays until DeleteEmptyPinnedGroup is called.
    EXPECT_EQ(list.Root()->Child(1)->Caption, QStringLiteral("Pinned Sessions"));
    list.DeleteEmptyPinnedGroup();
    EXPECT_EQ(shape(list), kNewGroup + QStringList({QStringLiteral("Recent Sessions"), QStringLiteral("  C"),
                                                    QStringLiteral("  B"), QStringLiteral("  A")}));

    // The root now has only two groups, yet the entry lands at row 0 of "Recent Sessions", as the
    // later shape shows.
    TSessionsListEntry* added =
        list.AddMruItem(list.GetGroupNode(2), QStringLiteral("D"), snMruSession, 3, -1, nullptr, true);
    EXPECT_EQ(added->Row(), 0);
    EXPECT_EQ(added->Node.Files.size(), 3);
    // Renaming to an empty text clears both the caption and the stored title. It sends one change
    // notification.
    list.Rename(added, QString());
    EXPECT_EQ(added->Caption, QString());
    EXPECT_EQ(added->Node.Title, QString());
    EXPECT_EQ(listener.Changes, 1);
    list.Delete(find(list, QStringLiteral("B")));
    EXPECT_EQ(shape(list), kNewGroup + QStringList({QStringLiteral("Recent Sessions"), QStringLiteral("  "),
                                                    QStringLiteral("  C"), QStringLiteral("  A")}));
    // The rebuild, the moves, the pinned group's insert and removal, the add and the delete must
    // all have closed their brackets.
    EXPECT_GT(listener.Finished, 8);
}

TEST(SessionsList, StoringWritesTheGroupsInOrderWithTheirPinnedFlagsAndLoadsBackTheSame)
{
    TSessionsList list;
    list.BuildSessionsTree({entryText(QStringLiteral("A"), false), entryText(QStringLiteral("B"), false),
                            entryText(QStringLiteral("C"), true, 3)},
                           -1);
    // The object stands for an open session. EntryOfSession finds the entry by this pointer and
    // returns nullptr for a null pointer.
    QObject window;
    TSessionsListEntry* open =
        list.AddMruItem(list.GetGroupNode(2), QStringLiteral("Open"), snMruSession, 2, -1, &window, true);
    EXPECT_EQ(list.EntryOfSession(&window), open);
    EXPECT_EQ(list.EntryOfSession(nullptr), nullptr);
    // Store writes the node's title, as the "title=Open" check below shows, so the title is set to
    // match the caption.
    open->Node.Title = QStringLiteral("Open");
    // Pinning A puts it above C. The stored order then becomes A, C (pinned), then Open, B
    // (recent).
    list.MoveMruItem(find(list, QStringLiteral("A")), true);

    // Selected is the index of the given entry among the stored texts: B is fourth, giving 3. The
    // fixed New rows are not stored.
    const TStoredSessions stored = list.Store(find(list, QStringLiteral("B")));
    ASSERT_EQ(stored.Texts.size(), 4);
    EXPECT_TRUE(stored.Texts[0].startsWith(QStringLiteral("title=A\tdate=45000\tpinned=1\t")));
    EXPECT_TRUE(stored.Texts[1].startsWith(QStringLiteral("title=C\tdate=45000\tpinned=1\tfilecount=3\t")));
    EXPECT_TRUE(stored.Texts[2].startsWith(QStringLiteral("title=Open\t")));
    EXPECT_TRUE(stored.Texts[3].startsWith(QStringLiteral("title=B\tdate=45000\tpinned=0\t")));
    EXPECT_EQ(stored.Selected, 3);
    // A group passed as the selection yields -1.
    EXPECT_EQ(list.Store(list.GetGroupNode(2)).Selected, -1);

    TSessionsList reloaded;
    const TSessionsListEntry* selected = reloaded.LoadStored(stored.Texts, stored.Selected);
    EXPECT_EQ(shape(reloaded), shape(list));
    EXPECT_EQ(selected->Caption, QStringLiteral("B"));
    // Loading the stored texts and storing them again must give identical texts.
    EXPECT_EQ(reloaded.Store(nullptr).Texts, stored.Texts);
}

TEST(SessionsList, StoringKeepsAtMostTheStoredCountDroppingTheOldestRecent)
{
    QStringList texts;
    // With N = kMaxStoredEntries, this gives N+1 texts: recent entries 0 to N-1 and a pinned entry
    // N.
    for (int index = 0; index <= TSessionNode::kMaxStoredEntries; ++index)
        texts << entryText(QString::number(index), index == TSessionNode::kMaxStoredEntries);
    TSessionsList list;
    list.BuildSessionsTree(texts, -1);
    const TStoredSessions stored = list.Store(nullptr);
    // Only N texts are kept. The pinned entry N comes first, and the last kept is N-2, so entry
    // N-1, the last row of Recent, is dropped.
    ASSERT_EQ(stored.Texts.size(), TSessionNode::kMaxStoredEntries);
    EXPECT_TRUE(
        stored.Texts.front().startsWith(QStringLiteral("title=%1\t").arg(TSessionNode::kMaxStoredEntries)));
    EXPECT_TRUE(stored.Texts.back().startsWith(
        QStringLiteral("title=%1\t").arg(TSessionNode::kMaxStoredEntries - 2)));
}
