/*
 * Exercises the table-of-contents handling of a master project whose main table merges a child
 * project's main table through a navref at node 3. The child is reached through a namespace entry
 * named "child". The fixture registers the child's text under its file in the shared world before
 * reading the master, so the child can be read when its namespace's store is first used. The tests
 * cover resolving "namespace::title" and "namespace::node" references, temporary copies, rereads
 * that touch only tables with a copy, merged searches and counts, and where the default topic
 * comes from.
 */
#include "tests/support/InMemoryStore.h"
#include "tests/support/ProjectText.h"

#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"

#include <gtest/gtest.h>

namespace {

// Topic data type set passed to the searches that look only at the master's own topics.
const TQZTopicDataTypes kOwnTopics{1};

// The child's main table of contents holds node 11; its second, "Extra", node 12.
const QString kChildProject = QStringLiteral(R"(<helpproject>
  <map defaulttopic="cintro"><topicref id="11" href="cintro"/></map>
  <map title="Extra" id="7"><topicref id="12" href="cextra"/></map>
</helpproject>)");

// A master whose main table of contents merges the child's main one at node 3.
const QString kMasterProject = QStringLiteral(R"(<helpproject>
  <map defaulttopic="intro">
    <topicref id="1" href="intro"><topicref id="2" href="details"/></topicref>
    <navref id="3" href="child::"/>
  </map>
  <map title="Second" id="77" defaulttopic="second"><topicref id="5" href="intro"/></map>
</helpproject>)");

// Each test builds a fresh world and master store, so no state carries from one test to the next.
class DescriptorTOC : public testing::Test
{
protected:
    DescriptorTOC()
    {
        // Registered before the master is read, so the child project's text is available once the
        // namespace opens its store.
        world->Projects[kChildProjectFile] = [](TQZProjectDescriptor& child) {
            ReadProjectText(child, kChildProject);
        };
        ReadProjectText(project(), kMasterProject);
        // The href is relative to the master's folder, which points it at the child file
        // registered above.
        project().Namespaces().Add(QStringLiteral("child"))->SetHRef(QStringLiteral("child/child.qzxp"));
    }

    TQZProjectDescriptor& project() { return master.Project(); }
    TQZProjectDescriptor& child()
    {
        // Walks through the namespace entry and its store on every call rather than keeping a
        // pointer, so it answers for whatever project is currently bound there.
        return project().Namespaces().FindItem(QStringLiteral("child"))->DAL()->Project();
    }

    std::shared_ptr<InMemoryStore::TWorld> world = std::make_shared<InMemoryStore::TWorld>();
    InMemoryStore master{InMemoryStore::Reading, kMasterProjectFile, world};
};

} // namespace

