/*
 * Exercises TQZCustomCollection through a small descendant whose items carry a Name and a Data
 * string. The fixture binds a TQZXMLSource and counts its qzntXMLSourceChanged notifications, so a
 * test can see when binding, adding, deleting or editing marks the source. The other tests cover
 * changed flags inside and outside BeginUpdate/EndUpdate, deletion of unprocessed items, sorting
 * and moving, merging by key through Overload, filling in missing sources, and per-collection item
 * IDs that are never reused.
 */
#include "project/xml/QZCustomCollection.h"
#include "project/xml/QZXMLSource.h"

#include <gtest/gtest.h>

namespace {

// Sorts by Name through GetSortKey, and SetData goes through MarkSourceModified, which is what
// raises the notification the fixture counts.
class NamedItem : public TQZCustomCollectionItem
{
public:
    QString Name;
    QString Data;
    void Assign(const delphi::TPersistent& Source) override
    {
        // A reference dynamic_cast throws std::bad_cast when Source is not a NamedItem, so Assign
        // only accepts items of this type.
        const auto& other = dynamic_cast<const NamedItem&>(Source);
        Name = other.Name;
        Data = other.Data;
    }
    QString GetSortKey() const override { return Name; }
    void SetData(const QString& value)
    {
        Data = value;
        MarkSourceModified();
    }
};

class NamedCollection : public TQZCustomCollection
{
public:
    // The factory makes every Add return a NamedItem, which is what makes the static_cast in
    // AddNamed and in ItemsAs valid.
    NamedCollection() : TQZCustomCollection([] { return std::make_unique<NamedItem>(); }) {}

    NamedItem* AddNamed(const QString& name)
    {
        auto* item = static_cast<NamedItem*>(Add());
        item->Name = name;
        return item;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Count(); ++i)
            names << ItemsAs<NamedItem>(i)->Name;
        return names;
    }
    // Merges by a case-insensitive Name match: an existing item whose name differs only in case
    // ("a" against "A") is returned in place of a new one, otherwise a fresh item is appended.
    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override
    {
        const auto& sample = static_cast<const NamedItem&>(Sample);
        for (int i = 0; i < Count(); ++i) {
            if (ItemsAs<NamedItem>(i)->Name.compare(sample.Name, Qt::CaseInsensitive) == 0)
                return Items(i);
        }
        return AddNamed(sample.Name);
    }
};

// Counts how often the source was marked modified, through its notification.
class QZCustomCollectionTest : public ::testing::Test
{
protected:
    QZCustomCollectionTest()
    {
        source.FileAccess().SetOnFileNotification(
            [this](TQZNotificationType type, const TQZNotificationParams&) {
                if (type == qzntXMLSourceChanged)
                    ++marks;
                return TQZNotificationResult();
            });
    }

    // The source is named "project"; the two other constructor arguments are left empty.
    TQZXMLSource source{"project", "", ""};
    int marks = 0;
};

} // namespace

TEST_F(QZCustomCollectionTest, AddingDeletingAndBindingMarkTheSource)
{
    auto collection = std::make_unique<NamedCollection>();
    collection->SetXMLSource(&source);
    // Binding alone counts as one mark; the two adds and one delete then add three more, giving 4.
    EXPECT_EQ(marks, 1);
    collection->AddNamed("a");
    collection->AddNamed("b");
    collection->Delete(0);
    EXPECT_EQ(marks, 4);
    // Adding and deleting mark the source but leave the collection's own Changed flag clear.
    EXPECT_FALSE(collection->Changed());
    collection.reset();
    // Destroying the collection sends no further notification.
    EXPECT_EQ(marks, 4);
}

TEST_F(QZCustomCollectionTest, ChangesFlagItemsAndTheCollectionOutsideUpdates)
{
    NamedCollection collection;
    int flips = 0;
    collection.OnChangedFlag = [&](TQZCustomCollection&) {
        ++flips;
    };
    NamedItem* item = collection.AddNamed("a");
    // Only the item is bound, so SetData's MarkSourceModified reaches the counter even though the
    // collection has no source.
    item->SetXMLSource(&source);
    collection.ClearChangedFlags();
    // Clearing the flags and the counter means only the steps below are counted.
    flips = 0;

    collection.BeginUpdate();
    item->SetData("x");
    // A change made between BeginUpdate and EndUpdate marks the source but sets neither changed
    // flag.
    collection.EndUpdate();
    EXPECT_GT(marks, 0);
    EXPECT_FALSE(item->Changed());
    EXPECT_FALSE(collection.Changed());

    item->SetData("y");
    item->SetData("z");
    EXPECT_TRUE(item->Changed());
    EXPECT_TRUE(collection.Changed());
    // Two changes outside an update flip the collection's flag once, because the handler fires
    // only on the change from clear to set.
    EXPECT_EQ(flips, 1);
    collection.ClearChangedFlags();
    // Clearing the flags does not call OnChangedFlag.
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(item->Changed());
}

