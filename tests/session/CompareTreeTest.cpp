#include "session/CompareTree.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The matching rule read literally: walk the siblings and take the first equal ID (letter case
// ignored) at or after the hint; otherwise append (-1) or insert after the hint.
struct LinearSiblings
{
    QStringList IDs;

    int FindOrAdd(const QString& AID, int AHint)
    {
        for (int index = std::max(AHint, 0); index < IDs.size(); ++index) {
            if (IDs[index].compare(AID, Qt::CaseInsensitive) == 0) {
                IDs[index] = AID;
                return index;
            }
        }
        const int index = AHint < 0 ? int(IDs.size()) : std::min(AHint + 1, int(IDs.size()));
        IDs.insert(index, AID);
        return index;
    }
};

QStringList ChildIDs(const TCompareNode* AParent)
{
    QStringList ids;
    for (int index = 0; index < AParent->ChildCount(); ++index)
        ids << AParent->Child(index)->Data.ID;
    return ids;
}

} // namespace

TEST(CompareTree, IndexedMatchingFollowsTheLinearRuleOnShuffledInput)
{
    const QStringList pool = {QStringLiteral("intro"), QStringLiteral("Intro"), QStringLiteral("setup"),
                              QStringLiteral("SETUP"), QStringLiteral("faq"),   QStringLiteral("1001"),
                              QStringLiteral("1002"),  QStringLiteral("notes")};
    QRandomGenerator random(27);
    for (int run = 0; run < 200; ++run) {
        TCompareTree tree;
        LinearSiblings expected;
        int chainedHint = 0;
        for (int step = 0; step < 40; ++step) {
            const QString id = pool[int(random.bounded(pool.size()))];
            // Loose hints, the chained hints of a table of contents, and -1.
            const int choice = int(random.bounded(3));
            const int hint = choice == 0   ? int(random.bounded(expected.IDs.size() + 2)) - 1
                             : choice == 1 ? chainedHint
                                           : -1;
            const int position = expected.FindOrAdd(id, hint);
            const TCompareNode* node = tree.FindOrAddNode(tree.Root(), id, hint, ntTocItem, id, step % 3);
            ASSERT_EQ(node->Index(), position) << "run " << run << " step " << step;
            chainedHint = position;
        }
        ASSERT_EQ(ChildIDs(tree.Root()), expected.IDs) << "run " << run;
    }
}

TEST(CompareTree, HandlesOfDeletedNodesNameNothingAndAreNeverReused)
{
    TCompareTree tree;
    TCompareNode* section = tree.FindOrAddNode(tree.Root(), QStringLiteral("Topics"), -1, ntTopicHeader,
                                               QStringLiteral("TOPICS"), 0);
    TCompareNode* folder =
        tree.FindOrAddNode(section, QStringLiteral("topics\\"), -1, ntTopicFolder, QString(), 0);
    const TNodeHandle file =
        tree.FindOrAddNode(folder, QStringLiteral("intro.xml"), -1, ntTopicFile, QStringLiteral("intro"), 0)
            ->Handle();
    const TNodeHandle folderHandle = folder->Handle();
    folder->Data.Datastring[0] = QStringLiteral("c:\\p\\topics\\");

    tree.DeleteNode(folder);
    const TCompareNode* again =
        tree.FindOrAddNode(section, QStringLiteral("topics\\"), -1, ntTopicFolder, QString(), 1);
    // A new node keeps nothing of a deleted one.
    EXPECT_TRUE(again->Data.Datastring[0].isEmpty());
    EXPECT_TRUE(again->Data.Caption[0].isEmpty());
    EXPECT_EQ(again->ChildCount(), 0);

    EXPECT_EQ(tree.Node(folderHandle), nullptr);
    EXPECT_EQ(tree.Node(file), nullptr);
    EXPECT_EQ(tree.Node(section->Handle()), section);
    EXPECT_GT(again->Handle(), file);
    EXPECT_EQ(section->ChildCount(), 1);
}

TEST(CompareTree, SortingKeepsEqualsInOrderAndMatchingFindsNodesAtTheirNewPlaces)
{
    TCompareTree tree;
    for (const char* id : {"b", "c", "a2", "a1"})
        tree.FindOrAddNode(tree.Root(), QString::fromLatin1(id), -1, ntTopicFile, QString(), 0);

    tree.SortAll(
        [](const TCompareNode& A, const TCompareNode& B) { return A.Data.ID.left(1) < B.Data.ID.left(1); });
    const TCompareNode* found =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("C"), 0, ntTopicFile, QString(), 1);

    EXPECT_EQ(ChildIDs(tree.Root()), (QStringList{"a2", "a1", "b", "C"}));
    EXPECT_EQ(found->Index(), 3);
    EXPECT_EQ(found->Data.Caption[0], QStringLiteral("c"));
    EXPECT_EQ(found->Data.Caption[1], QStringLiteral("C"));
}

TEST(CompareTree, FindChildTakesTheFirstTwinOfTheKindByFoldedID)
{
    TCompareTree tree;
    TCompareNode* item =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("Intro"), -1, ntTocItem, QString(), 0);
    tree.FindOrAddNode(tree.Root(), QStringLiteral("b"), -1, ntTocItem, QString(), 0);
    // Past the hint the twin is not matched, so a second node with the same ID follows.
    TCompareNode* file =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("INTRO"), 1, ntTopicFile, QString(), 0);
    ASSERT_NE(item, file);

    const QString folded = TCompareTree::FoldedID(QStringLiteral("intro"));
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), folded, ntTopicFile), file);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), folded, ntTocItem), item);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), folded, ntBaggageFile), nullptr);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), QStringLiteral("c"), ntTocItem), nullptr);
    EXPECT_EQ(TCompareTree::FindChild(file, folded, ntTopicFile), nullptr);
}

TEST(CompareTree, FoldedIDAgreesWithUnicodeCaseFolding)
{
    // Plain ASCII, its neighbours of A and Z, and letters that fold outside ASCII.
    const QString ids[] = {QString(),
                           QStringLiteral("intro"),
                           QStringLiteral("Intro_2"),
                           QStringLiteral("@AZ[`az{"),
                           QStringLiteral("Stra\u00DFe"),
                           QStringLiteral("\u00C4rger"),
                           QStringLiteral("K\u212Aelvin")};
    for (const QString& id : ids)
        EXPECT_EQ(TCompareTree::FoldedID(id), id.toCaseFolded()) << id.toStdString();
}
