/*
 * Opens the folder project before each test and checks two helpers. SearchPathRelativeTo gives an
 * empty string for an empty search path. Otherwise it writes each entry relative to the project
 * file, joined by ";". DeleteProjectBookmark removes every bookmark whose name matches in any
 * letter case and stores what remains under "project.bookmarks".
 */
#include "project/store/QZProjectBookmarks.h"
#include "project/store/QZProjectSearchPath.h"
#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

#include <gtest/gtest.h>

namespace {

class ProjectHelpersTest : public StoreFixture
{
protected:
    void SetUp() override { ASSERT_EQ(Store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk); }

    TQZXmlDAL Store;
};

TEST_F(ProjectHelpersTest, SearchPathIsStoredRelativeToTheBaseFile)
{
    const QString project = Store.Project().ProjectFileName();
    const QString folder = ExtractFilePathEx(project);
    TQZStringList& searchPath = Store.Project().SearchPath();
    searchPath.Clear();
    EXPECT_EQ(SearchPathRelativeTo(Store, project), QString());
    searchPath.Add(folder);
    searchPath.Add(folder + "images/");
    EXPECT_EQ(SearchPathRelativeTo(Store, project), QStringLiteral(".\\;./images/"));
}

TEST_F(ProjectHelpersTest, EveryBookmarkOfTheNameIsDeletedAndTheRestStored)
{
    TQZStringList& bookmarks = Store.Project().Bookmarks();
    bookmarks.Clear();
    for (const char* bookmark : {"intro=topic:intro", "setup=topic:setup", "Intro=topic:start"})
        bookmarks.Add(QString::fromLatin1(bookmark));

    // "intro" and "Intro" both go, leaving only the setup bookmark in the list and in the stored
    // property.
    DeleteProjectBookmark(Store, QStringLiteral("intro"));

    EXPECT_EQ(bookmarks.Text(), QStringLiteral("setup=topic:setup\r\n"));
    const IQZPropertyItem* stored = Store.ProjectProperty(QStringLiteral("project.bookmarks"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetCount(), 1);
    EXPECT_EQ(stored->GetNamedValue(QStringLiteral("setup")), QStringLiteral("topic:setup"));
}

} // namespace
