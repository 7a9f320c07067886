/*
 * Unit tests for the combo-box controls: the drop-down width and item height, the size list built
 * from a font source, the face list with its charsets, keeping a free typed value, and how the
 * style combo marks and previews styles. FakeFonts answers the font queries with fixed lists and
 * is passed to the font combos' constructors, so each result can be traced from known input.
 */
#include "controls/QZFontSource.h"
#include "controls/TQZComboBox.h"
#include "controls/TQZFontComboBox.h"
#include "controls/TQZFontSizeComboBox.h"
#include "controls/TQZStyleComboBox.h"
#include "controls/TQZTntComboBox.h"

#include "project/styles/QZRVStyleTemplate.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class FakeFonts : public IQZFontSource
{
public:
    // Zeta is listed twice to check that duplicates are merged. The third value of each face is
    // what FontCharsets reports, as the Alpha check below shows.
    QList<TQZFontFace> ScreenFonts() override
    {
        return {{QStringLiteral("Zeta"), TRUETYPE_FONTTYPE, 0},
                {QStringLiteral("Alpha"), RASTER_FONTTYPE, 2},
                {QStringLiteral("Zeta"), TRUETYPE_FONTTYPE, 1}};
    }

    // The family "Scalable" returns a scalable entry first. Every other family gets four bitmap
    // sizes, and one of them, 13 - 0, matches a size already in the list, so only three sizes
    // appear.
    QList<TQZFontFaceSize> FamilySizes(const QString& Family, int PixelsPerInch) override
    {
        Q_UNUSED(PixelsPerInch);
        if (Family == QLatin1String("Scalable"))
            return {{true, 0, 0}, {false, 40, 0}};
        // 16 - 3 pixels at 96 dpi is 10 points, 12 - 0 is 9, 19 - 3 is 12.
        return {{false, 16, 3}, {false, 12, 0}, {false, 19, 3}, {false, 13, 0}};
    }
};

} // namespace

// Any requested width below the control's own width, including 0, gives the control's width of
// 150.
TEST(TQZComboBox, DropDownWidthIsNeverNarrowerThanTheControl)
{
    TQZComboBox combo;
    combo.resize(150, 24);
    combo.SetDropDownWidth(100);
    EXPECT_EQ(combo.DropDownWidth(), 150);
    combo.SetDropDownWidth(0);
    EXPECT_EQ(combo.DropDownWidth(), 150);
    EXPECT_EQ(combo.ItemHeight(), combo.fontMetrics().height() + 2);
}

TEST(TQZFontSizeComboBox, ScalableFontsGiveTheStandardSizesOthersTheirOwn)
{
    FakeFonts fonts;
    TQZFontSizeComboBox combo(nullptr, &fonts);
    combo.SetFontName(QStringLiteral("Scalable"));
    // A scalable font lists 16 standard sizes, from 8 at index 0 up to 72 at index 15.
    ASSERT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("8"));
    EXPECT_EQ(combo.itemText(15), QStringLiteral("72"));

    // Any name other than "Scalable" takes the bitmap path, which gives sizes sorted ascending
    // with no repeats.
    combo.SetFontName(QStringLiteral("Bitmap"));
    QStringList sizes;
    for (int index = 0; index < combo.count(); ++index)
        sizes.append(combo.itemText(index));
    EXPECT_EQ(sizes, QStringList({"9", "10", "12"}));
}

// Three faces reduce to two unique names, sorted, so Alpha comes first and Zeta is at index 1. An
// unknown face gives -1.
TEST(TQZFontComboBox, FacesAreListedOnceSortedWithTheirCharsets)
{
    FakeFonts fonts;
    TQZFontComboBox combo(nullptr, &fonts);
    combo.BuildList();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(combo.FontCharsets(QStringLiteral("Alpha")), 2);
    EXPECT_EQ(combo.FontCharsets(QStringLiteral("Missing")), -1);
    combo.SetFontName(QStringLiteral("Zeta"));
    EXPECT_EQ(combo.currentIndex(), 1);
}

// A value that matches no item is kept and shown as free text, and a matching value selects that
// item instead.
TEST(TQZTntComboBox, FreeValueIsKeptWhileNoItemMatches)
{
    TQZTntComboBox combo;
    combo.addItems({QStringLiteral("one"), QStringLiteral("two")});
    combo.SetValue(QStringLiteral("three"));
    EXPECT_EQ(combo.Value(), QStringLiteral("three"));
    EXPECT_TRUE(combo.ShowsFreeValue());
    combo.SetValue(QStringLiteral("two"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_FALSE(combo.ShowsFreeValue());
}

TEST(TQZStyleComboBox, DisplayStatesMarkTheStyleName)
{
    TQZStyleComboBox combo;
    combo.AddStyle(QStringLiteral("Name"), nullptr);
    combo.SetStyleName(QStringLiteral("Name"));
    // In the modified state the text gets a "+" and is drawn bold. In the missing state it is red
    // only when FieldLook is passed false, and with true the "+" mark is also left off.
    combo.SetDisplayState(TQZStyleDisplayState::dsModified);
    const TQZStyleFieldLook modified = combo.FieldLook(false);
    EXPECT_EQ(modified.Text, QStringLiteral("Name+"));
    EXPECT_TRUE(modified.Bold);
    combo.SetDisplayState(TQZStyleDisplayState::dsMissing);
    EXPECT_TRUE(combo.FieldLook(false).Red);
    EXPECT_FALSE(combo.FieldLook(true).Red);
    EXPECT_EQ(combo.FieldLook(true).Text, QStringLiteral("Name"));
}

TEST(TQZStyleComboBox, WhiteFontColourIsPreviewedInGray)
{
    TQZRVStyleTemplate heading(QStringLiteral("Heading"));
    heading.SetIntValue(TQZRVStyleTemplate::piSize, 14);
    heading.SetBoolValue(TQZRVStyleTemplate::piBold, true);
    // Drawing a white-font style must produce exact (128, 128, 128) pixels. More than 10 of them
    // in the left 150 columns counts as a gray preview.
    heading.SetIntValue(TQZRVStyleTemplate::piColor, rv::clWhite);
    TQZStyleComboBox combo;
    combo.AddStyle(QStringLiteral("Heading"), &heading);
    QImage item(240, 28, QImage::Format_RGB32);
    QPainter painter(&item);
    combo.DrawListItem(painter, item.rect(), 0, false, false);
    painter.end();
    int gray = 0;
    for (int row = 0; row < item.height(); ++row) {
        for (int column = 0; column < 150; ++column)
            gray += item.pixel(column, row) == qRgb(128, 128, 128);
    }
    EXPECT_GT(gray, 10);
}
