/*
 * Checks system colours: a built-in table answers until setSystemColorResolver installs a
 * function, nullptr brings the table back, and an unknown index gives 0.
 */
#include "gfx/SystemColors.h"

#include <gtest/gtest.h>

TEST(SystemColors, ClassicTableUntilLiveColoursAreInstalled)
{
    EXPECT_EQ(gfx::systemQColor(gfx::COLOR_BTNFACE), QColor(240, 240, 240));
    EXPECT_EQ(gfx::systemColor(99), 0);
    gfx::setSystemColorResolver([](int index) { return qint32(index); });
    // This resolver returns the index itself, so the red byte shows COLOR_HIGHLIGHT's index of 13.
    EXPECT_EQ(gfx::systemQColor(gfx::COLOR_HIGHLIGHT), QColor(13, 0, 0));
    gfx::setSystemColorResolver(nullptr);
    EXPECT_EQ(gfx::systemQColor(gfx::COLOR_HIGHLIGHT), QColor(51, 153, 255));
}
