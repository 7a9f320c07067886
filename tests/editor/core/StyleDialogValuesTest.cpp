/*
 * Checks the value conversions behind the font and paragraph style dialogs. These cover ruler
 * units between twips and shown numbers, the stored ruler-units setting, character spacing, font
 * sizes, script lists, vertical alignment names, indents, line spacing and tab leaders. Each test
 * calls the helpers directly, with no dialog shown. The tests expect the global document units to
 * be twips; PixelUnits switches them to pixels for one scope.
 */
#include "editor/core/QZFontStyleValues.h"
#include "editor/core/QZParaStyleValues.h"
#include "editor/core/QZRulerUnits.h"
#include "richtext/model/RVUnits.h"

#include <gtest/gtest.h>

namespace {

// The topic test main measures documents in twips; some cases need pixels.
class PixelUnits
{
public:
    // The destructor sets twips back rather than saving and restoring the old value, because every
    // other test here expects twips.
    PixelUnits() { rv::SetGlobalUnits(rv::rvuPixels); }
    ~PixelUnits() { rv::SetGlobalUnits(rv::rvuTwips); }
};

// One row of a round-trip table: a unit, a length in twips and the number the dialog shows for it.
struct UnitCase
{
    TQZRulerUnits Units;
    int Twips;
    double Shown;
};

TEST(RulerUnits, OneInchInTwipsInEveryUnitAndBack)
{
    // Guards the twips precondition; if it fails, an earlier test left pixel units set.
    ASSERT_EQ(rv::GlobalUnits(), rv::rvuTwips);
    // 1440 twips is one inch, shown as 2.54 cm, 96 px or 72 pt. 567 twips is 567/1440*2.54 ≈
    // 1.00012 cm, within 0.001 of 1.0004, and 1.0004 cm converts back to about 567.15, which
    // rounds to 567. The pixel column uses 96 per inch here even though 144 is passed.
    const UnitCase cases[] = {
        {ruInches, 1440, 1.0}, {ruCentimeters, 1440, 2.54},  {ruPixels, 1440, 96}, {ruPoints, 1440, 72},
        {ruInches, 720, 0.5},  {ruCentimeters, 567, 1.0004}, {ruPixels, 15, 1},    {ruPoints, 20, 1},
    };
    for (const UnitCase& unit : cases) {
        // Each row is checked in both directions; streaming the unit names the failing row.
        EXPECT_NEAR(IntToUnits(unit.Units, unit.Twips, 144), unit.Shown, 0.001) << unit.Units;
        EXPECT_EQ(UnitsToInt(unit.Units, unit.Shown, 144), unit.Twips) << unit.Units;
    }
}

TEST(RulerUnits, PixelDocumentsMeasureAtTheirResolution)
{
    const PixelUnits pixels;
    // In pixel units the stored integer is pixels at the given resolution: 144 px at 144 per inch
    // is one inch, 72 points, and 144 pixels unchanged.
    EXPECT_DOUBLE_EQ(IntToUnits(ruInches, 144, 144), 1.0);
    EXPECT_DOUBLE_EQ(IntToUnits(ruPoints, 144, 144), 72.0);
    EXPECT_DOUBLE_EQ(IntToUnits(ruPixels, 144, 144), 144.0);
    // 2.54 cm is one inch, which is 96 pixels at a resolution of 96.
    EXPECT_EQ(UnitsToInt(ruCentimeters, 2.54, 96), 96);
    EXPECT_EQ(UnitsToInt(ruPixels, 37, 96), 37);
}

TEST(RulerUnits, TheSettingKeepsTheRulersNumbers)
{
    // Settings 0, 1, 4 and 5 map to their own units, while 2 and 3 both read as inches.
    const std::pair<int, TQZRulerUnits> settings[] = {{0, ruInches}, {1, ruCentimeters}, {4, ruPixels},
                                                      {5, ruPoints}, {2, ruInches},      {3, ruInches}};
    for (const auto& [setting, units] : settings)
        EXPECT_EQ(RulerUnitsFromSetting(setting), units) << setting;
    // Storing each of the four units and reading the setting back gives the same unit.
    for (const TQZRulerUnits units : {ruInches, ruCentimeters, ruPixels, ruPoints})
        EXPECT_EQ(RulerUnitsFromSetting(RulerUnitsToSetting(units)), units);
    EXPECT_EQ(RulerUnitsFromName(QStringLiteral("Points")), ruPoints);
}

TEST(FontStyleValues, CondensedSpacingShowsAsItStandsExpandedInPixels)
{
    // Negative spacing shows as condensed by its magnitude, so -3 shows as Condensed 3.
    EXPECT_EQ(CharSpacingToDialog(-3).Mode, csmCondensed);
    EXPECT_EQ(CharSpacingToDialog(-3).Value, 3);
    // Expanded spacing shows in pixels: 30 twips at 15 twips per pixel is 2.
    EXPECT_EQ(CharSpacingToDialog(30).Mode, csmExpanded);
    EXPECT_EQ(CharSpacingToDialog(30).Value, 2);
    EXPECT_EQ(CharSpacingToDialog(0).Mode, csmNormal);
    EXPECT_EQ(DialogToCharSpacing({csmCondensed, 3}), -3);
    EXPECT_EQ(DialogToCharSpacing({csmExpanded, 2}), 30);
    // Normal mode writes 0 whatever value the dialog holds.
    EXPECT_EQ(DialogToCharSpacing({csmNormal, 5}), 0);
}

TEST(FontStyleValues, SizesAreClampedToOneToAHundred)
{
    // Numbers below 1 become 1 and above 100 become 100. Empty and non-numeric text pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"-4", "1"}, {"250", "100"}, {"100", "100"}, {"12", "12"}, {"", ""}, {"abc", "abc"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(ClampedFontSizeText(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
    // Text that is not a number reads as size 10.
    EXPECT_EQ(FontSizeFromText(QStringLiteral("abc")), 10);
}

TEST(FontStyleValues, ScriptsAreSortedOnceEachAfterTheDefaultCharset)
{
    // Latin, Greek, Latin again and Symbol.
    const QList<TQZCharsetScript> scripts = FontScripts({1, 2, 1, 30});
    QStringList names;
    for (const TQZCharsetScript& script : scripts)
        names << script.Name;
    // The default entry comes first, followed by the remaining names in alphabetical order. The
    // repeated charset 1 appears only once.
    EXPECT_EQ(names, QStringList({"(Default Charset)", "Baltic", "Central European", "Greek", "Symbol",
                                  "Turkish", "Western"}));
    // The default entry carries charset 1, and the last entry (Western) carries charset 0.
    EXPECT_EQ(scripts.first().Charset, 1);
    EXPECT_EQ(scripts.last().Charset, 0);
    // With no charsets at all, the list still holds the default entry.
    EXPECT_EQ(FontScripts({}).size(), 1);
}

TEST(FontStyleValues, ObjectsFloatingBesideTheTextHaveNoPosition)
{
    EXPECT_EQ(VAlignName(rv::rvvaAbsMiddle), QStringLiteral("Middle"));
    EXPECT_EQ(VAlignName(rv::rvvaBaseline), QStringLiteral("Baseline"));
    // Left and right alignments float beside the text, so they have no name.
    EXPECT_TRUE(VAlignName(rv::rvvaLeft).isEmpty());
    EXPECT_TRUE(VAlignName(rv::rvvaRight).isEmpty());
    // Every listed name maps to an alignment whose name is that same name.
    for (const QString& name : VAlignNames())
        EXPECT_EQ(VAlignName(VAlignFromName(name)), name);
}

TEST(ParaStyleValues, AHangingIndentShowsWhereTheFirstLineStarts)
{
    // Left 2160 with first-line -720 is shown as Left 1440 (2160-720) and hanging by 720; the
    // reverse conversion restores both values.
    const TQZIndents hanging = IndentsToDialog(2160, -720);
    EXPECT_EQ(hanging.Left, 1440);
    EXPECT_EQ(hanging.First, 720);
    EXPECT_EQ(hanging.Kind, fikHanging);
    int left = 0;
    int first = 0;
    DialogToIndents(hanging, left, first);
    EXPECT_EQ(left, 2160);
    EXPECT_EQ(first, -720);
    // A positive first-line value is an indent and zero is none.
    EXPECT_EQ(IndentsToDialog(100, 50).Kind, fikIndented);
    EXPECT_EQ(IndentsToDialog(100, 0).Kind, fikNone);
}

TEST(ParaStyleValues, LineSpacingEntriesAndTabLeaders)
{
    // 115 has no named entry, so it falls under "Other".
    EXPECT_EQ(LineSpacingNames().value(LineSpacingEntry(115)), QStringLiteral("Other"));
    EXPECT_EQ(LineSpacingNames().value(LineSpacingEntry(150)), QStringLiteral("1.5 Lines"));
    EXPECT_DOUBLE_EQ(LineSpacingFactor(LineSpacingEntry(200)), 2.0);
    // An empty or unknown leader maps to entry 0.
    EXPECT_EQ(TabLeaderEntry(QString()), 0);
    EXPECT_EQ(TabLeaderEntry(QStringLiteral("x")), 0);
    for (int entry = 0; entry < TabLeaderNames().size(); ++entry)
        EXPECT_EQ(TabLeaderEntry(TabLeaderFromEntry(entry)), entry);
    // The key is the position as eight upper-case hex digits: 2880 is 0xB40.
    EXPECT_EQ(TabSortKey({2880, rv::rvtaLeft, QString()}), QStringLiteral("00000B40"));
}

} // namespace
