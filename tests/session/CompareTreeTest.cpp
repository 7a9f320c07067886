/*
 * Tests TCompareTree's sibling matching, deletion, sorting and lookup against simple reference
 * rules. The first test replays random insertions and deletions on both the tree and
 * LinearSiblings, a plain list that applies the matching rule by walking. It requires the same
 * index after every step, and the same child order and first matches at the end. The other tests
 * check four things: handles of deleted nodes resolve to null and are never reused; sorting is
 * stable and matching still finds moved nodes; FindChild filters by node type; and two IDs match
 * exactly when their case-folded forms are equal.
 */
#include "session/CompareTree.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The matching rule read literally: walk the siblings and take the first equal ID (letter case
// ignored) at or after the hint; otherwise append (-1) or insert after the hint.
struct LinearSiblings
{
    // Sibling IDs in tree order, so index i mirrors Root()->Child(i) and the tree's Index() values
    // can be compared directly.
    QStringList IDs;

    // Returns the index of the matched or inserted ID. A hit stores AID's spelling, as the tree's
    // child IDs do after a later match. Example: with IDs {a, b, A}, FindOrAdd("a", 1) skips index
    // 0 and matches index 2, while FindOrAdd("c", 1) inserts at index 2.
    int FindOrAdd(const QString& AID, int AHint)
    {
        // A negative hint scans from 0, so hints -1 and 0 both search the whole list.
        for (int index = std::max(AHint, 0); index < IDs.size(); ++index) {
            if (IDs[index].compare(AID, Qt::CaseInsensitive) == 0) {
                IDs[index] = AID;
                return index;
            }
        }
        // With no match, -1 appends and any other hint inserts right after it, clamped to the end.
        // For example, with size 3 and hint 5 the ID goes to index 3.
        const int index = AHint < 0 ? int(IDs.size()) : std::min(AHint + 1, int(IDs.size()));
        IDs.insert(index, AID);
        return index;
    }

    // First case-insensitive match from the start, ignoring hints, or -1 when absent; this is the
    // answer FindChild is held to.
    int First(const QString& AID) const
    {
        for (int index = 0; index < IDs.size(); ++index) {
            if (IDs[index].compare(AID, Qt::CaseInsensitive) == 0)
                return index;
        }
        return -1;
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
    // Few IDs make many twins; many IDs make the siblings outgrow a walk and fill a table,
    // where deleting has to keep every later node findable.
    QStringList pool = {QStringLiteral("intro"), QStringLiteral("Intro"), QStringLiteral("setup"),
                        QStringLiteral("SETUP"), QStringLiteral("faq"),   QStringLiteral("1001"),
                        QStringLiteral("1002"),  QStringLiteral("notes")};
    // Forty more IDs, each in two letter cases, so odd runs draw from 88 candidates.
    for (int number = 0; number < 40; ++number)
        pool << QStringLiteral("Topic%1").arg(number) << QStringLiteral("topic%1").arg(number);
    // A fixed seed keeps a failing run and step reproducible.
    QRandomGenerator random(27);
    for (int run = 0; run < 200; ++run) {
        // Even runs use only the first 8 IDs, which makes many twins among few siblings.
        const qsizetype poolSize = run % 2 == 0 ? 8 : pool.size();
        TCompareTree tree;
        LinearSiblings expected;
        int chainedHint = 0;
        for (int step = 0; step < 120; ++step) {
            // About one step in five deletes a random child from both the model and the tree, at
            // the same index.
            if (!expected.IDs.isEmpty() && random.bounded(5) == 0) {
                const int index = int(random.bounded(expected.IDs.size()));
                expected.IDs.removeAt(index);
                tree.DeleteNode(tree.Root()->Child(index));
                // Keeps the chained hint a valid index after the list shrinks; it becomes -1 when
                // the list empties.
                chainedHint = std::min(chainedHint, int(expected.IDs.size()) - 1);
                continue;
            }
            const QString id = pool[int(random.bounded(poolSize))];
            // Loose hints, the chained hints of a table of contents, and -1.
            const int choice = int(random.bounded(3));
            // Choice 0 yields a hint from -1 to size, so it also covers one past the last index.
            const int hint = choice == 0   ? int(random.bounded(expected.IDs.size() + 2)) - 1
                             : choice == 1 ? chainedHint
                                           : -1;
            const int position = expected.FindOrAdd(id, hint);
            // The ID is also passed as the caption. The last argument cycles the caption side
            // through 0 to 2, which must not change where the node lands.
            const TCompareNode* node = tree.FindOrAddNode(tree.Root(), id, hint, ntTocItem, id, step % 3);
            ASSERT_EQ(node->Index(), position) << "run " << run << " step " << step;
            // The next chained hint is where this ID landed, as consecutive entries of a table of
            // contents would give.
            chainedHint = position;
        }
        ASSERT_EQ(ChildIDs(tree.Root()), expected.IDs) << "run " << run;
        // Every candidate, including twins that differ only in case, must be found at its first
        // case-insensitive position, or be missing in both.
        for (qsizetype index = 0; index < poolSize; ++index) {
            const TCompareNode* found = TCompareTree::FindChild(tree.Root(), pool[index], ntTocItem);
            ASSERT_EQ(found ? found->Index() : -1, expected.First(pool[index])) << "run " << run;
        }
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
    // Gives the folder data of its own, so a recycled node would show up as a non-empty
    // Datastring.
    folder->Data.Datastring[0] = QStringLiteral("c:\\p\\topics\\");

    // Deleting the folder also removes its child file, whose handle must then resolve to null as
    // well.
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
    // New handles are larger than every earlier one, the deleted file's included, so an old handle
    // can never name a new node.
    EXPECT_GT(again->Handle(), file);
    // Only the newly added folder remains under the section.
    EXPECT_EQ(section->ChildCount(), 1);
}

TEST(CompareTree, SortingKeepsEqualsInOrderAndMatchingFindsNodesAtTheirNewPlaces)
{
    TCompareTree tree;
    for (const char* id : {"b", "c", "a2", "a1"})
        tree.FindOrAddNode(tree.Root(), QString::fromLatin1(id), -1, ntTopicFile, QString(), 0);

    // The comparator looks only at the first letter, so "a2" and "a1" tie and must keep their
    // insertion order.
    tree.SortAll(
        [](const TCompareNode& A, const TCompareNode& B) { return A.Data.ID.left(1) < B.Data.ID.left(1); });
    // Hint 0 finds "c" at its sorted index 3 rather than its insertion index 1, so matching
    // follows the new order. The empty ID argument lets the caption "C" act as the ID.
    const TCompareNode* found =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("C"), 0, ntTopicFile, QString(), 1);

    EXPECT_EQ(ChildIDs(tree.Root()), (QStringList{"a2", "a1", "b", "C"}));
    EXPECT_EQ(found->Index(), 3);
    // Caption[0] still holds "c" from the first call on side 0, while this match on side 1 writes
    // "C" to Caption[1] and to the ID.
    EXPECT_EQ(found->Data.Caption[0], QStringLiteral("c"));
    EXPECT_EQ(found->Data.Caption[1], QStringLiteral("C"));
}

TEST(CompareTree, FindChildTakesTheFirstTwinOfTheKindByID)
{
    TCompareTree tree;
    TCompareNode* item =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("Intro"), -1, ntTocItem, QString(), 0);
    tree.FindOrAddNode(tree.Root(), QStringLiteral("b"), -1, ntTocItem, QString(), 0);
    // Past the hint the twin is not matched, so a second node with the same ID follows.
    TCompareNode* file =
        tree.FindOrAddNode(tree.Root(), QStringLiteral("INTRO"), 1, ntTopicFile, QString(), 0);
    ASSERT_NE(item, file);

