/*
 * Tests for the designer controls. They cover the spin edit's clamping, decimal steps,
 * indeterminate state and width; the colour button's palette, tooltip, glyph, scaling and storing
 * custom colours in the registry; the hotspot clipboard record format; and the clipboard handler.
 * fixture loads expected bytes from the controls folder under LINGROVE_TEST_DATA.
 */
#include "controls/FormLoaded.h"
#include "controls/QZHotspotClipboard.h"
#include "controls/TBRKColorButton.h"
#include "controls/TBRKSpinEdit.h"
#include "controls/TQZClipboardHandler.h"
#include "platform/registry/Registry.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so the comparison that uses it then
// fails.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/controls/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TBRKSpinEdit, ClampingFollowsMinAndMax)
{
    const struct
    {
        int min;
        int max;
        int value;
        int shown;
    } cases[] = {{0, 0, -7, -7}, {0, 0, 1000, 1000}, {5, 0, 3, 5}, {5, 0, 1000, 1000}, {0, 100, 150, 100}};
    for (const auto& c : cases) {
        TBRKSpinEdit edit;
        edit.SetMin(c.min);
        edit.SetMax(c.max);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.Value(), c.shown) << c.min << "/" << c.max << " " << c.value;
    }
}

TEST(TBRKSpinEdit, DecimalStepsAndTheirText)
{
    TBRKSpinEdit edit;
    edit.SetDecimals(2);
    // With two decimals, an increment of 5 counts in hundredths, so one Up press moves 1.50 to
    // 1.55.
    edit.SetIncrement(5);
    edit.SetValueExt(1.5);
    EXPECT_EQ(edit.text(), QStringLiteral("1.50"));
    int changes = 0;
    // The handler fires once for each key step, so the three presses below give 3.
    edit.SetOnChanged([&](QObject*) { ++changes; });
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), QStringLiteral("1.55"));
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("1.45"));
    EXPECT_EQ(changes, 3);

    // The default of zero decimals rounds 1.5 and shows "2".
    TBRKSpinEdit whole;
    whole.SetValueExt(1.5);
    EXPECT_EQ(whole.text(), QStringLiteral("2"));
}

TEST(TBRKSpinEdit, EmptyTextIsIndeterminate)
{
    TBRKSpinEdit edit;
    edit.SetMin(5);
    // While indeterminate, Value returns the minimum of 5. Leaving that state shows "5", and text
    // that is not a number also reads as 5.0.
    edit.SetIndeterminate(true);
    EXPECT_TRUE(edit.Indeterminate());
    EXPECT_EQ(edit.Value(), 5);
    edit.SetIndeterminate(false);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    edit.setText(QStringLiteral("abc"));
    EXPECT_EQ(edit.ValueExt(), 5.0);
}

TEST(TBRKSpinEdit, WidestValueKeepsItsRoomWhenTheFontGrows)
{
    TBRKSpinEdit edit;
    edit.FitWidthTo(QStringLiteral("500.00"));
    const int before = edit.minimumWidth();
    QFont larger = edit.font();
    // After the font grows 1.5 times, the minimum width must be at least twice the advance of
    // "500.00" and larger than it was before.
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    edit.setFont(larger);
    EXPECT_GE(edit.minimumWidth(), edit.fontMetrics().horizontalAdvance(QStringLiteral("500.00")) * 2);
    EXPECT_GT(edit.minimumWidth(), before);
}

