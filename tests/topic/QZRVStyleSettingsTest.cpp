/*
 * Checks that CopyRVStyleSettings copies text, paragraph and list styles and scalar settings into
 * another style, while the target keeps its own event handlers.
 */
#include "topic/QZRVStyleSettings.h"
#include "richtext/model/RVStyle.h"

#include <gtest/gtest.h>

namespace {

TEST(QZRVStyleSettingsTest, AScratchStyleTakesTheStylesAndSettingsButKeepsItsHooks)
{
    rv::TRVStyle source;
    source.TextStyles().Add().StyleName = QStringLiteral("Heading1");
    source.ParaStyles()[0].SpaceBefore = 120;
    source.ListStyles().Add().Levels.emplace_back();
    source.SpacesInTab = 4;
    source.SelColor = rv::clBlack;
    rv::TRVStyle target;
    bool targetHook = false;
    target.OnStyleHoverSensitive = [&](rv::TRVStyle&, int, bool&) {
        targetHook = true;
    };

    CopyRVStyleSettings(source, target);

    // The target ends with exactly the source's two text styles, with Heading1 at the same index.
    ASSERT_EQ(target.TextStyles().Count(), 2);
    EXPECT_EQ(target.TextStyles()[1].StyleName, "Heading1");
    EXPECT_EQ(target.ParaStyles()[0].SpaceBefore, 120);
    EXPECT_EQ(target.ListStyles().Count(), 1);
    EXPECT_EQ(target.SpacesInTab, 4);
    EXPECT_EQ(target.SelColor, rv::clBlack);
    // A jump style makes IsHoverSensitive consult the handler, and reaching targetHook proves the
    // handler was not replaced.
    target.TextStyles()[1].Jump = true;
    target.IsHoverSensitive(1);
    EXPECT_TRUE(targetHook);
}

} // namespace
