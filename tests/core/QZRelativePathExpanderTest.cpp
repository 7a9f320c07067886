/*
 * Checks that TQZRelativePathExpander, which is built once for a reference file and then expands
 * many paths, gives exactly what ExpandRelativePath gives for each path. The cases vary letter
 * case, empty, dotted, drive-relative, absolute and placeholder folders, both delimiters and odd
 * file names. Each case expands two files of the same folder, so the result reused for a folder is
 * compared as well.
 */
#include "core/QZRelativePathExpander.h"

#include "core/uQZCommonFiles.h"

#include <gtest/gtest.h>

TEST(QZRelativePathExpander, GivesWhatExpandingTheWholePathGives)
{
    const struct
    {
        const char* reference;
        const char* folder;
        const char* fileName;
    } cases[] = {
        {"c:\\p\\x.qzxp", "topics\\", "a.xml"},
        {"c:\\p\\x.qzxp", "topics\\", "B.xml"},
        {"c:\\p\\x.qzxp", "TOPICS\\", "a.xml"},
        {"c:\\p\\x.qzxp", "", "a.xml"},
        {"c:\\p\\x.qzxp", "..\\..\\..\\", "a.xml"},
        {"c:\\p\\x.qzxp", ".\\img\\.\\\\", "a.png"},
        {"c:\\p\\x.qzxp", "c:img\\", "a.png"},
        {"c:\\p\\x.qzxp", "d:\\q\\", "a.png"},
        {"c:\\p\\x.qzxp", "\\root\\", "a.png"},
        {"c:\\p\\x.qzxp", "<%PROJECT%>\\img\\", "a.png"},
        {"c:\\p\\x.qzxp", "img\\", ".."},
        {"c:\\p\\x.qzxp", "img\\", "."},
        {"c:\\p\\x.qzxp", "img\\", ""},
        {"c:\\p\\x.qzxp", "img/", "a.png"},
        {"/home/u/p/x.qzxp", "img/", "a.png"},
        {"/x.qzxp", "..\\", "a.png"},
        {"x.qzxp", "sub\\..\\", "a.png"},
    };
    for (const auto& c : cases) {
        const QString reference = QString::fromUtf8(c.reference);
        const QString folder = QString::fromUtf8(c.folder);
        const QString fileName = QString::fromUtf8(c.fileName);
        // A new expander for each case keeps a folder expanded in an earlier case from affecting
        // this one.
        TQZRelativePathExpander expander(reference);
        // The second file of a folder takes the folder's expansion from the first.
        for (const QString& path : {folder + QStringLiteral("first.xml"), folder + fileName})
            EXPECT_EQ(expander.Expand(path), ExpandRelativePath(reference, path))
                << c.reference << " " << c.folder << " " << c.fileName;
    }
}

TEST(QZRelativePathExpander, FollowsTheFolderOfEachFile)
{
    TQZRelativePathExpander expander(QStringLiteral("/home/u/p/x.qzxp"));
    // Switching between backslash and slash folders still resolves each path against the project
    // folder and yields forward slashes. A ?x suffix is kept as part of the name.
    EXPECT_EQ(expander.Expand(QStringLiteral("a\\t.xml")), QStringLiteral("/home/u/p/a/t.xml"));
    EXPECT_EQ(expander.Expand(QStringLiteral("b/t.xml")), QStringLiteral("/home/u/p/b/t.xml"));
    EXPECT_EQ(expander.Expand(QStringLiteral("a\\u.xml?x")), QStringLiteral("/home/u/p/a/u.xml?x"));
}
