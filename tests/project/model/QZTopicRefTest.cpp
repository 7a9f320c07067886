/*
 * Exercises TQZTopicRef trees under a fake project host. Covered are creation and insertion,
 * binding to XML sources, change tracking, data types, navigation within one or all tables of
 * contents, modify checks, lookups, extraction, copies and sorting, plus merged child projects in
 * a second fixture. Most tests build the tree 1(11 12(121)) 2 and read back child IDs through Ids.
 */
#include "tests/support/FakeProjectHost.h"

#include "core/QZHooks.h"
#include "project/model/QZTopicRef.h"
#include "project/xml/QZXMLSource.h"

#include <gtest/gtest.h>

namespace {

// A project whose main table of contents is bound to the TOC file.
class TopicRefTest : public ::testing::Test
{
protected:
    // Binding root to the TOC source lets new children inherit it, which several tests rely on.
    TopicRefTest() { root().SetXMLSource(host.GetTOCXMLSource()); }

    TQZTopicRef& root() { return *host.TableOfContents(); }
    // Name and ID are both id, so FindID and name lookups reach the same node.
    TQZTopicRef* Add(TQZTopicRef& parent, qint64 id, const QString& caption = QString())
    {
        TQZTopicRef* child = parent.NewTopicRef(QByteArray::number(id), id, qztcTopic, nullptr);
        child->SetCaption(caption, true);
        return child;
    }
    // 1(11 12(121)) 2
    void BuildSmallTree()
    {
        TQZTopicRef* first = Add(root(), 1, QStringLiteral("b"));
        Add(*first, 11);
        Add(*Add(*first, 12), 121);
        Add(root(), 2, QStringLiteral("A"));
    }
    // Lists only the IDs of direct children, comma-separated.
    static QString Ids(const TQZTopicRef& node)
    {
        QStringList ids;
        for (int index = 0; index < node.Count(); ++index)
            ids << QString::number(node.GetItem(index)->ID());
        return ids.join(QLatin1Char(','));
    }

