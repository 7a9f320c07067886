#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/delphi/DateTime.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZFolderMedium.h"
#include "project/store/QZXmlDAL.h"

#include <QFile>

namespace {

QStringList listing(TQZFolderMedium& AMedium, TQZXmlDAL& AStore, const QString& AMask)
{
    TQZStringList list;
    AMedium.ReadList(AMask, list, AStore.ErrorHandler());
    QStringList names;
    for (int index = 0; index < list.Count(); ++index)
        names.append(list.Strings(index));
    return names;
}

} // namespace

TEST_F(StoreFixture, KeptListingsFollowWritesThroughTheMediumUntilDropped)
{
    const QString project = FolderProject();
    const QString topics = ExtractFilePathEx(project) + "topics/";
    TQZXmlDAL store;
    TQZFolderMedium medium(store, project);
    const QStringList before = listing(medium, store, "topics/*.xml");
    ASSERT_FALSE(before.isEmpty());
    {
        medium.KeepListings();
        EXPECT_EQ(listing(medium, store, "topics/*.xml"), before);
        // Another mask over the same folder filters the same listing.
        EXPECT_EQ(listing(medium, store, "topics/" + before.front()), QStringList{before.front()});

        medium.Write("topics/added.xml", "<topic/>", delphi::Now());
        QStringList expected = before;
        expected.append("added.xml");
        expected.sort();
        EXPECT_EQ(listing(medium, store, "topics/*.xml"), expected);

        // Outside the medium's writes the kept listing stands for the operation.
        platform::fs::writeFile(topics + "outside.xml", "<topic/>");
        EXPECT_EQ(listing(medium, store, "topics/*.xml"), expected);
        medium.DropListings();
    }
    EXPECT_TRUE(listing(medium, store, "topics/*.xml").contains("outside.xml"));
}

// Names that differ in letter case only are one stored name: the last listed stands for it,
// as the store lists them, whether or not listings are kept.
TEST_F(StoreFixture, ListingGivesOneNameOfThoseDifferingInCaseOnly)
{
    const QString project = FolderProject();
    const QString topics = ExtractFilePathEx(project) + "topics/";
    TQZXmlDAL store;
    TQZFolderMedium medium(store, project);
    const QStringList before = listing(medium, store, "topics/*.xml");
    // Written past the file system layer, which takes a name in any letter case as one.
    for (const char* name : {"Twice.xml", "twice.xml"}) {
        QFile file(topics + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<topic/>");
    }
    QStringList expected = before;
    expected.append("twice.xml");
    expected.sort();

    EXPECT_EQ(listing(medium, store, "topics/*.xml"), expected);
    medium.KeepListings();
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(listing(medium, store, "topics/*.xml"), expected) << pass;
    EXPECT_EQ(listing(medium, store, "topics/TW*.xml"), QStringList{"twice.xml"});
    medium.DropListings();
}
