/*
 * Exercises the conversions between a style template's key=value lines and the rich-text font,
 * paragraph and table records, and also the sorting of templates into a parent tree and the style
 * equality helpers. The fixture gives Heading1 the parent Normal, which stores Arial, size 10 and
 * a left indent of 8, so any value Heading1 does not store is read from Normal. Lengths written
 * into a template come out in pixels at 15 twips each and are multiplied by 15 when read back, so
 * rounding can show on a round trip. TearDown restores pixel units and an empty symbol font list
 * because both are process-wide and would otherwise leak into later tests.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/BRKAnsiStrings.h"

#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVSymbolFonts.h"
#include "richtext/model/RVUnits.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

using T = TQZRVStyleTemplate;

// Documents measure in twips here, so every length shows its conversion.
class QZRVStyleTemplateConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Units are process-wide, so this call must come before any template is read or written in
        // a test.
        SetGlobalUnits(rvuTwips);
        Normal.Items().SetText("Fontname0=Arial\r\nSize0=10\r\nLeftIndent0=8");
        // Only the pointer link is made and no ParentName line is written, so GetData in these
        // tests shows just Heading1's own properties.
        Heading.SetParent(&Normal);
    }
    void TearDown() override
    {
        SetGlobalUnits(rvuPixels);
        SetSymbolFontList({});
    }

    // Members are built before SetUp runs, so the pointer passed to SetParent stays valid for the
    // whole test.
    T Normal{"Normal"};
    T Heading{"Heading1"};
};

TEST_F(QZRVStyleTemplateConvertTest, TextStyleRoundTripStoresOnlyMarkedProperties)
{
    TFontInfo source;
    source.Size = 16;
    source.Style.Include(fsBold);
    source.CharSpacing = 30;
    source.Color = RGBColor(0, 0, 128);
    source.FontName = "Arial";
    // FontName is marked, but Normal already supplies Arial, so storing it would equal the
    // inherited value and no Fontname0 line is written.
    source.ModifiedProperties = {rvfiSize, rvfiBold, rvfiCharSpacing, rvfiColor, rvfiFontName};
    Heading.TemplateFromFontInfo(source);
    // Worked values: size 16 is kept as is; CharSpacing 30 twips / 15 = 2 pixels;
    // RGBColor(0,0,128) puts 128 in the third byte, 128 * 65536 = 8388608. Lines follow the
    // template's property order, not the order of the ModifiedProperties list.
    EXPECT_EQ(Heading.GetData(), "Size0=16\r\nBold0=1\r\nColor0=8388608\r\nCharspacing0=2");

    TFontInfo result;
    Heading.FontInfoFromTemplate(result);
    // Only properties with a line of their own come back marked. FontName is filled from Normal
    // yet stays unmarked, and unstored fields such as BackColor keep clNone.
    EXPECT_EQ(result.ModifiedProperties,
              (TRVFontInfoProperties{rvfiSize, rvfiBold, rvfiCharSpacing, rvfiColor}));
    EXPECT_EQ(result.Size, 16);
    EXPECT_TRUE(result.Style.Contains(fsBold));
    EXPECT_EQ(result.CharSpacing, 30);
    EXPECT_EQ(result.Color, RGBColor(0, 0, 128));
    EXPECT_EQ(result.FontName, "Arial");
    EXPECT_EQ(result.BackColor, clNone);
}

TEST_F(QZRVStyleTemplateConvertTest, LayingOverKeepsMarkedPropertiesAndFixesTheRest)
{
    TFontInfo style;
    style.Size = 20;
    style.Jump = true;
    style.StyleEx.Include(rvfsOverline);
    style.Protection = {rvprModifyProtect, rvprDeleteProtect, rvprDoNotAutoSwitch};
    // Only Size is marked, so OverloadFontStyle leaves 20 in place while the unmarked fields
    // checked below are reset: Color to 0, Jump and overline off, and Protection cut down to
    // rvprModifyProtect.
    style.ModifiedProperties = {rvfiSize};
    Heading.OverloadFontStyle(style);
    EXPECT_EQ(style.Size, 20);
    EXPECT_EQ(style.Color, 0);
    EXPECT_FALSE(style.Jump);
    EXPECT_FALSE(style.StyleEx.Contains(rvfsOverline));
    EXPECT_EQ(style.Protection, TRVProtectOptions{rvprModifyProtect});
}

TEST_F(QZRVStyleTemplateConvertTest, SymbolFontsTakeTheSymbolCharsetAndKeepIt)
{
    SetSymbolFontList({"Symbol"});
    Heading.SetValue(T::piFontname, "Symbol");
    TFontInfo style;
    style.ModifiedProperties = {rvfiCharset};
    // Charset is marked, yet with a font from the symbol list the result still takes SymbolCharset
    // and gains rvprDoNotAutoSwitch, so the mark does not protect the charset here.
    Heading.OverloadFontStyle(style);
    EXPECT_EQ(style.Charset, SymbolCharset);
    EXPECT_TRUE(style.Protection.Contains(rvprDoNotAutoSwitch));
}

TEST_F(QZRVStyleTemplateConvertTest, ComparingUnmarksWhatEqualsTheTemplate)
{
    // Heading1 gets its own size and spacing; Charspacing0=2 stands for 30 twips, and the font
    // name and bold come from Normal and the defaults.
    Heading.Items().SetText("Size0=16\r\nCharspacing0=2");
    TFontInfo style;
    style.Size = 16;
    style.CharSpacing = 29;
    style.FontName = "arial";
    style.Jump = true;
    style.ModifiedProperties = {rvfiSize, rvfiCharSpacing, rvfiFontName, rvfiBold};
    // Marks drop where the value equals the template: Size 16 matches, and Bold is off on both
    // sides. CharSpacing 29 differs from 2 * 15 = 30 and stays marked. Lowercase arial against
    // Arial also stays marked, so the name comparison here is case-sensitive. Jump is cleared
    // although it was never marked.
    Heading.CompareFontStyleWithTemplate(style);
    EXPECT_EQ(style.ModifiedProperties, (TRVFontInfoProperties{rvfiCharSpacing, rvfiFontName}));
    EXPECT_FALSE(style.Jump);
    // With 30 twips the spacing now equals the template, so its mark is removed.
    style.CharSpacing = 30;
    Heading.CompareFontStyleWithTemplate(style);
    EXPECT_FALSE(style.ModifiedProperties.Contains(rvfiCharSpacing));
}

TEST_F(QZRVStyleTemplateConvertTest, ModifyTextStyleStoresWhatChanged)
{
    TFontInfo oldStyle;
    TFontInfo newStyle;
    // Two default records differ in nothing, so nothing is stored and the call reports false.
    EXPECT_FALSE(Heading.ModifyTextStyle(&oldStyle, newStyle));
    newStyle.Style.Include(fsItalic);
    newStyle.VShift = 40;
    // Italic is a flag written as 1, and VShift 40 is written without the division by 15 that twip
    // lengths get.
    EXPECT_TRUE(Heading.ModifyTextStyle(&oldStyle, newStyle));
    EXPECT_EQ(Heading.GetData(), "Italic0=1\r\nVShift0=40");

    T fresh("Fresh");
    // A null old style makes the whole new record count as changed, so even the default colour is
    // stored, as the number of clWindowText.
    EXPECT_TRUE(fresh.ModifyTextStyle(nullptr, TFontInfo()));
    EXPECT_EQ(fresh.GetValue(T::piColor), QString::number(clWindowText));
}

TEST_F(QZRVStyleTemplateConvertTest, ParagraphRoundTripConvertsLengthsAndSides)
{
    TParaInfo source;
    source.LeftIndent = 300;
    source.SpaceAfter = 187;
    source.Alignment = rvaCenter;
    source.Options.Include(rvpaoKeepWithNext);
    source.Border.Style = rvbSingle;
    source.Border.BorderOffsets = {15, 30, 45, 60};
    source.Border.VisibleBorders.Top = false;
    source.Tabs.Add(720, rvtaRight, ".");
    // BO_Left and BO_Top are both marked, but the template keeps a single offset value. Vis_Top
    // makes the visible-sides mask be written.
    source.ModifiedProperties = {rvpiLeftIndent,    rvpiSpaceAfter,     rvpiAlignment,
                                 rvpiKeepWithNext,  rvpiBorder_Style,   rvpiBorder_BO_Left,
                                 rvpiBorder_BO_Top, rvpiBorder_Vis_Top, rvpiTabs};
    Heading.TemplateFromParaInfo(source);
    // Worked values: indent 300 / 15 = 20; SpaceAfter 187 / 15 = 12.47, kept as 12; tab 720 / 15 =
    // 48 with alignment 1 for right and a dot leader; centre alignment is 2; offset 2 pixels = 30
    // twips; sides mask 13 is all-sides 15 with the top bit, 2, cleared.
    EXPECT_EQ(Heading.GetData(), "LeftIndent0=20\r\nTabs0=48,1,.\r\nSpaceAfter0=12\r\nAlignment0=2\r\n"
                                 "KeepWithNext0=1\r\nBorderStyle0=1\r\nBorderOffset0=2\r\nBorderSides0=13");

    TParaInfo result;
    // Fields set before reading that the template does not define are overwritten: the line
    // spacing type returns to rvlsPercent and ReadOnly is cleared.
    result.LineSpacingType = rvlsSpaceBetween;
    result.Options.Include(rvpaoReadOnly);
    Heading.ParaInfoFromTemplate(result);
    EXPECT_EQ(result.LeftIndent, 300);
    // 12 pixels * 15 = 180, so the 7 twips lost to rounding do not come back.
    EXPECT_EQ(result.SpaceAfter, 180);
    EXPECT_EQ(result.Alignment, rvaCenter);
    EXPECT_TRUE(result.Options.Contains(rvpaoKeepWithNext));
    EXPECT_FALSE(result.Options.Contains(rvpaoReadOnly));
    EXPECT_EQ(result.LineSpacingType, rvlsPercent);
    // No width line is stored, and the single border style yields 1 pixel, which is 15 twips.
    EXPECT_EQ(result.Border.Width, 15);
    // The one stored offset, 2 pixels, is spread to all four sides and copied to the background
    // offsets as well.
    EXPECT_EQ(result.Border.BorderOffsets, (TRVRect{30, 30, 30, 30}));
    EXPECT_EQ(result.Background.BorderOffsets, result.Border.BorderOffsets);
    EXPECT_FALSE(result.Border.VisibleBorders.Top);
    EXPECT_TRUE(result.Border.VisibleBorders.Bottom);
    ASSERT_EQ(result.Tabs.Count(), 1);
    EXPECT_EQ(result.Tabs[0], (TRVTabInfo{720, rvtaRight, "."}));
    // Reading marks every offset and side flag, including ones never written, while Border_Width,
    // filled from the default, stays unmarked.
    EXPECT_TRUE(result.ModifiedProperties.Contains(rvpiBorder_BO_Bottom));
    EXPECT_TRUE(result.ModifiedProperties.Contains(rvpiBorder_Vis_Left));
    EXPECT_FALSE(result.ModifiedProperties.Contains(rvpiBorder_Width));
}

TEST_F(QZRVStyleTemplateConvertTest, ComparingParagraphsLeavesTabStopsAlone)
{
    TParaInfo style;
    style.LeftIndent = 120;
    style.FirstIndent = 15;
    style.Tabs.Add(720, rvtaLeft);
    style.ModifiedProperties = {rvpiLeftIndent, rvpiFirstIndent, rvpiTabs, rvpiBorder_Vis_Left};
    // LeftIndent 120 twips / 15 = 8 pixels, equal to Normal's LeftIndent0=8, so its mark drops.
    // FirstIndent, Tabs and Border_Vis_Left all stay marked.
    Heading.CompareParaStyleWithTemplate(style);
    EXPECT_EQ(style.ModifiedProperties,
              (TRVParaInfoProperties{rvpiFirstIndent, rvpiTabs, rvpiBorder_Vis_Left}));
}

TEST_F(QZRVStyleTemplateConvertTest, ModifyParaStyleLooksOnlyAtTheChosenGroups)
{
    TParaInfo oldStyle;
    TParaInfo newStyle;
    newStyle.RightIndent = 45;
    newStyle.Border.BorderOffsets = {30, 0, 0, 0};
    newStyle.Border.VisibleBorders.Right = false;
    // The two flags pick the groups that are compared. With both false, the indent and border
    // changes are ignored and nothing is written.
    EXPECT_FALSE(Heading.ModifyParaStyle(&oldStyle, newStyle, false, false));
    // With only the second flag the border group is written: left offset 30 / 15 = 2, and sides 15
    // minus the right bit, 4, gives 11. RightIndent is still left out.
    EXPECT_TRUE(Heading.ModifyParaStyle(&oldStyle, newStyle, false, true));
    EXPECT_EQ(Heading.GetData(), "BorderOffset0=2\r\nBorderSides0=11");
    // The first flag brings in the indent group: RightIndent 45 / 15 = 3.
    EXPECT_TRUE(Heading.ModifyParaStyle(&oldStyle, newStyle, true, false));
    EXPECT_EQ(Heading.GetValue(T::piRightIndent), "3");
}

TEST_F(QZRVStyleTemplateConvertTest, TabTextSkipsEntriesWithoutPosition)
{
    // Entries are tab-separated, each as position,alignment,leader. The position-0 entry and the
    // unparsable one are skipped, and everything after the second comma is the leader, so the last
    // entry keeps a,b.
    Heading.SetValue(T::piTabs, "48,1,.\t0,2,x\tjunk\t96,2,a,b");
    TRVTabInfos tabs;
    tabs.Add(15, rvtaLeft);
    // The template's tabs replace the existing 15-twip stop instead of merging with it; positions
    // 48 and 96 pixels become 720 and 1440 twips.
    Heading.ApplyTabs(tabs);
    ASSERT_EQ(tabs.Count(), 2);
    EXPECT_EQ(tabs[0], (TRVTabInfo{720, rvtaRight, "."}));
    EXPECT_EQ(tabs[1], (TRVTabInfo{1440, rvtaCenter, "a,b"}));
    // EqualTabs is false while the stored text still holds the skipped entries, and becomes true
    // once ReadTabs rewrites the text to the two valid ones.
    EXPECT_FALSE(Heading.EqualTabs(tabs));

    Heading.ReadTabs(tabs);
    EXPECT_EQ(Heading.GetValue(T::piTabs), "48,1,.\t96,2,a,b");
    EXPECT_TRUE(Heading.EqualTabs(tabs));
}

class QZRVStyleTemplateTableTest : public QZRVStyleTemplateConvertTest
{
protected:
    TRVDocument Document;
    // The table is created on the document's data, so Document must be declared first; members are
    // destroyed in reverse order, so the table goes before the document.
    std::unique_ptr<TQZRVTableItemInfo> Table = TQZRVTableItemInfo::CreateEx(1, 1, &Document.Data());
    T Grid{"Grid"};
};

TEST_F(QZRVStyleTemplateTableTest, TableTakesTheTemplateInDocumentUnits)
{
    // StyleSetPrint=1 lets the print lines, with suffix 1, count in print mode.
    Grid.Items().SetText(
        "TableWidth1=400\r\nStyleSetPrint=1\r\nTableBorderWidth1=1\r\nTableCellBorderWidth1=1\r\n"
        "TableBorderColor1=0\r\nTableCellPadding1=2\r\nTableRowSplit1=0\r\nTableColor1=255\r\n"
        "TableHeadRowBackgroundColor1=65280");
    // Reading switches Grid into the mode passed in and tags the table with the template's name.
    Grid.TableFromTemplate(*Table, smPrint);
    EXPECT_EQ(Grid.Mode(), smPrint);
    EXPECT_EQ(Table->Styleclass(), "Grid");
    // Worked values: width 400 * 15 = 6000, border widths 1 * 15 = 15, padding 2 * 15 = 30. The
    // spacing has no line and comes out as -15, and TableRowSplit1=0 removes rvtoRowsSplit from
    // the print options.
    EXPECT_EQ(Table->BestWidth, 6000);
    EXPECT_EQ(Table->BorderWidth, 15);
    EXPECT_EQ(Table->CellBorderWidth, 15);
    EXPECT_EQ(Table->BorderLightColor, 0xC0C0C0);
    EXPECT_EQ(Table->CellHSpacing, -15);
    EXPECT_EQ(Table->CellPadding, 30);
    EXPECT_FALSE(Table->PrintOptions.Contains(rvtoRowsSplit));
    // Colours pass through unscaled; the alternate row colour is not stored and stays clNone.
    EXPECT_EQ(Table->Color, 255);
    EXPECT_EQ(Table->HeadRowBackgroundColor(), 65280);
    EXPECT_EQ(Table->AltRowBackgroundColor(), clNone);
}

TEST_F(QZRVStyleTemplateTableTest, GroupsTheTableChangedItselfStay)
{
    Grid.Items().SetText("TableWidth0=-50\r\nTableCellPadding0=4");
    Table->BestWidth = 100;
    // The qzrvtiWidth mark makes TableFromTemplate keep the table's own width of 100, while the
    // padding 4 * 15 = 60 is still applied.
    Table->SetModifiedProperties({qzrvtiWidth});
    Grid.TableFromTemplate(*Table, smScreen);
    EXPECT_EQ(Table->BestWidth, 100);
    EXPECT_EQ(Table->CellPadding, 60);

    // Once the mark is cleared, the template width is taken; a negative width is copied without
    // scaling.
    Table->SetModifiedProperties({});
    Grid.TableFromTemplate(*Table, smScreen);
    EXPECT_EQ(Table->BestWidth, -50);
}

TEST_F(QZRVStyleTemplateTableTest, TemplateTakesTheChangedGroupsInPixels)
{
    Table->BestWidth = 6000;
    Table->CellPadding = 45;
    Table->CellHSpacing = 30;
    Table->BorderWidth = 30;
    Table->BorderStyle = rvtbRaisedColor;
    Table->UpdateBackground(rvbsTiled, clNone, "pic.png");
    // Only the groups in the modified set are written, and they go to screen keys because Grid is
    // in screen mode.
    Table->SetModifiedProperties(
        {qzrvtiWidth, qzrvtiPadding, qzrvtiSpacing, qzrvtiBorders, qzrvtiBackground});
    Grid.TemplateFromTable(*Table);
    // Worked values: 6000 / 15 = 400, border 30 / 15 = 2, padding 45 / 15 = 3, spacing 30 / 15 =
    // 2. clNone is stored as 536870911, the tiled background as style 2 and the raised-colour
    // border as style 3. The borders group also writes the cell border width and colour, which the
    // test never set.
    EXPECT_EQ(
        Grid.GetData().toStdString(),
        "TableWidth0=400\r\nTableBackgroundStyle0=2\r\nTableColor0=536870911\r\n"
        "TableBackgroundImageFileName0=pic.png\r\nTableBorderWidth0=2\r\nTableCellBorderWidth0=0\r\n"
        "TableBorderColor0=536870911\r\nTableBorderStyle0=3\r\nTableCellPadding0=3\r\nTableCellSpacing0=2");

    // A negative width is written as it stands, not divided by 15.
    Table->BestWidth = -75;
    Table->SetModifiedProperties({qzrvtiWidth});
    Grid.TemplateFromTable(*Table);
    EXPECT_EQ(Grid.GetValue(T::piTableWidth), "-75");
}

TEST(QZRVStyleTemplateSortTest, HierarchySortPutsChildrenBehindTheirParents)
{
    T normal("Normal");
    T heading("Heading1");
    heading.SetValue(T::piParentName, "Normal");
    T heading2("Heading2");
    heading2.SetValue(T::piParentName, "Heading1");
    T code("Code Example");
    T notes("Notes");
    notes.SetValue(T::piParentName, "normal");
    TQZStringList list;
    // Templates are added out of tree order; SortStyleTemplateList links each one to its named
    // parent and reorders the list.
    for (T* styleTemplate : {&notes, &heading2, &code, &normal, &heading})
        list.AddObject(styleTemplate->Name(), styleTemplate);

    // Roots come first by name, each followed depth-first by its children, also by name. That
    // gives Code Example, Normal, then Heading1 with Heading2 under it, then Notes, whose parent
    // name normal matches Normal regardless of case.
    SortStyleTemplateList(list, true);

    EXPECT_EQ(list.Text(), "Code Example\r\nNormal\r\nHeading1\r\nHeading2\r\nNotes\r\n");
    // Objects move with their names, so index 2 still holds the Heading1 template.
    EXPECT_EQ(list.Objects(2), &heading);
    EXPECT_EQ(heading2.Parent(), &heading);
    // Levels count parents: Heading2 is two below a root and Notes one.
    EXPECT_EQ(heading2.Level(), 2);
    EXPECT_EQ(notes.Level(), 1);
    // HasNextSibling is true when a later item has the same parent: Code Example is followed by
    // Normal and Heading1 by Notes, while Normal and Heading2 are last in their groups.
    EXPECT_TRUE(code.HasNextSibling());
    EXPECT_FALSE(normal.HasNextSibling());
    EXPECT_TRUE(heading.HasNextSibling());
    EXPECT_FALSE(heading2.HasNextSibling());
}

TEST(QZRVStyleTemplateSortTest, ALinkThatWouldCloseACycleIsDropped)
{
    T a("A");
    a.SetValue(T::piParentName, "B");
    T b("B");
    b.SetValue(T::piParentName, "A");
    TAnsiStringList list;
    list.AddObject("B", &b);
    list.AddObject("A", &a);

    // B comes first and takes A as its parent. A's link to B would then close a loop and is
    // dropped, leaving A as the root and sorting A before B.
    SortStyleTemplateList(list, true);

    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "A");
    EXPECT_EQ(list[1], "B");
    EXPECT_EQ(list.Objects(1), &b);
    EXPECT_EQ(b.Level(), 1);
}

TEST(QZRVStyleCompareTest, SameStylesIgnoreTheChosenPropertiesButNotTheirNames)
{
    TFontInfo a;
    TFontInfo b;
    b.FontName = "ARIAL";
    b.Charset = 2;
    // Setting FontName to ARIAL and Charset to 2 on one side still leaves the two records equal;
    // the empty set skips nothing.
    EXPECT_TRUE(SameFontInfo(a, b, {}));
    b.Size = 12;
    EXPECT_FALSE(SameFontInfo(a, b, {}));
    // The third argument lists properties to skip, so the size difference no longer counts.
    EXPECT_TRUE(SameFontInfo(a, b, {rvfiSize}));
    b.StyleName = "Heading1";
    // StyleName is not covered by skipping rvfiSize, and it breaks equality.
    EXPECT_FALSE(SameFontInfo(a, b, {rvfiSize}));

    TParaInfo p;
    TParaInfo q;
    q.Border.Width = 3;
    q.Options.Include(rvpaoDoNotWantReturns);
    // The border width differs. The rvpaoDoNotWantReturns option alone does not count, as the next
    // check shows.
    EXPECT_FALSE(SameParaInfo(p, q, {}));
    EXPECT_TRUE(SameParaInfo(p, q, {rvpiBorder_Width}));
    q.Tabs.Add(10, rvtaLeft);
    // Tabs are compared on their own and are not covered by skipping the border width.
    EXPECT_FALSE(SameParaInfo(p, q, {rvpiBorder_Width}));
}

} // namespace