    FakeProjectHost host;
};

TEST_F(TopicRefTest, NewNodesStartWithTheDefaults)
{
    // A node built from a name alone has no project, source, parent or index until it is placed in
    // a tree.
    TQZTopicRef node(QByteArray("x"));
    EXPECT_EQ(node.TopicClass(), qztcTopicRef);
    EXPECT_EQ(node.TopicType(), qztcTopic);
    EXPECT_EQ(node.InternalKind(), qzikChild);
    EXPECT_EQ(node.Build(), QStringLiteral("ALL"));
    EXPECT_EQ(node.ID(), 0);
    EXPECT_EQ(node.Icon(), 0);
    EXPECT_EQ(node.XMLSource(), nullptr);
    EXPECT_EQ(node.Index(), -1);
    EXPECT_EQ(node.GetDataType(), 0);
}

TEST_F(TopicRefTest, FindOrAddReturnsAnExistingChildUnchanged)
{
    TQZTopicRef* first = root().NewTopicRef(QByteArray("Abc"), nullptr);
    EXPECT_EQ(first->ID(), 0);
    EXPECT_TRUE(root().TempChanges().Contains(qzctChildAdded));
    root().ClearUserChanges(false);

    // Names match regardless of letter case: asking for aBC returns the Abc node and records no
    // change.
    EXPECT_EQ(root().NewTopicRef(QByteArray("aBC"), nullptr), first);
    EXPECT_TRUE(root().TempChanges().IsEmpty());
    EXPECT_EQ(root().Count(), 1);

    // An empty name makes the node take a fresh ID as its name, along with the parent's project
    // and source.
    TQZTopicRef* unnamed = root().NewTopicRef(QByteArray(), nullptr);
    EXPECT_NE(unnamed->ID(), 0);
    EXPECT_EQ(unnamed->Name(), QByteArray::number(unnamed->ID()));
    EXPECT_EQ(unnamed->OwnedBy(), &root());
    EXPECT_EQ(unnamed->Project(), &host);
    EXPECT_EQ(unnamed->XMLSource(), host.GetTOCXMLSource());
}

// Inside BeginUpdate and EndUpdate, additions leave TempChanges empty; the insert test uses this
// to build its starting children.
TEST_F(TopicRefTest, ReadingInsideAnUpdateRecordsNoChange)
{
    host.BeginUpdate();
    root().NewTopicRef(QByteArray("1"), nullptr);
    host.EndUpdate();
    EXPECT_TRUE(root().TempChanges().IsEmpty());
}

TEST_F(TopicRefTest, InsertPlacesTheNodeAndRecordsTheAddition)
{
    const struct
    {
        int index;
        const char* order;
    } cases[] = {{0, "9,1,2"}, {1, "1,9,2"}, {2, "1,2,9"}, {7, "1,2,9"}};
    for (const auto& insertCase : cases) {
        SCOPED_TRACE(insertCase.index);
        FakeProjectHost project;
        TQZTopicRef& parent = *project.TableOfContents();
        project.BeginUpdate();
        Add(parent, 1);
        Add(parent, 2);
        project.EndUpdate();
        // SetID(9) after insertion lets Ids show where the node went.
        parent.InsertTopicRef(QByteArray("9"), insertCase.index, nullptr)->SetID(9);
        EXPECT_EQ(Ids(parent).toStdString(), insertCase.order);
        EXPECT_TRUE(parent.TempChanges().Contains(qzctChildAdded));
    }
}

// A child of a node bound to the main project source inherits that source. After one child has
// been moved to the TOC file, the next new child gets the TOC file too.
TEST_F(TopicRefTest, NewEntriesStayInTheTOCFileWhenTheParentIsInTheProjectFile)
{
    TQZTopicRef extra(QByteArray("extra"), qzikTableOfContents);
    extra.SetProject(&host);
    extra.SetXMLSource(host.MainXMLSource());
    TQZTopicRef* first = extra.NewTopicRef(QByteArray(), nullptr);
    EXPECT_EQ(first->XMLSource(), host.MainXMLSource());
    first->SetXMLSource(host.GetTOCXMLSource());
    EXPECT_EQ(extra.NewTopicRef(QByteArray(), nullptr)->XMLSource(), host.GetTOCXMLSource());
}

// PreserveSourceNames lets an unbound node find its source again when bound. A fresh subtree bound
// under chapter takes chapter's source for itself and its child, while one bound under root gets
// the TOC file.
TEST_F(TopicRefTest, BindingFindsTheSourceToWriteTo)
{
    TQZXMLSource* other = host.MainXMLSource()->NewXMLSource(QStringLiteral("Maps/other.xml"));
    TQZTopicRef* chapter = Add(root(), 1);
    chapter->SetXMLSource(other);

    auto preserved = std::make_unique<TQZTopicRef>(QByteArray("2"), 2, qztcTopic);
    preserved->SetXMLSource(other);
    preserved->PreserveSourceNames();
    preserved->SetXMLSource(nullptr);
    // Index 0 puts the node before 1, giving 2,1.
    EXPECT_EQ(root().BindChildTopicRef(std::move(preserved), 0, nullptr)->XMLSource(), other);

    auto fresh = std::make_unique<TQZTopicRef>(QByteArray("3"), 3, qztcTopic);
    fresh->Add(std::make_unique<TQZTopicRef>(QByteArray("31"), 31, qztcTopic));
    // Chapter has no children, so index 5 simply appends.
    TQZTopicRef* bound = chapter->BindChildTopicRef(std::move(fresh), 5, nullptr);
    EXPECT_EQ(bound->XMLSource(), other);
    EXPECT_EQ(bound->GetItem(0)->XMLSource(), other);

    auto underRoot = std::make_unique<TQZTopicRef>(QByteArray("4"), 4, qztcTopic);
    // Index 9 is past the end and appends, giving 2,1,4.
    EXPECT_EQ(root().BindChildTopicRef(std::move(underRoot), 9, nullptr)->XMLSource(),
              host.GetTOCXMLSource());
    EXPECT_EQ(Ids(root()), QStringLiteral("2,1,4"));

    // Binding a node already in the tree moves it, here to the front, rather than adding a second
    // one.
    root().BindChildTopicRef(root().FindID(4), 0, nullptr);
    EXPECT_EQ(Ids(root()), QStringLiteral("4,2,1"));
}

// Setting a value equal to the current one, an empty href on a new node or the default build ALL,
// leaves the source unmodified; only a real change marks it.
TEST_F(TopicRefTest, SettersMarkTheSourceOnlyOnChange)
{
    TQZTopicRef* node = Add(root(), 1);
    host.GetTOCXMLSource()->RestoreModifiedState(false);
    node->SetHRef(QString());
    node->SetBuild(QStringLiteral("ALL"));
    EXPECT_FALSE(host.GetTOCXMLSource()->Modified());
    node->SetCaption(QStringLiteral("New"), true);
    EXPECT_TRUE(host.GetTOCXMLSource()->Modified());
}

// Rows show that a topic without href gives 0 even with a domain, while script and web link types
// need no href, and a nav ref ignores the other inputs.
TEST_F(TopicRefTest, DataTypeFollowsClassTypeHRefAndDomain)
{
    const struct
    {
        TQZTopicClass topicClass;
        TQZTopicType type;
        const char* href;
        const char* domain;
        int dataType;
    } cases[] = {
        {qztcNavRef, qztcScript, "a", "", 9},       {qztcTopicRef, qztcScript, "", "", 3},
        {qztcTopicRef, qztcWebLink, "", "d", 4},    {qztcTopicRef, qztcTopic, "a", "", 1},
        {qztcTopicRef, qztcTopic, "a", "other", 2}, {qztcTopicRef, qztcTopic, "", "other", 0},
    };
    for (const auto& typeCase : cases) {
        TQZTopicRef node(QByteArray("n"));
        node.SetTopicClass(typeCase.topicClass);
        node.SetTopicType(typeCase.type);
        node.SetHRef(QString::fromLatin1(typeCase.href));
        node.SetDomain(QString::fromLatin1(typeCase.domain));
        EXPECT_EQ(node.GetDataType(), typeCase.dataType) << typeCase.href << " " << typeCase.domain;
    }
}

TEST_F(TopicRefTest, NavigationWalksInDocumentOrder)
{
    BuildSmallTree();
    QStringList forward;
    // The forward walk visits each parent before its children, depth first; the backward walk from
    // 2 is its exact mirror.
    for (TQZTopicRef* node = root().GetNextReference(); node; node = node->GetNextReference())
        forward << QString::number(node->ID());
    EXPECT_EQ(forward.join(QLatin1Char(',')), QStringLiteral("1,11,12,121,2"));

    QStringList backward;
    for (TQZTopicRef* node = root().FindID(2); node; node = node->GetPreviousReference())
        backward << QString::number(node->ID());
    EXPECT_EQ(backward.join(QLatin1Char(',')), QStringLiteral("2,121,12,11,1"));

    EXPECT_EQ(root().GetLastChildReference()->ID(), 2);
    // The last child reference is the deepest last descendant, 121, not 1's direct last child 12.
    EXPECT_EQ(root().FindID(1)->GetLastChildReference()->ID(), 121);
    // Levels count from 0 for root's children, so 121 under 12 under 1 is level 2. Its absolute
    // index 3 counts the nodes before it in document order.
    EXPECT_EQ(root().FindID(121)->GetReferenceLevel(), 2);
    EXPECT_EQ(root().FindID(121)->GetAbsoluteIndex(), 3);
    EXPECT_EQ(root().FindID(121)->GetMainRef(), &root());
    EXPECT_TRUE(root().FindID(121)->IsInMainTOC());
    // The count includes 11 itself plus 12, 121 and 2; root's total counts every node below it.
    EXPECT_EQ(root().FindID(11)->GetTotalNextCount(), 4);
    EXPECT_EQ(root().GetTotalCount(), 5);
}

TEST_F(TopicRefTest, NavigationContinuesIntoTheNextTableOfContents)
{
    BuildSmallTree();
    host.AddTOCEntry(host.CreateTOCEntry(QString(), qzikTableOfContents), qzlmDefault);
    auto third = host.CreateTOCEntry(QString(), qzikTableOfContents);
    Add(*third, 7);
    host.AddTOCEntry(std::move(third), qzlmDefault);

    // GetNextReference stops at the end of its own TOC. The all-TOCs walk skips the empty second
    // TOC and reaches 7 in the third, and inside a TOC both walks agree.
    EXPECT_EQ(root().FindID(2)->GetNextReference(), nullptr);
    EXPECT_EQ(root().FindID(2)->GetNextReferenceAllTOCs()->ID(), 7);
    EXPECT_EQ(root().FindID(11)->GetNextReferenceAllTOCs()->ID(), 12);
}

TEST_F(TopicRefTest, ModifyChecksAskTheSourceTheStoreAndTheTopicFile)
{
    BuildSmallTree();
    TQZFileAccess& access = host.MainXMLSource()->FileAccess();
    // The hooks report every file as writable, so the outcomes below depend on the source and the
    // version control state only.
    access.SetOnFileAccessProperties([](const QString&, TQZFileProperties&) { return qzrcOk; });
    access.SetOnFileAccessFileInfo(
        [](IQZFile*, TQZFileInfoType info) { return delphi::Variant(info == qzitCanWrite); });
    TQZXMLSource* source = host.MainXMLSource()->NewXMLSourceAndFile(
        QStringLiteral("Maps/part.xml"), QStringLiteral("part.xml"), QStringLiteral("maps/"));
    TQZTopicRef& chapter = *root().FindID(1);
    // With its inherited source the node cannot modify; binding it to the new part file allows it.
    EXPECT_FALSE(chapter.CanModifyTOC());
    chapter.SetXMLSource(source);
    EXPECT_TRUE(chapter.CanModifyTOC());
    host.VCSSupported = true;
    // With manual check-out under version control, the file must be checked out by the current
    // user. A read-only source refuses whatever the store says.
    host.ManualCheckOut = true;
    EXPECT_FALSE(chapter.CanModifyTOC());
    host.VCSStatuses[QStringLiteral("maps/part.xml")] = TQZSCCQueryStatus{sfCheckedOutByCurrentUser};
    EXPECT_TRUE(chapter.CanModifyTOC());
    source->SetReadOnlyState(true);
    EXPECT_FALSE(chapter.CanModifyTOC());

    // With no href there is no file to check. An href needs an existing topic file, which PutTopic
    // creates, and a script type is refused.
    EXPECT_TRUE(chapter.CanModifyTopic());
    chapter.SetHRef(QStringLiteral("intro"));
    EXPECT_FALSE(chapter.CanModifyTopic());
    host.PutTopic(QStringLiteral("intro"), QByteArray());
    EXPECT_TRUE(chapter.CanModifyTopic());
    chapter.SetHRef(QString());
    chapter.SetTopicType(qztcScript);
    EXPECT_FALSE(chapter.CanModifyTopic());
}

TEST_F(TopicRefTest, LookupsIgnoreLetterCaseAndFindTheFirstMatch)
{
    BuildSmallTree();
    root().FindID(12)->SetHRef(QStringLiteral("Topic"));
    root().FindID(121)->SetHRef(QStringLiteral("topic"));
    root().FindID(121)->SetDomain(QStringLiteral("other"));

    EXPECT_EQ(root().FindItemRecursive(QByteArray("121"))->ID(), 121);
    // The braces hold data types as in the data type table. 12 is a local topic, type 1, while 121
    // with its other domain is type 2, so each set finds a different node. Without the set, the
    // array collects both matches.
    EXPECT_EQ(root().FindItemByHRefRecursive(QStringLiteral("TOPIC"), {1})->ID(), 12);
    EXPECT_EQ(root().FindItemByHRefRecursive(QStringLiteral("TOPIC"), {2})->ID(), 121);
    TQZTopicRefArray matches;
    root().GetItemArrayByHRefRecursive(QStringLiteral("topic"), matches);
    EXPECT_EQ(matches.size(), 2u);

    // Inserting an existing name returns the existing node, as NewTopicRef does, instead of adding
    // a twin.
    TQZTopicRef* twin = root().InsertTopicRef(QByteArray("1"), 0, nullptr);
    EXPECT_EQ(twin, root().FindID(1));
    root().FindID(2)->SetName(QByteArray("Renamed"));
    EXPECT_EQ(root().FindItem(QByteArray("renamed"))->ID(), 2);
    // After renaming, the old name 2 no longer finds the node.
    EXPECT_EQ(root().FindItem(QByteArray("2")), nullptr);
    EXPECT_EQ(root().FindItemIndex(QByteArray("RENAMED")), 1);
}

TEST_F(TopicRefTest, DetachedNodesLoseOwnerAndProject)
{
    BuildSmallTree();
    // Extract hands over ownership and clears owner and project on the extracted node only; its
    // children stay owned by it.
    std::unique_ptr<TQZTopicRef> chapter = root().Extract(root().FindID(1));
    EXPECT_EQ(chapter->OwnedBy(), nullptr);
    EXPECT_EQ(chapter->Project(), nullptr);
    EXPECT_EQ(chapter->GetItem(0)->OwnedBy(), chapter.get());
    // A node that is no longer a child cannot be extracted again, so the call returns nullptr.
    EXPECT_EQ(root().Extract(chapter.get()), nullptr);
}

TEST_F(TopicRefTest, CopiesKeepOrRenewIDs)
{
    BuildSmallTree();
    TQZTopicRef& chapter = *root().FindID(1);
    chapter.ChangedByUser(qzctChildMoved);

    // Keeping IDs copies ID, caption, source and change flags down the whole subtree.
    std::unique_ptr<TQZTopicRef> same = chapter.CreateCopy(true, true);
    EXPECT_EQ(same->ID(), 1);
    EXPECT_EQ(same->Caption().Value(), QStringLiteral("b"));
    EXPECT_EQ(same->XMLSource(), chapter.XMLSource());
    EXPECT_TRUE(same->TempChanges().Contains(qzctChildMoved));
    EXPECT_EQ(same->GetItem(1)->GetItem(0)->ID(), 121);

    // Without kept IDs, every copied node gets a new ID and takes its name from it.
    std::unique_ptr<TQZTopicRef> renewed = chapter.CreateCopy(true, false);
    EXPECT_NE(renewed->ID(), 1);
    EXPECT_EQ(renewed->Name(), QByteArray::number(renewed->ID()));
    EXPECT_NE(renewed->GetItem(0)->ID(), 11);

    // A dummy copy keeps the ID but drops the source and the children.
    std::unique_ptr<TQZTopicRef> dummy = chapter.CreateDummyCopy(false);
    EXPECT_TRUE(dummy->Dummy());
    EXPECT_EQ(dummy->ID(), 1);
    EXPECT_EQ(dummy->XMLSource(), nullptr);
    EXPECT_EQ(dummy->Count(), 0);
}

TEST_F(TopicRefTest, SortAndFlatten)
{
    BuildSmallTree();
    // Sorting compares captions, b for 1 and A for 2, and reorders only direct children.
    root().Sort(qzsoAscending);
    EXPECT_EQ(Ids(root()), QStringLiteral("2,1"));
    root().Sort(qzsoDescending);
    EXPECT_EQ(Ids(root()), QStringLiteral("1,2"));
    // FlattenItems lifts every descendant into root in document order.
    root().FlattenItems();
    EXPECT_EQ(Ids(root()), QStringLiteral("1,11,12,121,2"));
}

// The main project merges the child project "child", whose tables of contents are "Guide" and an untitled
// one.
class MergedProjectTest : public TopicRefTest
{
protected:
    MergedProjectTest()
    {
        // Registered under this name, child resolves hrefs of the form child:: in nav refs.
        host.Children[QStringLiteral("child")] = &child;
        child.TableOfContents()->SetTitle(QStringLiteral("Guide"));
        Add(*child.TableOfContents(), 501);
        Add(*child.TableOfContents(), 502)->SetHRef(QStringLiteral("deep"));
        auto untitled = child.CreateTOCEntry(QString(), qzikTableOfContents);
        Add(*untitled, 601);
        child.AddTOCEntry(std::move(untitled), qzlmDefault);
    }
    // Appends to root a nav ref whose href names a project and a TOC, merged as given.
    TQZTopicRef* NavRef(qint64 id, const QString& href, TQZProjectMergeType merge)
    {
        TQZTopicRef* node = Add(root(), id);
        node->SetTopicClass(qztcNavRef);
        node->SetHRef(href);
        node->SetMerge(merge);
        return node;
    }

