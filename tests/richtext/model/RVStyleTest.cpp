/*
 * Tests how text, paragraph and list styles compare, copy and get added to their collections.
 * Table-driven cases change one property at a time and check that IsEqual honours the set of
 * properties it is told to ignore. Other tests cover case-blind font names, the two process-wide
 * switches that make style names and ModifiedProperties count, tab stop ordering, and AddNewStyle
 * and IndexOf on each collection. The fixture's TearDown turns both switches off, so no test leaks
 * its settings into the next.
 */
#include "richtext/model/RVStyle.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Restores the process-wide comparison switches after each test.
class RVStyleTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetCompareStyleNames(false);
        SetCompareModifiedProperties(false);
    }
};

// One property case: a trace name, the property id, and a function that changes only that property
// on a default TFontInfo.
struct FontCase
{
    const char* Name;
    TRVFontInfoProperty Property;
    void (*Change)(TFontInfo&);
};

// Each entry's lambda captures nothing, so it converts to the plain function pointer Change.
const FontCase FontCases[] = {
    {"FontName", rvfiFontName,
     [](TFontInfo& f) {
         f.FontName = "Courier New";
     }},
    {"Size", rvfiSize,
     [](TFontInfo& f) {
         f.Size = 12;
     }},
    {"Bold", rvfiBold,
     [](TFontInfo& f) {
         f.Style.Include(fsBold);
     }},
    {"Strikeout", rvfiStrikeout,
     [](TFontInfo& f) {
         f.Style.Include(fsStrikeOut);
     }},
    {"Overline", rvfiOverline,
     [](TFontInfo& f) {
         f.StyleEx.Include(rvfsOverline);
     }},
    {"VShift", rvfiVShift,
     [](TFontInfo& f) {
         f.VShift = 40;
     }},
    {"BackColor", rvfiBackColor,
     [](TFontInfo& f) {
         f.BackColor = clWhite;
     }},
    {"Protection", rvfiProtection,
     [](TFontInfo& f) {
         f.Protection.Include(rvprModifyProtect);
     }},
    {"Jump", rvfiJump,
     [](TFontInfo& f) {
         f.Jump = true;
     }},
    {"UnderlineColor", rvfiUnderlineColor,
     [](TFontInfo& f) {
         f.UnderlineColor = clBlack;
     }},
};

TEST_F(RVStyleTest, TextStylesDifferOnlyInPropertiesNotIgnored)
{
    // For each case, the changed style must differ when nothing is ignored and match when only its
    // property is ignored. It must still differ when everything except that property is ignored,
    // which ties each change to exactly one property id.
    for (const FontCase& c : FontCases) {
        SCOPED_TRACE(c.Name);
        TFontInfo a;
        TFontInfo b;
        c.Change(b);
        EXPECT_FALSE(a.IsEqual(b, {}));
        EXPECT_TRUE(a.IsEqual(b, {c.Property}));
        EXPECT_FALSE(a.IsEqual(b, AllFontInfoProperties() - TRVFontInfoProperties{c.Property}));
    }
}

TEST_F(RVStyleTest, TextStyleFontNamesCompareWithoutCase)
{
    TFontInfo a;
    TFontInfo b;
    b.FontName = "ARIAL";
    // This passes only because the default font name equals "ARIAL" apart from case.
    EXPECT_TRUE(a.IsEqual(b, {}));
}

TEST_F(RVStyleTest, StyleNamesAndModifiedSetsCountOnlyWhileSwitchedOn)
{
    TFontInfo a;
    TFontInfo b;
    b.StyleName = "Heading1";
    b.ModifiedProperties.Include(rvfiSize);
    // By default, StyleName and ModifiedProperties take no part in the comparison.
    EXPECT_TRUE(a.IsEqual(b, {}));

    SetCompareStyleNames(true);
    EXPECT_FALSE(a.IsEqual(b, {}));

    SetCompareStyleNames(false);
    SetCompareModifiedProperties(true);
    // Names are off again here, so the inequality comes from ModifiedProperties alone.
    EXPECT_FALSE(a.IsEqual(b, {}));

    TParaInfo p;
    TParaInfo q;
    q.StyleName = "Heading1";
    SetCompareStyleNames(true);
    EXPECT_FALSE(p.IsEqual(q, {}));
}

// The paragraph counterpart of FontCase, used the same way by
// ParagraphStylesDifferOnlyInPropertiesNotIgnored.
struct ParaCase
{
    const char* Name;
    TRVParaInfoProperty Property;
    void (*Change)(TParaInfo&);
};

