/*
 * Tests the automatic merge of a table of contents read from disk into the one held in memory.
 * Each case reads base.xml as the local tree, rereads a changed fixture into CopyTOCList as the
 * disk tree, and applies a local edit. It then merges into a temporary copy with AutoMergeWith and
 * rebuilds the local tree from that copy with AutoMergeStructureFrom. Further tests cover
 * rebuilding from a hand-made source, added and removed ID lists, the reuse list of detached
 * nodes, and merges that follow navigation references into another project.
 */
#include "tests/support/FakeProjectHost.h"

#include "project/model/QZTocXMLReader.h"
#include "project/model/QZTopicRefHelpers.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The ASSERT in this void helper stops only the helper, so a missing fixture leaves the host
// unread rather than ending the test.
void ReadFixture(FakeProjectHost& host, TQZXmlProjectLoadMode mode, const QString& name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/toc/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    TQZTocXMLReader reader;
    reader.Handler().SetProject(&host);
    reader.Handler().SetLoadMode(mode);
    reader.SetXMLSource(host.GetTOCXMLSource());
    reader.ParseString(QString::fromUtf8(file.readAll()));
}

// "1(11 12+)": IDs in tree order; + added and ~ moved by the merge, ! href
// cleared, ? a placeholder left behind. Without marks only the shape is given.
QString Dump(const TQZTopicRef& node, bool withMarks)
{
    QStringList children;
    for (int index = 0; index < node.Count(); ++index) {
        const TQZTopicRef& child = *node.GetItem(index);
        QString text = QString::number(child.ID());
        if (withMarks) {
            // Marks follow the ID in the fixed order + ~ ! ?, then children in parentheses. For
            // example, "2!(21(211 902))" is chapter 2 with its href cleared, holding 21, which
            // holds 211 and 902.
            text += child.TempModificationMode() == qzmmAdded ? QStringLiteral("+") : QString();
            text += child.TempModificationMode() == qzmmMoved ? QStringLiteral("~") : QString();
            text += child.HRef().isEmpty() ? QStringLiteral("!") : QString();
            text += child.Dummy() ? QStringLiteral("?") : QString();
        }
        if (child.Count() > 0)
            text += QLatin1Char('(') + Dump(child, withMarks) + QLatin1Char(')');
        children << text;
    }
    return children.join(QLatin1Char(' '));
}

// Appends a child at the end of the parent's children, named by its ID and with href t<id>.
// FindID's result is used unchecked, so the parent ID must exist.
void AddChild(TQZTopicRef& root, qint64 parentID, qint64 newID)
{
    TQZTopicRef* parent = root.FindID(parentID);
    TQZTopicRef* child = parent->InsertTopicRef(QByteArray::number(newID), parent->Count(), nullptr);
    child->SetID(newID);
    child->SetHRef(QStringLiteral("t%1").arg(newID));
}

struct MergeCase
{
    const char* name;
    const char* diskFixture;
    std::function<void(TQZTopicRef&)> localEdit;
    const char* expected;
    const char* conflictText;
    bool conflict;
};

// Fields per case: name, disk fixture, local edit, expected dump of the merged copy, expected
// conflict text and conflict flag. For example, when disk removes chapter 2 but it has a local
// child, chapter 2 is kept after chapter 3, which is marked moved, and a conflict text names the
// move.
const MergeCase kMergeCases[] = {
    {"identical trees", "base.xml", [](TQZTopicRef&) {}, "1(11 12) 2(21(211)) 3", "", false},
    {"addition on disk", "disk_added.xml", [](TQZTopicRef&) {}, "1(11 13+(131+) 12) 2(21(211)) 3", "", false},
    {"addition on disk beside a locally changed chapter", "disk_added.xml",
     [](TQZTopicRef& root) { AddChild(root, 11, 904); }, "1(11(904) 13+(131+) 12) 2(21(211)) 3", "", true},
    {"addition on disk beside a local addition", "disk_added.xml",
     [](TQZTopicRef& root) { AddChild(root, 1, 905); }, "1(11 13+(131+) 12 905) 2(21(211)) 3", "", false},
    {"local deletion against addition on disk", "disk_moved_into_a.xml",
     [](TQZTopicRef& root) {
         root.FindID(21)->DeleteSelf();
         AddChild(root, 1, 900);
     },
     "1(11 12 900) 2 3", "", false},
    {"removal on disk of a chapter with a local child", "disk_removed_b.xml",
     [](TQZTopicRef& root) { AddChild(root, 2, 901); }, "1(11 12) 3~ 2(21(211) 901)",
     "The chapter \"C2\" has been moved to another location.", false},
    {"removal on disk of a chapter whose child changed locally", "disk_removed_b.xml",
     [](TQZTopicRef& root) { AddChild(root, 21, 902); }, "1(11 12) 3~ 2!(21(211 902))", "", false},
    {"move to an earlier parent", "disk_moved_into_a.xml", [](TQZTopicRef&) {}, "1(11 12 21~(211~)) 2 3", "",
     false},
    {"move to a later parent", "disk_moved_into_b.xml", [](TQZTopicRef&) {}, "1(11) 2(21(211) 12+) 3", "",
     false},
};

