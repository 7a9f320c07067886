/*
 * Tests TQZVariableCollection and its items in memory: case-insensitive lookup and adding, change
 * tracking that reaches the bound XML source, copying with Assign, and merging with Overload.
 * Items added to a collection take on its XML source, so the change tests bind the fixture source
 * before adding.
 */
#include "project/model/QZTextVariables.h"

#include "project/xml/QZXMLSource.h"

#include <gtest/gtest.h>

namespace {

class QZTextVariablesTest : public testing::Test
{
protected:
    // Shared XML source that collections bind to; its Modified state is what the change test
    // reads.
    TQZXMLSource source{"project.xml", "project.xml", ""};
};

} // namespace

TEST_F(QZTextVariablesTest, NewItemsTranslateAndBindToTheCollectionsSource)
{
    TQZVariableCollection variables;
    variables.SetXMLSource(&source);
    TQZVariableItem* item = variables.Add("Company");
    // New items are expected with translate on, no CDATA and the collection's source. A collection
    // built without an owner argument reports qzvoConfig.
    EXPECT_TRUE(item->Translate());
    EXPECT_FALSE(item->IsCDATA());
    EXPECT_EQ(item->XMLSource(), &source);
    EXPECT_EQ(variables.VariableOwner(), qzvoConfig);
}

TEST_F(QZTextVariablesTest, NamesAreFoundWithoutRegardToCase)
{
    TQZVariableCollection variables;
    TQZVariableItem* company = variables.Add("Company");
    company->SetValue("Acme");
    variables.Add("Version")->SetValue("1.2");

    // Adding a name that exists in another case returns the existing item and keeps its first
    // spelling, so the count stays at two.
    EXPECT_EQ(variables.Add("COMPANY"), company);
    EXPECT_EQ(company->Name(), "Company");
    EXPECT_EQ(variables.Count(), 2);
    EXPECT_EQ(variables.FindItem("version"), variables.GetItem(1));
    EXPECT_EQ(variables.ValueOf("company"), "Acme");
    EXPECT_EQ(variables.ValueOf("missing"), "");
    EXPECT_EQ(variables.FindItem("missing"), nullptr);

    // Removal also ignores case, and removing an unknown name changes nothing.
    variables.RemoveItem("VERSION");
    variables.RemoveItem("missing");
    ASSERT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.GetItem(0), company);
}

TEST_F(QZTextVariablesTest, SettersMarkOnlyRealChanges)
{
    TQZVariableCollection variables;
    variables.SetXMLSource(&source);
    TQZVariableItem* item = variables.Add("v");
    item->SetValue("x");
    // Both the collection's flags and the source's state are reset, so only the setters below can
    // raise them.
    variables.ClearChangedFlags();
    source.ClearModifiedState();

    // Setting the same value, or translate to its current true, is expected to mark nothing. A
    // real change marks the item, the collection and the source.
    item->SetValue("x");
    item->SetTranslate(true);
    EXPECT_FALSE(item->Changed());
    EXPECT_FALSE(source.Modified());

    item->SetCategory("c");
    EXPECT_TRUE(item->Changed());
    EXPECT_TRUE(variables.Changed());
    EXPECT_TRUE(source.Modified());
}

TEST_F(QZTextVariablesTest, AssignCopiesEveryFieldAndTheOwner)
{
    TQZVariableCollection original(qzvoTask);
    original.SetXMLSource(&source);
    TQZVariableItem* item = original.Add("Notice");
    item->SetValue("a]]>b");
    item->SetLang("de");
    item->SetTranslate(false);
    item->SetVarType("text");
    item->SetIsCDATA(true);
    item->SetCategory("legal");
    original.Add("Second");

    TQZXMLSource other{"other.xml", "other.xml", ""};
    TQZVariableCollection copy;
    copy.SetXMLSource(&other);
    // Assign copies every item field and the owner, but the copy keeps its own XML source, and the
    // copied items use that source.
    copy.Assign(original);

    EXPECT_EQ(copy.VariableOwner(), qzvoTask);
    ASSERT_EQ(copy.Count(), 2);
    const TQZVariableItem* copied = copy.GetItem(0);
    EXPECT_EQ(copied->Name(), "Notice");
    EXPECT_EQ(copied->Value(), "a]]>b");
    EXPECT_EQ(copied->Lang(), "de");
    EXPECT_FALSE(copied->Translate());
    EXPECT_EQ(copied->VarType(), "text");
    EXPECT_TRUE(copied->IsCDATA());
    EXPECT_EQ(copied->Category(), "legal");
    EXPECT_EQ(copied->XMLSource(), &other);
    EXPECT_EQ(copy.GetItem(1)->Name(), "Second");
}

TEST_F(QZTextVariablesTest, OverloadMergesByNameAndIgnoresOtherCollections)
{
    TQZVariableCollection own;
    own.Add("Company")->SetValue("own");
    own.Add("Local")->SetValue("kept");
    TQZVariableCollection merged;
    merged.Add("COMPANY")->SetValue("merged");
    merged.Add("New")->SetValue("added");

    // Overload updates the same-named item in place, taking the merged spelling and value. It
    // keeps items only the target has and appends the new ones, giving three.
    own.Overload(merged);
    ASSERT_EQ(own.Count(), 3);
    EXPECT_EQ(own.GetItem(0)->Name(), "COMPANY");
    EXPECT_EQ(own.ValueOf("company"), "merged");
    EXPECT_EQ(own.ValueOf("Local"), "kept");
    EXPECT_EQ(own.ValueOf("New"), "added");

    const TQZCustomCollectionItem stranger;
    // An item that is only a TQZCustomCollectionItem is refused: AddEx returns null and the count
    // stays at three.
    EXPECT_EQ(own.AddEx(stranger), nullptr);
    EXPECT_EQ(own.Count(), 3);
}
