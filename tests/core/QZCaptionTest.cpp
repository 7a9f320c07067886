/*
 * Tests TQZCaption, a text value with a translate flag and a change handler. The setters fire the
 * handler only when the stored value actually changes. AssignData copies the value, the flag and
 * the handler without firing.
 */
#include "core/QZCaption.h"

#include <gtest/gtest.h>

TEST(QZCaption, FiresOnlyOnRealChanges)
{
    TQZCaption caption;
    EXPECT_TRUE(caption.Translate());
    int changes = 0;
    caption.SetOnChangeNotify([&] { ++changes; });

    caption.SetValue(QStringLiteral("Title"));
    caption.SetValue(QStringLiteral("Title"));
    caption.SetTranslate(true);
    caption.SetTranslate(false);

    // Only the first SetValue and SetTranslate(false) change anything. A new caption starts with
    // Translate true, so SetTranslate(true) changes nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(caption.Value(), QStringLiteral("Title"));
    EXPECT_FALSE(caption.Translate());
}

TEST(QZCaption, AssignDataCopiesWithoutFiring)
{
    int sourceChanges = 0;
    TQZCaption source;
    source.SetValue(QStringLiteral("Text"));
    source.SetTranslate(false);
    source.SetOnChangeNotify([&] { ++sourceChanges; });
    TQZCaption target;
    int targetChanges = 0;
    target.SetOnChangeNotify([&] { ++targetChanges; });

    target.AssignData(source);
    EXPECT_EQ(target.Value(), QStringLiteral("Text"));
    EXPECT_FALSE(target.Translate());
    EXPECT_EQ(sourceChanges + targetChanges, 0);

    // The handler came along with the data.
    target.SetValue(QStringLiteral("New"));
    // AssignData replaced the target's handler with the source's, so the target's change is
    // counted by the source's counter.
    EXPECT_EQ(sourceChanges, 1);
    EXPECT_EQ(targetChanges, 0);
}