TEST(TocMergeTest, MergesTheDiskVersionIntoTheLocalOne)
{
    for (const MergeCase& mergeCase : kMergeCases) {
        SCOPED_TRACE(mergeCase.name);
        FakeProjectHost host;
        ReadFixture(host, qzlmDefault, QStringLiteral("base.xml"));
        ReadFixture(host, qzlmReread, QString::fromLatin1(mergeCase.diskFixture));
        TQZTopicRef& local = *host.TableOfContents();
        TQZTopicRef& disk = *host.CopyTOCList.front();
        disk.ClearIDSets();
        mergeCase.localEdit(local);

        // The merge runs on a copy, so the local tree changes only through the structure rebuild
        // below.
        std::unique_ptr<TQZTopicRef> temp = local.CreateCopy(true, true);
        temp->SetTempResolveKind(qzrkTempTOC);
        temp->AutoMergeWith(&disk);

        EXPECT_EQ(Dump(*temp, true).toStdString(), mergeCase.expected);
        EXPECT_EQ(temp->TempConflictText().toStdString(), mergeCase.conflictText);
        EXPECT_EQ(temp->TempConflict(), mergeCase.conflict);
        // No detached nodes may be left in the reuse list once a merge finishes.
        EXPECT_TRUE(temp->ReusableNodes().empty());

        // The rebuild must keep existing node objects: the pointer for ID 11 stays the same, and
        // the conflict text carries over from the copy.
        const TQZTopicRef* kept = local.FindID(11);
        local.PreserveSourceNames();
        local.AutoMergeStructureFrom(temp.get());
        EXPECT_EQ(Dump(local, false), Dump(*temp, false));
        EXPECT_EQ(local.FindID(11), kept);
        EXPECT_EQ(local.TempConflictText(), temp->TempConflictText());
        EXPECT_TRUE(local.ReusableNodes().empty());
    }
}

TEST(TocMergeTest, StructureRebuildFreesNodesOnlyTheTargetHasAndCopiesNewOnes)
{
    FakeProjectHost host;
    ReadFixture(host, qzlmDefault, QStringLiteral("base.xml"));
    TQZTopicRef& target = *host.TableOfContents();
    auto source = std::make_unique<TQZTopicRef>(QByteArray("source"), qzikTableOfContents);
    // The source holds chapter 2 with a new entry 77 and a copy of 11 under it. After the rebuild
    // the target has only that shape, chapter 1 is gone, and 77 takes the target's TOC source.
    TQZTopicRef* chapter = source->Add(target.FindID(2)->CreateCopy(false, true));
    chapter->Add(std::make_unique<TQZTopicRef>(QByteArray("77"), 77, qztcTopic))
        ->SetCaption(QStringLiteral("New"), true);
    chapter->Add(target.FindID(11)->CreateCopy(false, true));

    target.AutoMergeStructureFrom(source.get());

    EXPECT_EQ(Dump(target, false), QStringLiteral("2(77 11)"));
    EXPECT_EQ(target.FindID(77)->Caption().Value(), QStringLiteral("New"));
    EXPECT_EQ(target.FindID(77)->XMLSource(), host.GetTOCXMLSource());
    EXPECT_EQ(target.FindID(1), nullptr);
}

TEST(TocMergeTest, IDListChanges)
{
    struct Case
    {
        const char* oldIDs;
        const char* newIDs;
        TQZInt64Array added;
        TQZInt64Array removed;
    };
    // IDs compare as sets, so reordering reports nothing. Removed IDs come out ascending ("10,9"
    // removes 9 then 10), and the non-numeric "x" is reported as ID 0.
    const Case cases[] = {
        {"3,1,2", "2,3,4", {4}, {1}}, {"1,2", "2,1", {}, {}}, {"", "5,10", {5, 10}, {}},
        {"10,9", "", {}, {9, 10}},    {"x,7", "7", {}, {0}},
    };
    for (const Case& idCase : cases) {
        SCOPED_TRACE(std::string(idCase.oldIDs) + " -> " + idCase.newIDs);
        TQZTopicRefChangeResults results;
        // AddedIDs is pre-filled so the test shows that GetIDListChanges replaces the list rather
        // than appending to it.
        results.AddedIDs = {99};
        GetIDListChanges(idCase.oldIDs, idCase.newIDs, results);
        EXPECT_EQ(results.AddedIDs, idCase.added);
        EXPECT_EQ(results.RemovedIDs, idCase.removed);
    }
}

