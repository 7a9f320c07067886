/*
 * Checks the change-type conversions and the name index of TQZTFSFileCollection. Change codes are
 * bit masks. Traced from the cases, ctAdd is 1, ctEdit 2, ctEncoding 4, ctLock 256, ctConflicted
 * 32768 and ctUnversionized 65536, while ctDelete and ctRename take 8 and 16 between them. Items
 * are found by server name without regard to case, and the index follows SetFileName and
 * RemoveItem. RelativeFileName gives the name below the root with backslashes.
 */
#include "vcs/tfs/QZTFSFileCollection.h"

#include <gtest/gtest.h>

TEST(TfsFileItems, ChangeCodeAndSetConvertBothWays)
{
    struct Case
    {
        qint32 Code;
        TQZTFSChangeTypes Set;
    };
    // Each case must convert in both directions, so a set must map to exactly the code listed.
    const Case cases[] = {
        {257, {ctAdd, ctLock}},         {32770, {ctEdit, ctConflicted}}, {7, {ctAdd, ctEdit, ctEncoding}},
        {16 | 8, {ctDelete, ctRename}}, {65536, {ctUnversionized}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeExToChangeTypes(c.Code), c.Set) << c.Code;
        EXPECT_EQ(ChangeTypesToChangeEx(c.Set), c.Code) << c.Code;
    }
    // Bits without a set member are dropped.
    EXPECT_EQ(ChangeExToChangeTypes(257 | 32 | 512), TQZTFSChangeTypes({ctAdd, ctLock}));
}

TEST(TfsFileItems, OnlyADifferingChangeAsksForALocalVersionUpdate)
{
    TQZTFSFileItem item;
    // Setting a change that differs from the current one raises NeedsLocalVersionUpdate. Setting
    // the same set again leaves the flag as it was cleared.
    item.SetChange({ctEdit, ctConflicted});
    EXPECT_EQ(item.ChangeEx(), 32770);
    EXPECT_TRUE(item.NeedsLocalVersionUpdate);
    item.NeedsLocalVersionUpdate = false;
    item.SetChange({ctEdit, ctConflicted});
    EXPECT_FALSE(item.NeedsLocalVersionUpdate);
    item.SetChangeEx(257);
    EXPECT_TRUE(item.NeedsLocalVersionUpdate);
    EXPECT_EQ(item.Change(), TQZTFSChangeTypes({ctAdd, ctLock}));
}

TEST(TfsFileItems, RelativeNamesFollowTheRootName)
{
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    EXPECT_EQ(files.Add(QStringLiteral("$/Docs/topics/a.xml"))->RelativeFileName(),
              QStringLiteral("topics\\a.xml"));
    // A name outside the root keeps its "$" prefix and only has its slashes turned into
    // backslashes.
    EXPECT_EQ(files.Add(QStringLiteral("$/Other/b.xml"))->RelativeFileName(),
              QStringLiteral("$\\Other\\b.xml"));
}

TEST(TfsFileItems, TheNameIndexIgnoresCaseAndFollowsRenames)
{
    TQZTFSFileCollection files(QStringLiteral("$/P"));
    TQZTFSFileItem* a = files.Add(QStringLiteral("$/P/a.xml"));
    // Adding a name that matches an existing one, ignoring case, returns that item instead of
    // adding another.
    EXPECT_EQ(files.Add(QStringLiteral("$/p/A.XML")), a);
    EXPECT_EQ(files.Count(), 1);
    EXPECT_EQ(files.FindItem(QStringLiteral("$/P/A.xml")), a);

    a->SetFileName(QStringLiteral("$/P/renamed.xml"));
    EXPECT_EQ(files.FindItem(QStringLiteral("$/P/a.xml")), nullptr);
    EXPECT_EQ(files.FindItem(QStringLiteral("$/P/RENAMED.xml")), a);
    EXPECT_EQ(a->RelativeFileName(), QStringLiteral("renamed.xml"));

    TQZTFSFileItem* b = files.Add(QStringLiteral("$/P/b.xml"));
    EXPECT_EQ(files.FindItemIndex(QStringLiteral("$/P/B.xml")), 1);
    files.RemoveItem(QStringLiteral("$/P/renamed.xml"));
    EXPECT_FALSE(files.ExistsFileItem(QStringLiteral("$/P/renamed.xml")));
    // Removing the first item shifts b down, so its index becomes 0.
    EXPECT_EQ(files.FindItemIndex(QStringLiteral("$/P/b.xml")), 0);
    EXPECT_EQ(files.FindItem(QStringLiteral("$/P/b.xml")), b);
}

TEST(TfsFileItems, TheFirstOfEqualNamesStaysIndexedWhenAnotherGoes)
{
    TQZTFSFileCollection files;
    files.BeginUpdate();
    TQZTFSFileItem* first = files.Insert(0);
    TQZTFSFileItem* second = files.Insert(1);
    files.BeginUpdate();
    files.EndUpdate();
    // The two names differ only in case, so they clash in the case-free index.
    first->SetFileName(QStringLiteral("$/P/same.xml"));
    second->SetFileName(QStringLiteral("$/P/SAME.xml"));
    // Deleting the second, which the index never held, keeps the first findable.
    files.Delete(1);
    files.EndUpdate();
    EXPECT_EQ(files.FindItem(QStringLiteral("$/P/same.xml")), first);
}

TEST(TfsFileItems, ExtensionsAndChangedItems)
{
    TQZTFSFileCollection files(QStringLiteral("$/P"));
    TQZTFSFileItem* a = files.Add(QStringLiteral("$/P/a.xml"));
    TQZTFSFileItem* b = files.Add(QStringLiteral("$/P/pic.png"));
    TQZTFSFileItem* c = files.Add(QStringLiteral("$/P/c.xml"));
    // The check ignores case and accepts a comma-separated list, and it is true when any entry
    // matches. Neither ".xm" nor ".ml" ends any of the three names.
    EXPECT_TRUE(files.HasFileWithExtension(QStringLiteral(".XML")));
    EXPECT_TRUE(files.HasFileWithExtension(QStringLiteral(".gif,.png")));
    EXPECT_FALSE(files.HasFileWithExtension(QStringLiteral(".xm,.ml")));

    a->SetChange({ctEdit});
    b->SetChange({ctAdd});
    b->HasOtherPendingChange = true;
    c->SetChange({ctDelete});
    // Only a and c come back. b, which has ctAdd and HasOtherPendingChange set, is left out.
    EXPECT_EQ(files.GetArrayOfChangedItems(), TQZTFSFileItemArray({a, c}));
    // The result follows the order of the requested names, not the collection's order, and names
    // without an item are skipped.
    EXPECT_EQ(files.GetArrayOfFileNames(
                  {QStringLiteral("$/P/c.xml"), QStringLiteral("$/P/none.xml"), QStringLiteral("$/P/A.xml")}),
              TQZTFSFileItemArray({c, a}));
}
