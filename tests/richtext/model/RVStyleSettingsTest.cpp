#include "richtext/model/RVStyle.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace rv;

TEST(RVStyleSettingsTest, AssignSettingsCopiesColoursAndOptionsButNotStyles)
{
    TRVStyle source;
    source.SelColor = RGBColor(1, 2, 3);
    source.DefTabWidth = 96;
    source.Options.Include(rvstoShowSpecialCharacters);
    source.TextStyles().Add();
    TRVStyle target;

    target.AssignSettings(source);

    EXPECT_EQ(target.SelColor, RGBColor(1, 2, 3));
    EXPECT_EQ(target.DefTabWidth, 96);
    EXPECT_TRUE(target.Options.Contains(rvstoShowSpecialCharacters));
    EXPECT_EQ(target.TextStyles().Count(), 1);
    EXPECT_EQ(target.GetSelectionColor(true), RGBColor(1, 2, 3));
    EXPECT_EQ(target.GetSelectionColor(false), target.InactiveSelColor);
}

TEST(RVStyleSettingsTest, FontFollowsTheStyleAtTheResolution)
{
    TRVStyle styles;
    TFontInfo& style = styles.TextStyles()[0];
    style.Size = 12;
    style.Style.Include(fsBold);
    style.StyleEx.Include(rvfsAllCaps);

    const QFont at96 = styles.CreateFont(0, 96);
    const QFont at144 = styles.CreateFont(0, 144);

    EXPECT_EQ(at96.pixelSize(), 16);
    EXPECT_EQ(at144.pixelSize(), 24);
    EXPECT_TRUE(at96.bold());
    EXPECT_EQ(at96.capitalization(), QFont::AllUppercase);
}

TEST(RVStyleSettingsTest, ApplyStyleSetsFontAndColourAndNewStylesAreNonStandard)
{
    TRVStyle styles;
    styles.TextStyles()[0].Color = RGBColor(10, 20, 30);
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);

    styles.ApplyStyle(painter, 0, 96);

    EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
    const int added = styles.AddNewTextStyle(styles.TextStyles()[0]);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(styles.TextStyles()[added].Standard);
}
