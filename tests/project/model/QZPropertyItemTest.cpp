/*
 * Tests TQZPropertyItem, a tree of named configuration values in which groups of data class
 * qzdkCollection hold children and dotted paths address nested items without regard to case.
 * Adding a path creates any missing groups and returns the existing item when it is repeated. A
 * group's value is name=value text built from its children. Changes mark the attached XML source
 * unless an update is running, and tags let DeleteUnprocessed drop the items not met. The
 * registered property defaults, Assign and HasSameValues, and MakeConfigKey are covered too.
 */
#include "project/model/QZPropertyItem.h"
#include "core/delphi/StringList.h"
#include "project/model/QZConfigKeys.h"
#include "project/model/QZPropertyDefaults.h"
#include "project/xml/QZXMLSource.h"

#include <gtest/gtest.h>

TEST(QZPropertyItemTest, DottedPathsCreateGroupsAndFindTheSameValueIgnoringCase)
{
    TQZPropertyItem root;
    // Add splits the path on dots, creating project as a collection and topicstatus as a string
    // leaf under it.
    TQZPropertyItem* status = root.Add("project.topicstatus");

    ASSERT_EQ(root.Count(), 1);
    TQZPropertyItem* project = root.Items(0);
    EXPECT_EQ(project->GetName(), "project");
    EXPECT_EQ(project->GetDataClass(), qzdkCollection);
    EXPECT_EQ(status->GetOwnerItem(), project);
    EXPECT_EQ(status->GetDataClass(), qzdkString);
    EXPECT_EQ(status->FullName(), "project.topicstatus");
    // NamePath is the chain of owners without the item's own name.
    EXPECT_EQ(status->NamePath(), "project");

    EXPECT_EQ(root.Add("project.topicstatus"), status);
    EXPECT_EQ(root.Add("PROJECT.TopicStatus"), status);
    EXPECT_EQ(root.FindItemByPath("Project.TOPICSTATUS"), status);
    EXPECT_EQ(root.FindItemFixed("project", "topicstatus"), status);
    EXPECT_EQ(root.PropertySetByName("project"), project);
    EXPECT_EQ(root.PropertySetByName("missing"), nullptr);
    // A path may start with the group's own name.
    EXPECT_EQ(project->Add("project.topicstatus"), status);
    EXPECT_EQ(root.FindItemByPath("project.missing"), nullptr);
    EXPECT_EQ(root.FindItemByPath("missing.topicstatus"), nullptr);
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(project->Count(), 1);
}

TEST(QZPropertyItemTest, AddWithDataClassAndValue)
{
    TQZPropertyItem root;
    TQZPropertyItem* width = root.Add("window.width", qzdkInteger, "640");
    EXPECT_EQ(width->GetDataClass(), qzdkInteger);
    EXPECT_EQ(width->GetValue(), "640");
    // For a collection, the value argument is not parsed into children.
    TQZPropertyItem* group = root.Add("window.sub", qzdkCollection, "ignored=1");
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(root.FindItemIndex("window"), 0);
    EXPECT_EQ(root.FindItemIndex("nothing"), -1);
}

TEST(QZPropertyItemTest, GroupValueIsNameValueLinesOfItsNonEmptyValues)
{
    TQZPropertyItem root;
    TQZPropertyItem* group = root.Add("g", qzdkCollection);
    group->Add("a")->SetValue("1");
    group->Add("empty");
    group->Add("inner.c")->SetValue("3");
    group->Add("b")->SetValue("x=y");
    // Only children with non-empty values appear, each ended by CRLF; the empty item and the
    // nested group are left out, and b keeps the '=' inside its value.
    EXPECT_EQ(group->GetValue(), "a=1\r\nb=x=y\r\n");

    // Parsing splits lines on CRLF or LF and each line at its first '='; a line without '='
    // becomes an item with an empty value, and the four old children are replaced by the three
    // parsed ones.
    group->SetValue("a=1\r\nb\nc=two words\r\n");
    ASSERT_EQ(group->Count(), 3);
    EXPECT_EQ(group->GetNamedValue("a"), "1");
    EXPECT_EQ(group->Items(1)->GetName(), "b");
    EXPECT_EQ(group->GetNamedValue("b"), "");
    EXPECT_EQ(group->GetNamedValue("c"), "two words");
    EXPECT_EQ(group->GetNamedValue("missing"), "");
}