    FakeProjectHost child;
};

TEST_F(MergedProjectTest, DisplayNameNamesTheResolvedTableOfContents)
{
    // The display name is the resolved TOC's title plus the project. Once Guide's title is
    // cleared, the unmatched name x shows as Table of Contents. An unknown project leaves the raw
    // href.
    EXPECT_EQ(NavRef(1, QStringLiteral("child::Guide"), qzmtCompile)->DisplayName(),
              QStringLiteral("Guide in (child)"));
    child.TableOfContents()->SetTitle(QString());
    EXPECT_EQ(NavRef(2, QStringLiteral("child::x"), qzmtCompile)->DisplayName(),
              QStringLiteral("Table of Contents in (child)"));
    EXPECT_EQ(NavRef(3, QStringLiteral("missing::Guide"), qzmtCompile)->DisplayName(),
              QStringLiteral("missing::Guide"));
}

TEST_F(MergedProjectTest, MergedViewReplacesCompileTimeReferences)
{
    Add(root(), 1);
    NavRef(2, QStringLiteral("child::Guide"), qzmtCompile);
    NavRef(3, QStringLiteral("child::Guide"), qzmtRuntime);
    NavRef(4, QStringLiteral("missing::Guide"), qzmtCompile);

    TQZTopicRefArray items;
    // Compile-time references are replaced by the referenced TOC's children 501 and 502. The
    // runtime reference stays as node 3, and the unresolved one disappears.
    root().VItemsToList(items);
    QStringList ids;
    for (const TQZTopicRef* item : items)
        ids << QString::number(item->ID());
    EXPECT_EQ(ids.join(QLatin1Char(',')), QStringLiteral("1,501,502,3"));
    EXPECT_EQ(root().GetVItem(2)->ID(), 502);
    EXPECT_EQ(root().GetVItem(4), nullptr);
    EXPECT_EQ(root().GetTotalCountWithMerges(), 5);
    // With true the search matches 502's href deep regardless of letter case; with false it
    // matches by name.
    EXPECT_EQ(root().VFindItemRecursive(QStringLiteral("DEEP"), true)->ID(), 502);
    EXPECT_EQ(root().VFindItemRecursive(QStringLiteral("501"), false)->ID(), 501);
}

TEST_F(MergedProjectTest, ProjectsThatMergeEachOtherDoNotLoopForEver)
{
    // child merges main back through 503; the merged views must still end, listing two items and
    // failing searches instead of recursing.
    child.Children[QStringLiteral("main")] = &host;
    TQZTopicRef* back = Add(*child.TableOfContents(), 503);
    back->SetTopicClass(qztcNavRef);
    back->SetHRef(QStringLiteral("main::x"));
    NavRef(2, QStringLiteral("child::Guide"), qzmtCompile);

    TQZTopicRefArray items;
    root().VItemsToList(items);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_GT(root().GetTotalCountWithMerges(), 0);
    EXPECT_EQ(root().VFindItemRecursive(QStringLiteral("nothing"), true), nullptr);
}

TEST_F(MergedProjectTest, DuplicateCopiesTheTopicFileUnderAFreeID)
{
    QStringList warnings;
    // Collects shown messages as kind plus text so that refused writes can be checked.
    QZShowMessageHook = [&](void*, int kind, const QString& text) {
        warnings << QString::number(kind) + " " + text;
    };
    TQZTopicRef* chapter = Add(root(), 1, QStringLiteral("Intro"));
    chapter->SetHRef(QStringLiteral("intro"));
    Add(*chapter, 11)->SetHRef(QStringLiteral("unreadable"));
    host.PutTopic(QStringLiteral("intro"), QByteArray("<topic/>"));
    child.PutTopic(QStringLiteral("intro"), QByteArray("old"));
    // Since child already has intro and intro_2, the copy takes intro_3, numbers its caption to
    // match, and copies the topic file's content into child. The subnode whose topic has no file
    // keeps its href.
    child.PutTopic(QStringLiteral("intro_2"), QByteArray("old"));

    std::unique_ptr<TQZTopicRef> copy =
        chapter->CreateTopicDuplicate(true, false, &child, child.GetTOCXMLSource());
    EXPECT_EQ(copy->HRef(), QStringLiteral("intro_3"));
    EXPECT_EQ(copy->Caption().Value(), QStringLiteral("Intro 3"));
    EXPECT_EQ(copy->Project(), &child);
    EXPECT_NE(copy->ID(), 1);
    EXPECT_EQ(static_cast<FakeStoredFile*>(child.FileGet(QStringLiteral("topics/intro_3.xml")))->Content,
              QByteArray("<topic/>"));
    EXPECT_EQ(copy->GetItem(0)->HRef(), QStringLiteral("unreadable"));
    EXPECT_TRUE(warnings.isEmpty());

    child.RefuseNewFiles = QStringLiteral("locked");
    // With the second argument true the ID 1 is kept. The next free ID intro_4 is still used, but
    // the refused write leaves the file empty and shows one warning.
    std::unique_ptr<TQZTopicRef> refused = chapter->CreateTopicDuplicate(false, true, &child, nullptr);
    EXPECT_EQ(refused->HRef(), QStringLiteral("intro_4"));
    EXPECT_EQ(refused->ID(), 1);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.front(),
              QStringLiteral("2000 File \"topics/intro_4.xml\" could not be changed. Reason: locked"));
    EXPECT_TRUE(
        static_cast<FakeStoredFile*>(child.FileGet(QStringLiteral("topics/intro_4.xml")))->Content.isEmpty());
    // Resets the global hook so later messages do not reach warnings after it goes out of scope.
    QZShowMessageHook = nullptr;
}

} // namespace
