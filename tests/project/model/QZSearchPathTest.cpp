/*
 * Checks SearchPathRelativeTo, which turns a list of search folders into one stored string: each
 * entry is written relative to the folder of a reference project file, and the entries are joined
 * with semicolons in list order.
 */
#include "project/model/QZSearchPath.h"

#include "core/QZStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(QZSearchPathTest, MakesEachEntryRelativeToTheReferenceFolder)
{
    struct Case
    {
        QString reference;
        QString entry;
        QString stored;
    };
    // Each row gives a project file, one search folder and the expected stored text. A folder
    // equal to the project's folder is expected as ".\" even for slash paths, while deeper or
    // sibling folders keep the separators they were given.
    const Case cases[] = {
        {"C:\\help\\proj.qzproj", "C:\\help\\", ".\\"},
        {"C:\\help\\proj.qzproj", "C:\\help\\images\\", ".\\images\\"},
        {"C:\\help\\proj.qzproj", "C:\\pictures\\", "..\\pictures\\"},
        {"/home/u/help/proj.qzproj", "/home/u/help/", ".\\"},
        {"/home/u/help/proj.qzproj", "/home/u/help/images/", "./images/"},
        {"/home/u/help/proj.qzproj", "/home/u/pictures/", "../pictures/"},
    };
    for (const Case& c : cases) {
        TQZStringList searchPath;
        searchPath.Add(c.entry);
        EXPECT_EQ(SearchPathRelativeTo(searchPath, c.reference), c.stored) << c.entry.toStdString();
    }
}

TEST(QZSearchPathTest, JoinsEntriesInListOrderAndGivesEmptyTextForNoEntries)
{
    const QString reference = QStringLiteral("/home/u/help/proj.qzproj");
    TQZStringList searchPath;
    EXPECT_EQ(SearchPathRelativeTo(searchPath, reference), QString());

    searchPath.Add(QStringLiteral("/home/u/help/images/"));
    searchPath.Add(QStringLiteral("/home/u/help/"));
    // The expected text follows Add order rather than sorted order: images first, then the project
    // folder itself.
    EXPECT_EQ(SearchPathRelativeTo(searchPath, reference), QStringLiteral("./images/;.\\"));
}

} // namespace