TEST(QZPropertyItemTest, ValuesCreatedInMemoryTakeTheRegisteredDefault)
{
    TQZPropertyItem root;
    // A new item takes the default registered for its full key, including the translate flag.
    TQZPropertyItem* item = root.Add("project.imageshortcuts_includebaggage");
    EXPECT_EQ(item->GetValue(), "1");
    EXPECT_EQ(item->GetDefaultValue(), "1");
    EXPECT_FALSE(item->GetTranslate());

    // The default lookup ignores case, so TEST.greeting picks up test.greeting; the default is
    // removed again afterwards.
    AddPropertyDefault("test.greeting", "hello", true);
    TQZPropertyItem* greeting = root.Add("TEST.greeting");
    EXPECT_EQ(greeting->GetValue(), "hello");
    EXPECT_TRUE(greeting->GetTranslate());
    PropertyDefaults().RemoveItem("test.greeting");
    EXPECT_EQ(FindPropertyDefault("test.greeting"), nullptr);
}

TEST(QZPropertyItemTest, PropertyDefaultsListAndReuseTheirItems)
{
    TQZPropertyDefaultCollection defaults;
    TQZPropertyDefaultItem* first = defaults.Add("a.b", "1");
    // Adding an existing key, in any case, returns the first item and keeps its value.
    EXPECT_EQ(defaults.Add("A.B", "2"), first);
    EXPECT_EQ(first->DefaultValue, "1");
    TQZPropertyDefaultItem* second = defaults.Add("c", "");
    EXPECT_EQ(defaults.FindItemID(second->ID()), second);
    EXPECT_EQ(defaults.FindItemIndex("c"), 1);
    defaults.RemoveItem("a.b");
    EXPECT_EQ(defaults.Count(), 1);
    // IDs are not reused: once the first item is removed, ID 0 finds nothing, and the next insert
    // gets 2.
    EXPECT_EQ(defaults.FindItemID(0), nullptr);
    EXPECT_EQ(defaults.Insert(0)->ID(), 2);

    delphi::TStringList names;
    names.Add("stale");
    // The list is cleared before it is filled, so the stale name is gone.
    ListPropertyDefaultNames(names);
    EXPECT_EQ(names.IndexOf("stale"), -1);
    EXPECT_GE(names.IndexOf("project.imageshortcuts_includebaggage"), 0);
}

TEST(QZPropertyItemTest, ChangesMarkTheSourceAndTheChangedFlagOutsideUpdates)
{
    TQZXMLSource source("project.xml", "project.xml", "");
    TQZPropertyItem root;
    root.SetXMLSource(&source);
    TQZPropertyItem* value = root.Add("g.v");
    // Changed flags and the source's modified state are reset so that the next change is observed
    // on its own.
    root.SetChangedFlag(false, true);
    source.RestoreModifiedState(false);

    // The value differs from the default, so the item, its source and the root's AnyChanged are
    // marked, while the root's own flag stays false.
    value->SetValue("same");
    EXPECT_TRUE(value->Changed());
    EXPECT_TRUE(source.Modified());
    EXPECT_TRUE(root.AnyChanged());
    EXPECT_FALSE(root.Changed());

    root.SetChangedFlag(false, true);
    EXPECT_FALSE(root.AnyChanged());
    // Setting the same value again marks nothing.
    value->SetValue("same");
    EXPECT_FALSE(value->Changed());

    // While the root is updating, children see ParentIsUpdating and their changes are not flagged.
    root.BeginUpdate();
    value->SetValue("other");
    EXPECT_FALSE(value->Changed());
    EXPECT_TRUE(value->ParentIsUpdating());
    root.EndUpdate();
    // An unmatched extra EndUpdate still leaves the root not updating.
    root.EndUpdate();
    EXPECT_FALSE(root.IsUpdating());
}