TEST_F(DescriptorTOC, AReferenceResolvesToTheChildsTableOfContentsByTitleElseItsFirst)
{
    TQZTopicRef* childMain = child().TableOfContents();
    TQZTopicRef* childExtra = child().TOCList()[1].get();
    // Namespace and title both match regardless of case. An unknown or empty title falls back to
    // the child's main table, while an unknown namespace or a reference without "::" yields null.
    const struct
    {
        const char* reference;
        TQZTopicRef* expected;
    } cases[] = {
        {"child::Extra", childExtra}, {"CHILD::extra", childExtra}, {"child::No such title", childMain},
        {"child::", childMain},       {"other::Extra", nullptr},    {"Extra", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(project().ResolveTopicRef(QString::fromUtf8(c.reference)), c.expected) << c.reference;
}

TEST_F(DescriptorTOC, AReferenceWithoutSeparatorResolvesOnlyIntoAChildNamedFILE)
{
    EXPECT_EQ(project().ResolveTopicRef(QStringLiteral("Extra")), nullptr);

    // Adding a namespace named FILE that points at the same child makes the separator-less "Extra"
    // resolve, as a title inside that namespace.
    project().Namespaces().Add(QStringLiteral("FILE"))->SetHRef(QStringLiteral("child/child.qzxp"));

    TQZTopicRef* resolved = project().ResolveTopicRef(QStringLiteral("Extra"));
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->Title(), QStringLiteral("Extra"));
    EXPECT_EQ(project().ResolveDAL(QStringLiteral("Extra")),
              project().Namespaces().FindItem(QStringLiteral("FILE"))->OpenedDAL());
}

TEST_F(DescriptorTOC, ResolvingANodeSearchesTheChildsRootOfTheResolveKind)
{
    TQZTopicRef* node11 = child().TableOfContents()->FindID(11);
    // A node ID is searched only in the child root of the given kind. Node 12 lives in the Extra
    // table, so the main table misses it. "root", in any case, names the root itself. The temp
    // kind finds nothing while no temporary copy exists.
    const struct
    {
        const char* reference;
        TQZResolveKind kind;
        TQZTopicRef* expected;
    } cases[] = {
        {"child::11", qzrkTOC, node11},
        {"child::12", qzrkTOC, nullptr},
        {"child::root", qzrkTOC, child().TableOfContents()},
        {"child::ROOT", qzrkTOCCopy, child().CopyOfTableOfContents()},
        {"child::11", qzrkTempTOC, nullptr},
        {"none::root", qzrkTOC, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(project().ResolveTopicRefEx(QString::fromUtf8(c.reference), c.kind), c.expected)
            << c.reference;

    // After the master creates its temporary copy with true as the second argument, the child has
    // a TempTOC too, and the reference resolves to a node of that copy rather than the original
    // node 11.
    project().TempCreateTOCCopy(0, true);
    TQZTopicRef* copied = project().ResolveTopicRefEx(QStringLiteral("child::11"), qzrkTempTOC);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, node11);
    EXPECT_EQ(copied->GetMainRef(), child().TempTOC());
}

TEST_F(DescriptorTOC, ATemporaryCopyTakesTheRootOfTheIDOrElseTheFirstWithTheSameIDs)
{
    // ID 77 names the Second table, whose first node is 5. ID 999 matches no table, so the copy is
    // taken from the first table, whose first node is 1.
    const struct
    {
        qint64 id;
        qint64 expectedNode;
    } cases[] = {{77, 5}, {999, 1}};
    for (const auto& c : cases) {
        project().TempCreateTOCCopy(c.id, false);
        TQZTopicRef* copy = project().TempTOC();
        ASSERT_NE(copy, nullptr) << c.id;
        EXPECT_EQ(copy->TempResolveKind(), qzrkTempTOC);
        EXPECT_EQ(project().MainTOCOf(qzrkTempTOC), copy);
        ASSERT_GT(copy->Count(), 0);
        EXPECT_EQ(copy->GetItem(0)->ID(), c.expectedNode) << c.id;
        // The copy keeps the node IDs but holds its own nodes, distinct from the ones FindTOCEntry
        // returns.
        EXPECT_NE(copy->GetItem(0), project().FindTOCEntry(QString::number(c.expectedNode), true));
        // Frees the copy before the next case creates another; afterwards TempTOC is null.
        project().TempFreeCopy(false);
        EXPECT_EQ(project().TempTOC(), nullptr);
    }
}

TEST_F(DescriptorTOC, ARereadUpdatesOnlyTheTablesThatHaveACopy)
{
    ASSERT_EQ(project().CopyOfTOCList().size(), 1u);
    // Nodes 1 and 5 are placed in the copy as if they had been read from disk, each with a new
    // caption, modified value and ID set.
    TQZTopicRef* disk = project().CopyOfTableOfContents();
    for (const qint64 id : {1, 5}) {
        TQZTopicRef* read = disk->NewTopicRef(QByteArray::number(id), id, qztcTopic, nullptr);
        read->SetCaption(QStringLiteral("from disk"), false);
        read->SetModified(2.0);
        read->SetIDSet("42");
    }
    TQZTopicRef* first = project().FindTOCEntry(QStringLiteral("1"), false);
    TQZTopicRef* fifth = project().FindTOCEntry(QStringLiteral("5"), true);
    // Records a user change on node 1 so that the reread has a pending change to clear.
    first->ChangedByUser(qzctChildMoved);

    project().RereadTOC(-1, false);
    project().RereadTOC(5, false);

    // The main table, the only one with a copy, takes the disk values and drops its pending
    // changes. Node 5 in the Second table has no copy, so it keeps its own caption and ID set.
    EXPECT_EQ(first->Caption().Value(), QStringLiteral("from disk"));
    EXPECT_EQ(first->IDSet(), QByteArray("42"));
    EXPECT_TRUE(first->TempChanges().IsEmpty());
    EXPECT_NE(fifth->Caption().Value(), QStringLiteral("from disk"));
    EXPECT_NE(fifth->IDSet(), QByteArray("42"));
}

TEST_F(DescriptorTOC, MergedSearchesAndCountsEnterTheChildThroughTheNavigationEntry)
{
    // "cintro" belongs to the child, so a search over the master's own topics finds nothing. The
    // V-prefixed searches below also walk into the child through the navref.
    EXPECT_EQ(project().FindTOCEntryByTopicID(QStringLiteral("cintro"), kOwnTopics, true), nullptr);

    TQZTopicRef* found = project().VFindTOCEntryByTopicID(QStringLiteral("cintro"));

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetMainRef(), child().TableOfContents());
    EXPECT_EQ(project().VFindTOCEntry(QStringLiteral("11")), found);
    EXPECT_EQ(project().GetTOCCount(), 3);
    EXPECT_EQ(project().MergedChildTOCs(qzrkTOC), std::vector<TQZTopicRef*>{child().TableOfContents()});
    // The namespace name matches regardless of case, and the first master entry that points into
    // it is the navref node 3.
    EXPECT_EQ(project().FindFirstNamespaceTOCEntry(QStringLiteral("CHILD"), false)->ID(), 3);
}

TEST_F(DescriptorTOC, EachTableThatHoldsATopicIsListedByTitle)
{
    const struct
    {
        bool allTOCs;
        QStringList titles;
    } cases[] = {{false, {"Table of Contents"}}, {true, {"Table of Contents", "Second"}}};
    // "intro" appears in the main table and, as node 5, in Second. With allTOCs false, only the
    // main table's title is listed.
    for (const auto& c : cases) {
        delphi::TStringList lines;
        project().FillTOCEntryListByTopicID(QStringLiteral("intro"), kOwnTopics, c.allTOCs, lines);
        QStringList titles;
        for (int i = 0; i < lines.Count(); ++i)
            titles << lines[i];
        EXPECT_EQ(titles, c.titles) << c.allTOCs;
    }
    // The lookup by topic ID ignores case and finds both entries.
    EXPECT_EQ(project().GetTOCEntryArrayByTopicID(QStringLiteral("INTRO")).size(), 2u);
    EXPECT_TRUE(project().ExistsTOCEntryByTopicID(QStringLiteral("details"), kOwnTopics, false));
    EXPECT_EQ(project().FindTOCEntryByTopicIDEx(QStringLiteral("details"), kOwnTopics, nullptr), nullptr);
}

TEST_F(DescriptorTOC, TheDefaultTopicComesFromTheTableThenTheMainOneThenTheConfiguration)
{
    TQZTopicRef* second = project().TOCList()[1].get();
    // A node of the Second table takes its own table's default topic, and a null node takes the
    // main table's.
    EXPECT_EQ(project().GetDefaultTopicID(second->GetItem(0)), QStringLiteral("second"));
    EXPECT_EQ(project().GetDefaultTopicID(nullptr), QStringLiteral("intro"));

    // With the main table's default cleared, the CONTENTS value of the PROJECT config group is
    // used instead.
    project().TableOfContents()->SetDefaultTopic(QString());
    project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("CONTENTS"), QStringLiteral("start"));
    EXPECT_EQ(project().GetDefaultTopicID(nullptr), QStringLiteral("start"));
}

TEST_F(DescriptorTOC, ConflictMarksOfTheMainTableMarkTheirSourcesModified)
{
    TQZTopicRef* node = project().FindTOCEntry(QStringLiteral("2"), false);
    // Clearing first shows that the conflict evaluation is what sets Modified.
    node->XMLSource()->ClearModifiedState();
    node->SetTempConflict(true);

    project().EvaluateResettedTOCIDs();

    EXPECT_TRUE(node->XMLSource()->Modified());
}
