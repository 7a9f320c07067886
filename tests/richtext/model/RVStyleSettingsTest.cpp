/*
 * Tests the TRVStyle settings that lie outside its style lists and how they reach fonts, painters
 * and layout. AssignSettings copies colours, grid, selection, wrap and unit settings but leaves
 * the style lists alone. CreateFont and ApplyStyle turn a text style into a QFont or painter state
 * at a given resolution. IsHoverSensitive consults OnStyleHoverSensitive after the Jump flag.
 * Layout reads UnitsPixelsPerInch and LineWrapMode from the style. The last test flips a
 * process-wide switch and sets it back to false at the end.
 */
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVLayout.h"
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
    // The source gains a second text style, but the target still counts one afterwards, which
    // shows the style list is not copied.
    source.TextStyles().Add();
    TRVStyle target;

    target.AssignSettings(source);

    EXPECT_EQ(target.SelColor, RGBColor(1, 2, 3));
    EXPECT_EQ(target.DefTabWidth, 96);
    EXPECT_TRUE(target.Options.Contains(rvstoShowSpecialCharacters));
    EXPECT_EQ(target.TextStyles().Count(), 1);
    // With true, GetSelectionColor yields SelColor. With false, it yields InactiveSelColor.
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

    // Size is in points: 12 pt at 96 dpi is 12 * 96 / 72 = 16 pixels, and at 144 dpi it is 24.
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
    // ApplyStyle needs a painter on a real device, and a 4 x 4 image is enough for that.
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);

    styles.ApplyStyle(painter, 0, 96);

    EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
    // A fresh TRVStyle holds one text style, so the appended copy lands at index 1.
    const int added = styles.AddNewTextStyle(styles.TextStyles()[0]);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(styles.TextStyles()[added].Standard);
}

TEST(RVStyleSettingsTest, AssignSettingsCopiesWhatEditorsSet)
{
    TRVStyle source;
    source.GridColor = RGBColor(128, 128, 128);
    source.GridStyle = Qt::DashLine;
    source.GridReadOnlyColor = RGBColor(1, 1, 1);
    source.GridReadOnlyStyle = Qt::SolidLine;
    source.SelectionMode = rvsmWord;
    source.SelectionStyle = rvssItems;
    source.LineWrapMode = rvwmNone;
    source.UnitsPixelsPerInch = 58;
    source.HoverColor = RGBColor(255, 0, 0);
    TRVStyle target;

    target.AssignSettings(source);

    EXPECT_EQ(target.GridColor, source.GridColor);
    EXPECT_EQ(target.GridStyle, Qt::DashLine);
    EXPECT_EQ(target.GridReadOnlyColor, source.GridReadOnlyColor);
    EXPECT_EQ(target.GridReadOnlyStyle, Qt::SolidLine);
    EXPECT_EQ(target.SelectionMode, rvsmWord);
    EXPECT_EQ(target.SelectionStyle, rvssItems);
    EXPECT_EQ(target.LineWrapMode, rvwmNone);
    EXPECT_EQ(target.UnitsPixelsPerInch, 58);
    EXPECT_EQ(target.HoverColor, source.HoverColor);
}

TEST(RVStyleSettingsTest, JumpStylesAreHoverSensitiveUnlessTheHookSaysNo)
{
    TRVStyle styles;
    styles.TextStyles().Add().Jump = true;
    // Style 0 has no Jump, so it is not hover sensitive. The hook is only consulted for style 1
    // after it is set.
    EXPECT_FALSE(styles.IsHoverSensitive(0));
    EXPECT_TRUE(styles.IsHoverSensitive(1));
    // The hook gets the proposed answer by reference and can overwrite it.
    styles.OnStyleHoverSensitive = [](TRVStyle&, int, bool& sensitive) {
        sensitive = false;
    };
    EXPECT_FALSE(styles.IsHoverSensitive(1));
}

TEST(RVStyleSettingsTest, LayoutFollowsTheUnitsResolutionAndTheWrapMode)
{
    TRVDocument doc;
    doc.Style().ParaStyles()[0].LeftIndent = 48;
    // Ten repeats make the paragraph far wider than the 200-pixel layout width, so it must wrap
    // unless wrapping is off.
    doc.Data().AddNL(QStringLiteral("words that wrap ").repeated(10), 0, 0);
    // Formats a fresh layout, reports item 0's rectangle through text, and estimates the line
    // count as document height over the height of item 0's line. std::max keeps a zero line height
    // from dividing by zero.
    const auto lines = [&doc](QRect& text) {
        TRVLayout layout(doc.Data(), doc.Style());
        layout.Format(200);
        layout.GetItemRect(doc.Data(), 0, text);
        TRVLineInfo last;
        layout.GetItemLine(doc.Data(), 0, last);
        return layout.DocumentHeight() / std::max(1, last.Height);
    };
    QRect text;
    EXPECT_GT(lines(text), 1);
    EXPECT_EQ(text.left(), 48);

    // With 48 units per inch, the indent of 48 units is one inch, which comes out as 96 pixels.
    // With rvwmNone the whole paragraph stays on one line.
    doc.Style().UnitsPixelsPerInch = 48;
    doc.Style().LineWrapMode = rvwmNone;
    EXPECT_EQ(lines(text), 1);
    EXPECT_EQ(text.left(), 96);
}

TEST(RVStyleSettingsTest, MergedStylesAreMarkedNonStandardWhileTheSwitchIsOn)
{
    TRVDocument source;
    source.Style().TextStyles()[0].Size = 31;
    source.Data().AddNL(QStringLiteral("x"), 0, 0);
    // The bytes are saved once and reused for both passes. Style 0 at size 31 matches nothing in a
    // fresh target, so inserting it adds text style 1.
    const QByteArray bytes = SaveRVFToBytes(source.Data(), DefaultRVFOptions());
    for (const bool on : {false, true}) {
        SetMarkAddedStylesNonStandard(on);
        TRVDocument target;
        InsertRVFFromBytes(target.Data(), 0, bytes);
        ASSERT_EQ(target.Style().TextStyles().Count(), 2);
        EXPECT_EQ(target.Style().TextStyles()[1].Standard, !on);
    }
    // The switch is process-wide, so it is reset for the tests that follow.
    SetMarkAddedStylesNonStandard(false);
}