TEST(QZCustomCollection, DeleteUnprocessedKeepsChangedItems)
{
    NamedCollection collection;
    for (const char* name : {"a", "b", "c", "d"})
        collection.AddNamed(name);
    collection.MarkAsUnprocessed();
    collection.ItemsAs<NamedItem>(1)->SetChanged(true);
    collection.ItemsAs<NamedItem>(3)->Tag = 0;
    // b is kept because it was flagged changed and d because its Tag was set to 0; a and c, left
    // as MarkAsUnprocessed set them, are deleted.
    collection.DeleteUnprocessed();
    EXPECT_EQ(collection.Names(), QStringList({"b", "d"}));
}

TEST(QZCustomCollection, SortingAndMoving)
{
    NamedCollection collection;
    for (const char* name : {"delta", "Alpha", "charlie", "alpha", "Bravo", "echo", "ALPHA"})
        collection.AddNamed(name);
    collection.Sort();
    QStringList folded;
    for (const QString& name : collection.Names())
        folded << name.toLower();
    // The names are compared lowercased, so the relative order of the three spellings of alpha is
    // not checked.
    EXPECT_EQ(folded, QStringList({"alpha", "alpha", "alpha", "bravo", "charlie", "delta", "echo"}));

    // The comparator compares b with a, which reverses the order, so echo comes first.
    collection.SortEx([](TQZCustomCollectionItem* a, TQZCustomCollectionItem* b) {
        return static_cast<NamedItem*>(b)->Name.compare(static_cast<NamedItem*>(a)->Name,
                                                        Qt::CaseInsensitive);
    });
    EXPECT_EQ(collection.Names().first().toLower(), "echo");
    // Moving the first item to index 2 shifts the next two items up by one.
    collection.Items(0)->SetIndex(2);
    EXPECT_EQ(collection.Names().at(2).toLower(), "echo");
}

TEST(QZCustomCollection, OverloadMergesByTheDescendantsKey)
{
    NamedCollection target;
    target.AddNamed("a")->Data = "old";
    NamedCollection other;
    other.AddNamed("A")->Data = "new";
    other.AddNamed("b")->Data = "b";
    // "A" matches "a" through AddEx and is copied over it, so the name becomes "A" and Data "new";
    // "b" has no match and is appended.
    target.Overload(other);
    EXPECT_EQ(target.Names(), QStringList({"A", "b"}));
    EXPECT_EQ(target.ItemsAs<NamedItem>(0)->Data, "new");

    NamedItem notACollection;
    // Overloading from something that is not a collection leaves the target unchanged.
    target.Overload(notACollection);
    EXPECT_EQ(target.Count(), 2);

    NamedCollection copy;
    copy.Assign(target);
    EXPECT_EQ(copy.Names(), QStringList({"A", "b"}));
}

TEST_F(QZCustomCollectionTest, MissingSourcesAreFilledIn)
{
    NamedCollection collection;
    TQZXMLSource other("other", "", "");
    NamedItem* bound = collection.AddNamed("a");
    bound->SetXMLSource(&other);
    NamedItem* loose = collection.AddNamed("b");
    // The collection takes the given source, and so does every item that has none; an item already
    // bound keeps its own source.
    collection.SetMissingXMLSources(&source);
    EXPECT_EQ(collection.XMLSource(), &source);
    EXPECT_EQ(bound->XMLSource(), &other);
    EXPECT_EQ(loose->XMLSource(), &source);
}

TEST(QZCustomCollection, ItemIDsCountPerCollectionAndAreNeverReused)
{
    NamedCollection collection;
    for (const char* name : {"c", "a", "b"})
        collection.AddNamed(name);
    NamedItem* first = collection.ItemsAs<NamedItem>(0);
    // IDs follow the order of adding (c=0, a=1, b=2) and stay with the items after sorting.
    collection.Sort();
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(collection.FindItemID(0), first);
    EXPECT_EQ(collection.FindItemIDAs<NamedItem>(2)->Name, "b");

    collection.Delete(collection.IndexOf(collection.FindItemID(2)));
    // Extract removes the item with ID 1 from the collection and hands ownership to the caller.
    std::unique_ptr<TQZCustomCollectionItem> extracted = collection.Extract(collection.FindItemID(1));
    EXPECT_EQ(extracted->ID(), 1);
    collection.Clear();
    // After IDs 0 to 2 have been used, Clear does not reset the counter, so the next item gets 3
    // and the removed IDs are no longer found.
    EXPECT_EQ(collection.AddNamed("d")->ID(), 3);
    EXPECT_EQ(collection.FindItemID(1), nullptr);
    EXPECT_EQ(collection.FindItemID(2), nullptr);

    NamedCollection copy;
    copy.AddNamed("x");
    copy.Assign(collection);
    // Assign does not copy IDs: the copy already used 0 for "x", so the item copied from "d" gets
    // the copy's next ID, 1.
    EXPECT_EQ(copy.Items(0)->ID(), 1);
    // A new collection starts its IDs at 0.
    EXPECT_EQ(NamedCollection().AddNamed("y")->ID(), 0);
}