TEST(TocMergeTest, ReuseListFlattensOrKeepsSubtrees)
{
    FakeProjectHost host;
    ReadFixture(host, qzlmDefault, QStringLiteral("base.xml"));
    TQZTopicRef& root = *host.TableOfContents();
    // Detached nodes in the reuse list belong to it until they are taken out.
    root.AddToReusables(root.Extract(root.FindID(2)).release(), false);
    // Chapter 2 and its descendants 21 and 211 each appear in the list, giving three entries.
    EXPECT_EQ(root.ReusableNodes().size(), 3u);
    // Taking 21 out removes both 21 and its child 211 from the list, leaving one entry. It returns
    // 21 detached, with 211 still attached and the caller as owner.
    TQZTopicRef* taken = root.FindReusable(21, true);
    EXPECT_EQ(taken->OwnedBy(), nullptr);
    EXPECT_EQ(taken->Count(), 1);
    EXPECT_EQ(root.ReusableNodes().size(), 1u);
    std::unique_ptr<TQZTopicRef> owned(taken);

    // Handing 21 back grows the list to three again, and 211 can be found in it without being
    // taken out; ClearReusables then empties it.
    root.AddToReusables(owned.release(), true);
    EXPECT_EQ(root.ReusableNodes().size(), 3u);
    EXPECT_EQ(root.FindReusable(211, false)->OwnedBy(), nullptr);
    root.ClearReusables();
    EXPECT_TRUE(root.ReusableNodes().empty());
}

} // namespace

namespace {

// Adds a topic entry with href t<id>. With a navHRef it instead becomes a navigation reference
// pointing at that target.
TQZTopicRef* AddEntry(TQZTopicRef& parent, qint64 id, const QString& navHRef = QString())
{
    TQZTopicRef* node = parent.NewTopicRef(QByteArray::number(id), id, qztcTopic, nullptr);
    node->SetHRef(navHRef.isEmpty() ? QStringLiteral("t%1").arg(id) : navHRef);
    if (!navHRef.isEmpty())
        node->SetTopicClass(qztcNavRef);
    return node;
}

TEST(TocMergeTest, NavigationReferencesMergeTheChildProjectsInBothDirections)
{
    FakeProjectHost main;
    FakeProjectHost child;
    // Each project can resolve the other by name, so "child::root" in the main project reaches the
    // child and "main::root" reaches back.
    main.Children[QStringLiteral("child")] = &child;
    child.Children[QStringLiteral("main")] = &main;
    AddEntry(*main.TableOfContents(), 5, QStringLiteral("child::root"));
    AddEntry(*main.CopyTOCList.front(), 5, QStringLiteral("child::root"));
    for (TQZTopicRef* root : {child.TableOfContents(), child.CopyTOCList.front().get()}) {
        AddEntry(*root, 1);
        AddEntry(*root, 2);
    }
    // Only the child's disk copy gains entry 3, so the merge started on the main project must
    // reach the child through the navigation reference to add it.
    AddEntry(*child.CopyTOCList.front(), 3);
    for (TQZTopicRef* root : {child.TableOfContents(), child.CopyTOCList.front().get()})
        AddEntry(*root, 9, QStringLiteral("main::root"));
    for (FakeProjectHost* project : {&main, &child}) {
        // ID sets and user changes are cleared on both projects, so the merge sees no local edits.
        project->TableOfContents()->ClearIDSets();
        project->TableOfContents()->ClearUserChanges(true);
        project->CopyTOCList.front()->ClearIDSets();
    }

    main.TableOfContents()->AutoMergeWith(main.CopyTOCList.front().get());

    // The child's in-memory tree gains 3, marked as added, while the main tree keeps only its
    // navigation reference.
    EXPECT_EQ(Dump(*child.TableOfContents(), true), QStringLiteral("1 2 3+ 9"));
    EXPECT_EQ(Dump(*main.TableOfContents(), true), QStringLiteral("5"));
}

} // namespace