TEST(TBRKColorButton, SelectedColourSetsThePaletteAndTheHint)
{
    TBRKColorButton button;
    button.setToolTip(QStringLiteral("Barcode color"));
    // After FormLoaded, the tooltip set above serves as the base text that the selected colour is
    // added to in brackets.
    FormLoaded(&button);
    button.SetSelectedColor(rv::clNone);
    EXPECT_TRUE(button.AutoButton()->isChecked());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Barcode color (Selected color: none)"));

    // FF6600 matches palette button 9. The colour 010203 matches none of the 40 palette buttons,
    // so only the tooltip shows it and no button is checked.
    button.SetSelectedColor(rv::RGBColor(0xFF, 0x66, 0x00));
    EXPECT_TRUE(button.PaletteButton(9)->isChecked());
    EXPECT_FALSE(button.AutoButton()->isChecked());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Barcode color (Selected color: #FF6600)"));

    button.SetSelectedColor(rv::RGBColor(1, 2, 3));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Barcode color (Selected color: #010203)"));
    for (int index = 0; index < 40; ++index)
        EXPECT_FALSE(button.PaletteButton(index)->isChecked()) << index;
    EXPECT_FALSE(button.AutoButton()->isChecked());
}

TEST(TBRKColorButton, PaletteLayoutAndMainGlyphBar)
{
    TBRKColorButton button;
    // 2 × 7 + 8 × 18 wide; 2 + 4 + 7 + 3 + 4 + 4 + 5 × 18 + 2 × 22 high.
    EXPECT_EQ(button.DropDownClientSize(), QSize(158, 158));
    // The glyph's top-left pixel is transparent, and a pixel three rows above the bottom edge has
    // the selected colour.
    button.SetSelectedColor(rv::RGBColor(0, 0, 255));
    const QImage glyph = button.GetGlyph();
    ASSERT_FALSE(glyph.isNull());
    EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0);
    EXPECT_EQ(glyph.pixel(3, glyph.height() - 3), qRgb(0, 0, 255));
}

TEST(TBRKColorButton, CustomColoursRoundTripThroughTheRegistry)
{
    QTemporaryDir folder;
    // A temporary folder serves as the registry, and it is reset at the end so later tests do not
    // use it.
    platform::registry::setRegistryFolder(folder.path());
    QStringList colors;
    QSettings ini(QStringLiteral(LINGROVE_TEST_DATA "/controls/customcolors.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("CustomColors"));
    for (const QString& key : ini.childKeys())
        colors.append(key + QLatin1Char('=') + ini.value(key).toString());
    ASSERT_EQ(colors.size(), 16);

    TBRKColorButton writer;
    writer.SetCustomColorsKey(QStringLiteral("\\Software\\lingrove\\Colors"));
    writer.SetCustomColors(colors);
    writer.WriteCustomColors();
    platform::registry::TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("\\Software\\lingrove\\Colors")));
    // The 16 custom colours are stored as one string of 8 characters per colour.
    EXPECT_EQ(registry.ReadString(QStringLiteral("CustomColors")).value_or(QString()).size(), 16 * 8);

    TBRKColorButton reader;
    reader.SetCustomColorsKey(QStringLiteral("\\Software\\lingrove\\Colors"));
    reader.ReadCustomColors();
    EXPECT_EQ(reader.CustomColors(), colors);
    platform::registry::setRegistryFolder(QString());
}

TEST(QZHotspotClipboard, TwoHotspotsMakeTwoLengthPrefixedRecords)
{
    const QStringList hotspots = {QStringLiteral("L=10\tT=20\tW=30\tH=40\tTYPE=0\tSTYLE=0\tDATA=T=x"),
                                  QStringLiteral("L=5\tT=6\tW=70\tH=8\tTYPE=1\tSTYLE=2\tTITLE=Next page\t"
                                                 "DATA=T=page2\tDATA=A=top")};
    // Encoding must match the fixture byte for byte, and decoding the fixture must give the two
    // texts back.
    const QByteArray expected = fixture("hotspots2.bin");
    EXPECT_EQ(EncodeHotspotClipboardData(hotspots), expected);
    EXPECT_EQ(DecodeHotspotClipboardData(expected), hotspots);
}

TEST(QZHotspotClipboard, ReadingStopsAtBadLengthsAndSkipsEmptyRecords)
{
    const QByteArray one = EncodeHotspotClipboardData({QStringLiteral("L=1")});
    const struct
    {
        const char* name;
        QByteArray data;
        int texts;
    } cases[] = {
        {"huge length", QByteArray::fromHex("ffffff7f") + one, 0},
        {"odd length", QByteArray::fromHex("03000000") + QByteArray(3, 'x') + one, 0},
        {"zero and negative lengths skip", QByteArray::fromHex("00000000ffffffff") + one, 1},
        {"under four bytes left", one + QByteArray::fromHex("0200"), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHotspotClipboardData(c.data).size(), c.texts) << c.name;
}

TEST(TQZClipboardHandler, CopyKeepsTheOtherFormats)
{
    // The plain text set beforehand must survive the copy, which shows that copying adds its
    // format rather than clearing the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    const TQZClipboardHandler handler{QLatin1String(QZHotspotClipboardFormat)};
    ASSERT_TRUE(handler.CopyToClipboard("records"));
    EXPECT_TRUE(handler.CanPaste());
    QByteArray pasted;
    EXPECT_TRUE(handler.PasteFromClipboard(pasted));
    EXPECT_EQ(pasted, QByteArray("records"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("plain"));
    // A handler for a different format finds nothing to paste.
    const TQZClipboardHandler other(QStringLiteral("application/x-other"));
    EXPECT_FALSE(other.PasteFromClipboard(pasted));
}

TEST(TBRKColorButton, ScalingLeavesTheColourSpacing)
{
    TBRKColorButton button;
    button.SetColorSpace(2);
    // Scaling from 96 to 192 DPI doubles the colour size and the button height to 36 and 44, but
    // the spacing stays at 2.
    button.ChangeScale(192, 96);
    EXPECT_EQ(button.ColorSize(), 36);
    EXPECT_EQ(button.ButtonHeight(), 44);
    EXPECT_EQ(button.ColorSpace(), 2);
}

TEST(TBRKColorButton, MarkerInTheHintTakesTheColourText)
{
    const struct
    {
        const char* hint;
        const char* shown;
    } cases[] = {{"Fill (#", "Fill (#FF6600)"}, {"Fill (%s", "Fill (#FF6600)"}};
    for (const auto& c : cases) {
        TBRKColorButton button;
        button.setToolTip(QLatin1String(c.hint));
        FormLoaded(&button);
        button.SetSelectedColor(rv::RGBColor(0xFF, 0x66, 0x00));
        EXPECT_EQ(button.toolTip(), QLatin1String(c.shown)) << c.hint;
    }
}
