/*
 * Checks two helpers of the folder chooser. The title falls back to "Select Folder" when empty. A
 * chosen path loses one trailing slash or backslash, except for a lone "/".
 */
#include "core/ui/SelectFolder.h"

#include <gtest/gtest.h>

TEST(SelectFolder, TitleDefaultsToSelectFolder)
{
    EXPECT_EQ(SelectFolderTitle(QString()), QStringLiteral("Select Folder"));
    EXPECT_EQ(SelectFolderTitle(QStringLiteral("Output folder")), QStringLiteral("Output folder"));
}

TEST(SelectFolder, ChosenFolderLosesItsTrailingDelimiter)
{
    const struct
    {
        const char* chosen;
        const char* trimmed;
    } cases[] = {
        {"c:\\out\\", "c:\\out"},
        {"/home/u/out/", "/home/u/out"},
        {"/home/u/out", "/home/u/out"},
        {"/", "/"},
        {"c:\\", "c:"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimChosenFolder(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.trimmed)) << c.chosen;
}