const ParaCase ParaCases[] = {
    {"FirstIndent", rvpiFirstIndent,
     [](TParaInfo& p) {
         p.FirstIndent = 10;
     }},
    {"Alignment", rvpiAlignment,
     [](TParaInfo& p) {
         p.Alignment = rvaCenter;
     }},
    {"LineSpacingType", rvpiLineSpacingType,
     [](TParaInfo& p) {
         p.LineSpacingType = rvlsSpaceBetween;
     }},
    {"KeepWithNext", rvpiKeepWithNext,
     [](TParaInfo& p) {
         p.Options.Include(rvpaoKeepWithNext);
     }},
    {"Tabs", rvpiTabs,
     [](TParaInfo& p) {
         p.Tabs.Add(720, rvtaRight, ".");
     }},
    {"BackgroundColor", rvpiBackground_Color,
     [](TParaInfo& p) {
         p.Background.Color = clWhite;
     }},
    {"BackgroundOffset", rvpiBackground_BO_Top,
     [](TParaInfo& p) {
         // Each border offset side has its own property id, so this case touches only the top
         // offset.
         p.Background.BorderOffsets.Top = 2;
     }},
    {"BorderStyle", rvpiBorder_Style,
     [](TParaInfo& p) {
         p.Border.Style = rvbDouble;
     }},
    {"BorderOffset", rvpiBorder_BO_Right,
     [](TParaInfo& p) {
         p.Border.BorderOffsets.Right = 3;
     }},
    {"BorderSide", rvpiBorder_Vis_Bottom,
     [](TParaInfo& p) {
         p.Border.VisibleBorders.Bottom = false;
     }},
    {"OutlineLevel", rvpiOutlineLevel,
     [](TParaInfo& p) {
         p.OutlineLevel = 1;
     }},
};

TEST_F(RVStyleTest, ParagraphStylesDifferOnlyInPropertiesNotIgnored)
{
    for (const ParaCase& c : ParaCases) {
        SCOPED_TRACE(c.Name);
        TParaInfo a;
        TParaInfo b;
        c.Change(b);
        EXPECT_FALSE(a.IsEqual(b, {}));
        EXPECT_TRUE(a.IsEqual(b, {c.Property}));
        EXPECT_FALSE(a.IsEqual(b, AllParaInfoProperties() - TRVParaInfoProperties{c.Property}));
    }
}

TEST_F(RVStyleTest, TabStopsKeepTheOrderOfTheirPositions)
{
    TRVTabInfos tabs;
    // Add keeps the list ordered by position, so 48 goes first. The two stops at 96 are both kept,
    // in the order they were added.
    tabs.Add(96, rvtaCenter);
    tabs.Add(48, rvtaRight, ".");
    tabs.Add(96, rvtaLeft);
    ASSERT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs[0].Position, 48);
    EXPECT_EQ(tabs[1].Align, rvtaCenter);
    EXPECT_EQ(tabs[2].Align, rvtaLeft);
}

TEST_F(RVStyleTest, ModifiedPropertiesTravelWithCopies)
{
    TFontInfo source;
    source.ModifiedProperties = {rvfiBold, rvfiColor};
    TFontInfo copy;
    // Assign carries ModifiedProperties over as a set: the copy holds what the source held and
    // nothing more.
    copy.Assign(source);
    EXPECT_TRUE(copy.ModifiedProperties.Contains(rvfiColor));
    EXPECT_FALSE(copy.ModifiedProperties.Contains(rvfiSize));
}

TEST_F(RVStyleTest, NewNonStandardStylesGetTheNextNumber)
{
    TRVStyle style;
    TFontInfo bold;
    bold.Style.Include(fsBold);
    // A new TRVStyle starts with one text style and one paragraph style but no list styles. The
    // added styles therefore get index 1, 1 and 0.
    EXPECT_EQ(style.TextStyles().AddNewStyle(bold), 1);
    EXPECT_FALSE(style.TextStyles()[1].Standard);
    EXPECT_TRUE(style.TextStyles()[1].Style.Contains(fsBold));
    EXPECT_TRUE(style.TextStyles()[0].Standard);

    EXPECT_EQ(style.ParaStyles().AddNewStyle(TParaInfo()), 1);
    EXPECT_EQ(style.ListStyles().AddNewStyle(TRVListInfo()), 0);
    EXPECT_FALSE(style.ListStyles()[0].Standard);
}

TEST_F(RVStyleTest, StylesAreFoundByEqualityNotByTheStandardFlag)
{
    TRVStyle style;
    TFontInfo bold;
    bold.Style.Include(fsBold);
    // IndexOf looks for an equal style whatever its Standard flag, and returns -1 when none
    // matches, as in the empty list collection below.
    EXPECT_EQ(style.TextStyles().IndexOf(bold), -1);
    style.TextStyles().AddNewStyle(bold);
    EXPECT_EQ(style.TextStyles().IndexOf(bold), 1);
    EXPECT_EQ(style.TextStyles().IndexOf(TFontInfo()), 0);
    EXPECT_EQ(style.ParaStyles().IndexOf(TParaInfo()), 0);
    EXPECT_EQ(style.ListStyles().IndexOf(TRVListInfo()), -1);
}

TEST_F(RVStyleTest, ListStylesCompareTheirLevels)
{
    TRVListInfo a;
    a.Levels.push_back(TRVListLevel());
    TRVListInfo b;
    b.Assign(a);
    // Assign copies the levels, so the two lists stay equal until one level's ListType changes.
    EXPECT_TRUE(a.IsEqual(b));
    b.Levels[0].ListType = rvlstDecimal;
    EXPECT_FALSE(a.IsEqual(b));
}

} // namespace
