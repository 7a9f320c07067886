/*
 * Tests that FontNameList returns the screen fonts sorted without regard to case with no
 * duplicates, and that a listed font carries the object value 1.
 */
#include "shell/QZFontNameList.h"

#include "core/delphi/StringList.h"

#include <gtest/gtest.h>

TEST(FontNameList, ListsTheScreenFontsSortedOnceEach)
{
    const delphi::TStringList& fonts = FontNameList();
    ASSERT_GT(fonts.Count(), 0);
    for (int index = 1; index < fonts.Count(); ++index)
        EXPECT_LT(fonts[index - 1].compare(fonts[index], Qt::CaseInsensitive), 0);
    EXPECT_GE(fonts.IndexOf(QStringLiteral("DejaVu Sans")), 0);
    EXPECT_EQ(fonts.Objects(fonts.IndexOf(QStringLiteral("DejaVu Sans"))),
              reinterpret_cast<void*>(qintptr(1)));
}