    const QString id = QStringLiteral("intro");
    // FindChild needs both ID and type to match, so the lowercase query reaches each twin through
    // its own type.
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), id, ntTopicFile), file);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), id, ntTocItem), item);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), id, ntBaggageFile), nullptr);
    EXPECT_EQ(TCompareTree::FindChild(tree.Root(), QStringLiteral("c"), ntTocItem), nullptr);
    // Only direct children are searched, and file has none.
    EXPECT_EQ(TCompareTree::FindChild(file, id, ntTopicFile), nullptr);
}

TEST(CompareTree, IDsMatchWhenTheirCaseFoldedFormsAreEqual)
{
    // Plain ASCII, the neighbours of A and Z, letters that fold outside ASCII or into it,
    // prefixes, and a surrogate pair.
    const QString ids[] = {
        QStringLiteral("intro"),        QStringLiteral("INTRO"),        QStringLiteral("intr"),
        QStringLiteral("Intro_2"),      QStringLiteral("@AZ[`az{"),     QStringLiteral("@az[`AZ{"),
        QStringLiteral("Stra\u00DFe"),  QStringLiteral("STRASSE"),      QStringLiteral("\u00C4rger"),
        QStringLiteral("\u00E4RGER"),   QStringLiteral("K\u212Aelvin"), QStringLiteral("kkelvin"),
        QStringLiteral("\U00010400ab"), QStringLiteral("\U00010428AB")};
    // Each ID is tried as a lone child and again behind 20 fillers, so FindChild is checked at two
    // sibling counts.
    for (const bool manySiblings : {false, true}) {
        for (const QString& id : ids) {
            TCompareTree tree;
            for (int filler = 0; manySiblings && filler < 20; ++filler)
                tree.FindOrAddNode(tree.Root(), QStringLiteral("filler%1").arg(filler), -1, ntTopicFile,
                                   QString(), 0);
            // The caption is the same each time and the fifth argument sets the ID, so only the ID
            // decides whether FindChild finds this node.
            const TCompareNode* node =
                tree.FindOrAddNode(tree.Root(), QStringLiteral("caption"), -1, ntTopicFile, id, 0);
            for (const QString& other : ids) {
                // Qt's case folding is the expected answer, and both SameID and FindChild must
                // agree with it in both directions.
                const bool expected = id.toCaseFolded() == other.toCaseFolded();
                EXPECT_EQ(TCompareTree::SameID(id, other), expected)
                    << id.toStdString() << " " << other.toStdString();
                EXPECT_EQ(TCompareTree::FindChild(tree.Root(), other, ntTopicFile) == node, expected)
                    << id.toStdString() << " " << other.toStdString();
            }
        }
    }
}
