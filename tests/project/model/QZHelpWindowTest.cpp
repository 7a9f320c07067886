/*
 * Checks that TQZHelpWindow reads typed values from name=value lines, where "true" reads as false
 * and an unparsable Left reads as 0 while those lines are kept. It also checks that setters drop a
 * line for an empty value, append new lines, and write non-ASCII text as single bytes.
 */
#include "project/model/QZHelpWindow.h"

#include <gtest/gtest.h>

TEST(QZHelpWindow, PropertiesReadAndWriteTheirLines)
{
    TQZHelpWindow window("Caption=Main\r\nHLPMaximize=true\r\nLeft=abc\r\nHLPKeepontop=1\r\n");
    EXPECT_EQ(window.Caption(), "Main");
    EXPECT_FALSE(window.HLPMaximize());
    EXPECT_TRUE(window.HLPKeepOnTop());
    EXPECT_EQ(window.Left(), 0);
    window.SetCaption("");
    window.SetWidth(640);
    window.SetCHMHasSearch(false);
    window.SetCHMHomeLink(QStringLiteral("caf\u00e9.htm"));
    EXPECT_EQ(window.GetData(),
              "HLPMaximize=true\r\nLeft=abc\r\nHLPKeepontop=1\r\nWidth=640\r\nCHMHasSearch=0\r\n"
              "CHMHomeLink=caf\xE9.htm\r\n");
}
