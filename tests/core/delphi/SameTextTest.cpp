/*
 * Checks that delphi::SameText ignores letter case, including for the byte-escaped non-ASCII
 * pairs, while a different length or different letters still count as different.
 */
#include "core/delphi/SameText.h"

#include <QString>
#include <gtest/gtest.h>

TEST(SameText, FoldsTheCaseOfEveryLetter)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"Script", "sCRIPT", true},
                 {"\xc3\x84rger", "\xc3\xa4RGER", true},
                 {"", "", true},
                 {"topic", "topics", false},
                 {"a", "b", false},
                 {"\xc3\xa4", "a", false},
                 {"ID::Root", "id::root", true}};
    for (const auto& c : cases)
        EXPECT_EQ(delphi::SameText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same)
            << c.a << " " << c.b;
}