TEST(QZPropertyItemTest, DeleteUnprocessedKeepsMetAndChangedItems)
{
    TQZPropertyItem root;
    TQZPropertyItem* met = root.Add("met.v");
    root.Add("gone.v");
    TQZPropertyItem* changedInside = root.Add("changed.v");
    root.SetChangedFlag(false, true);
    // Every item's tag becomes -1, and setting a group's tag to 0 marks it as met.
    root.MarkAsUnprocessed();
    EXPECT_EQ(met->Tag(), -1);

    met->GetOwnerItem()->SetTag(0);
    changedInside->SetChanged(true);
    // Items still at -1 are removed unless changed: met survives by its tag, changed survives
    // through its child's flag, and gone is removed.
    root.DeleteUnprocessed();

    ASSERT_EQ(root.Count(), 2);
    EXPECT_EQ(root.Items(0)->GetName(), "met");
    EXPECT_EQ(root.Items(1)->GetName(), "changed");
    EXPECT_EQ(root.FindItemByPath("gone.v"), nullptr);
    EXPECT_EQ(root.FindItemByPath("changed.v"), changedInside);
}

TEST(QZPropertyItemTest, RemovingRenamingAndClearing)
{
    TQZPropertyItem root;
    root.Add("a.x");
    root.Add("a.y");
    root.Add("b.z");
    root.RemoveItem("a.x");
    // Removing a path that does not exist is ignored.
    root.RemoveItem("a.none");
    EXPECT_EQ(root.FindItemByPath("a.x"), nullptr);
    root.RemoveItemEx("b", "z");
    EXPECT_EQ(root.FindItemByPath("b")->Count(), 0);

    TQZPropertyItem* y = root.FindItemByPath("a.y");
    // After renaming, lookup finds the item only under its new name.
    y->SetName("renamed");
    EXPECT_EQ(root.FindItemByPath("a.y"), nullptr);
    EXPECT_EQ(root.FindItemByPath("a.RENAMED"), y);
    y->DeleteSelf();
    EXPECT_EQ(root.FindItemByPath("a")->Count(), 0);

    // The dotted string is stored as one name rather than a path, so GetNamedValue finds it but
    // FindItemByPath does not.
    root.SetNamedValue("plain.name", "v");
    EXPECT_EQ(root.GetNamedValue("plain.name"), "v");
    EXPECT_EQ(root.FindItemByPath("plain.name"), nullptr);
    root.Clear();
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(root.FindDirectChild("a"), nullptr);
}

TEST(QZPropertyItemTest, AssignCopiesTheSubtreeAndCompares)
{
    TQZPropertyItem source;
    source.Add("g.a", qzdkInteger, "1")->SetTranslate(true);
    source.Add("g.b")->SetLanguage("de");
    source.Add("g.inner.c")->SetIsCDATA(true);

    TQZPropertyItem copy;
    copy.Add("old.value");
    // Assign replaces the existing children and copies the data class along with the translate,
    // language and CDATA settings.
    copy.Assign(source);
    EXPECT_TRUE(copy.HasSameValues(&source));
    EXPECT_EQ(copy.FindItemByPath("old"), nullptr);
    TQZPropertyItem* a = copy.FindItemByPath("g.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetDataClass(), qzdkInteger);
    EXPECT_TRUE(a->GetTranslate());
    EXPECT_EQ(copy.FindItemByPath("g.b")->GetLanguage(), "de");
    EXPECT_TRUE(copy.FindItemByPath("g.inner.c")->GetIsCDATA());

    a->SetValue("2");
    EXPECT_FALSE(copy.HasSameValues(&source));
    // Comparing with null gives false.
    EXPECT_FALSE(copy.HasSameValues(nullptr));
}

TEST(QZPropertyItemTest, FillChildListReplacesObjectsOfNamesAlreadyListed)
{
    TQZPropertyItem root;
    TQZPropertyItem* a = root.Add("a");
    TQZPropertyItem* b = root.Add("b");
    delphi::TStringList list;
    list.AddObject("b", nullptr);
    // A name already in the list keeps its position and receives the child object; other names are
    // appended.
    root.FillChildList(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Objects(0), b);
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list.Objects(1), a);
}

TEST(QZPropertyItemTest, MakeConfigKeyJoinsLowerCasedParts)
{
    // The parts are lowercased and joined with a dot, and an empty part leaves out the dot.
    EXPECT_EQ(MakeConfigKey("PROJECT", "TITLE"), "project.title");
    EXPECT_EQ(MakeConfigKey("", "x"), "x");
    EXPECT_EQ(MakeConfigKey("Group", ""), "group");
}
