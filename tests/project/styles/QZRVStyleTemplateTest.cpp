/*
 * Tests how a single style template reads and writes its key=value lines, where a value comes from
 * the template itself, then from its parent chain, then from built-in defaults. Keys carry a mode
 * suffix, 0 for screen and 1 for print, and print lines are read only once StyleSetPrint is set; a
 * print-mode lookup also puts each parent it reaches into print mode. Writing a value equal to the
 * inherited one, or an empty value, removes the template's own line instead of storing it. The
 * tests also cover parent cycles, usage marking, copying screen lines to print, standard names and
 * cloning.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using T = TQZRVStyleTemplate;

// "Normal" with font and size, and "Heading1" below it with only a size of its own.
class QZRVStyleTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Normal.Items().SetText("Fontname0=Arial\r\nSize0=10");
        // Heading1 gets both a ParentName line and the pointer link from SetParent; lookups in
        // these tests go through the pointer.
        Heading.Items().SetText("ParentName=Normal\r\nSize0=16");
        Heading.SetParent(&Normal);
    }

    T Normal{"Normal"};
    T Heading{"Heading1"};
};

TEST_F(QZRVStyleTemplateTest, ValuesComeFromTheTemplateItsParentsOrTheDefaults)
{
    // 16 is Heading1's own value and Arial comes from Normal; bold and the colours come from
    // defaults because neither template stores them.
    EXPECT_EQ(Heading.GetValue(T::piSize), "16");
    EXPECT_EQ(Heading.GetValue(T::piFontname), "Arial");
    EXPECT_EQ(Heading.GetValue(T::piBold), "0");
    EXPECT_EQ(Heading.GetValue(T::piBackColor), "536870911");
    EXPECT_EQ(Heading.GetValue(T::piBorderColor), "-16777208");
    EXPECT_EQ(Heading.GetValue(T::piTableBorderStyle), "2");
    // A raw index with no named constant is accepted too and yields its default.
    EXPECT_EQ(Heading.GetValue(81), "0");
    EXPECT_EQ(Heading.GetValue(T::piParentName), "Normal");
    EXPECT_EQ(Normal.GetValue(T::piShortcut), "");
    EXPECT_EQ(Heading.GetIntValue(T::piSize), 16);
    EXPECT_FALSE(Heading.GetBoolValue(T::piBold));
    EXPECT_EQ(T::GetPropertyName(T::piTableHeadStyle), "TableHeadStyle");
    // An index with no property name yields a question mark.
    EXPECT_EQ(T::GetPropertyName(4), "?");
}

TEST_F(QZRVStyleTemplateTest, StoringTheInheritedValueRemovesTheOwnLine)
{
    // Normal gives 10, so writing 10 deletes Heading1's Size0 line and the value is inherited
    // again.
    Heading.SetIntValue(T::piSize, 10);
    EXPECT_EQ(Heading.Items().IndexOfName("Size0"), -1);
    EXPECT_EQ(Heading.GetValue(T::piSize), "10");

    // True differs from the inherited 0, so it is stored, as 1.
    Heading.SetBoolValue(T::piBold, true);
    EXPECT_EQ(Heading.Items().Values("Bold0"), "1");

    T orphan("Orphan");
    orphan.SetValue(T::piFontname, "Verdana");
    // The empty value removes the line, and with no parent the default Arial appears.
    orphan.SetValue(T::piFontname, "");
    EXPECT_EQ(orphan.GetValue(T::piFontname), "Arial");

    Heading.SetValue(T::piShortcut, "123");
    // Emptying the shortcut removes its line as well; Shortcut has no mode suffix.
    Heading.SetValue(T::piShortcut, "");
    EXPECT_EQ(Heading.Items().IndexOfName("Shortcut"), -1);
}

TEST_F(QZRVStyleTemplateTest, PrintModeReadsPrintLinesOnlyWithPrintSets)
{
    // A print line exists, but StyleSetPrint is off, so print mode still reads Size0.
    Heading.Items().Add("Size1=20");
    Heading.SetMode(smPrint);
    EXPECT_EQ(Heading.GetValue(T::piSize), "16");
    EXPECT_EQ(Normal.Mode(), smScreen);
    // The font lookup goes up to Normal and sets Normal's mode to print on the way.
    EXPECT_EQ(Heading.GetValue(T::piFontname), "Arial");
    EXPECT_EQ(Normal.Mode(), smPrint);

    // Once StyleSetPrint is on, the print line Size1=20 is read.
    Heading.SetBoolValue(T::piStyleSetPrint, true);
    EXPECT_EQ(Heading.GetValue(T::piSize), "20");

    // In print mode, writes go to keys with suffix 1.
    Heading.SetIntValue(T::piItalic, 1);
    EXPECT_EQ(Heading.Items().Values("Italic1"), "1");
}

TEST_F(QZRVStyleTemplateTest, ModesOutsideScreenAndPrintAreRefused)
{
    // Only smScreen and smPrint are accepted. The message carries the refused number, and the mode
    // stays unchanged.
    try {
        Heading.SetMode(2);
        FAIL() << "no exception";
    } catch (const EQZException& e) {
        EXPECT_EQ(e.Message(), "Style mode 2 out of range");
    }
    EXPECT_EQ(Heading.Mode(), smScreen);
    EXPECT_THROW(Heading.SetMode(-1), EQZException);
}

TEST_F(QZRVStyleTemplateTest, BorderWidthAndSidesDefaultFromTheBorderStyle)
{
    // Without a border style, width and sides both default to 0; style 1 makes them 1 pixel and
    // 15, all four side bits.
    EXPECT_EQ(Normal.GetValue(T::piBorderWidth), "0");
    EXPECT_EQ(Normal.GetValue(T::piBorderSides), "0");
    Normal.SetIntValue(T::piBorderStyle, 1);
    EXPECT_EQ(Normal.GetValue(T::piBorderWidth), "1");
    EXPECT_EQ(Normal.GetValue(T::piBorderSides), "15");

    T child("Child");
    child.SetParent(&Heading);
    // The default width follows the border style each template resolves: the child's own 3 gives
    // 1, while Heading1 inherits 0 from Normal and gets 0.
    Normal.SetIntValue(T::piBorderStyle, 0);
    child.SetIntValue(T::piBorderStyle, 3);
    EXPECT_EQ(child.GetValue(T::piBorderWidth), "1");
    EXPECT_EQ(Heading.GetValue(T::piBorderWidth), "0");
}

TEST_F(QZRVStyleTemplateTest, AParentCycleEndsTheWalkWithTheDefaults)
{
    T a("A");
    T b("B");
    a.SetParent(&b);
    b.SetParent(&a);
    b.Items().Add("Bold0=1");
    EXPECT_FALSE(a.CheckStyleParent());
    // Bold comes from b before the walk ends; size and border width come from the defaults.
    EXPECT_EQ(a.GetValue(T::piBold), "1");
    EXPECT_EQ(a.GetValue(T::piSize), "10");
    EXPECT_EQ(a.GetValue(T::piBorderWidth), "0");
    // The default 10 differs from 12, so the line is stored.
    a.SetIntValue(T::piSize, 12);
    EXPECT_EQ(a.Items().Values("Size0"), "12");
    EXPECT_FALSE(a.HasParaAttributes());
    // Marking walks the parents too, and it still ends despite the loop.
    a.SetTempUsed(true);
    EXPECT_TRUE(b.TempUsed());

    // As its own parent, a no longer reaches b, so Bold is the default 0.
    a.SetParent(&a);
    EXPECT_EQ(a.GetValue(T::piBold), "0");
    EXPECT_TRUE(Heading.CheckStyleParent());
}

TEST_F(QZRVStyleTemplateTest, MarkingATemplateUsedMarksItsParents)
{
    // Setting true marks the parent as well, but setting false does not unmark Normal.
    Heading.SetTempUsed(true);
    EXPECT_TRUE(Normal.TempUsed());
    Heading.SetTempUsed(false);
    EXPECT_TRUE(Normal.TempUsed());
}

TEST_F(QZRVStyleTemplateTest, SyncCopiesScreenLinesOfTheTemplatesKind)
{
    // Each case gives the template kind, its lines, the print keys expected after syncing and one
    // copied value.
    const struct
    {
        bool Table;
        bool Image;
        const char* Lines;
        const char* SyncedKeys;
        const char* FirstKey;
        const char* FirstValue;
    } cases[] = {
        {false, false, "Size0=12\r\nAlignment0=2\r\nBold1=1\r\nTableWidth0=5", "Size1\r\nAlignment1", "Size1",
         "12"},
        {true, false, "TableWidth0=5\r\nTableBodyStyle0=x\r\nSize0=12", "TableWidth1\r\nTableBodyStyle1",
         "TableWidth1", "5"},
        {false, true, "ImageWidth0=-50\r\nImageCaptionInline0=1\r\nSize0=12",
         "ImageWidth1\r\nImageCaptionInline1", "ImageWidth1", "-50"},
    };
    for (const auto& c : cases) {
        T styleTemplate("X");
        styleTemplate.SetIsTableStyle(c.Table);
        styleTemplate.SetIsImageStyle(c.Image);
        styleTemplate.Items().SetText(c.Lines);
        // Syncing to print copies the screen lines of the properties that belong to the template's
        // kind: text and paragraph keys for plain templates, Table keys for table styles and Image
        // keys for image styles. In the first case the old Bold1 line is gone afterwards, and
        // TableWidth0 is not copied.
        styleTemplate.SyncStyleMode(smPrint);
        EXPECT_EQ(styleTemplate.GetModifiedProperties(smPrint), QString(c.SyncedKeys)) << c.Lines;
        EXPECT_EQ(styleTemplate.Items().Values(c.FirstKey), c.FirstValue);
    }
}

// Only the first line of a key goes, a name matches ignoring case, and the
// copies follow the remaining lines in property order.
TEST_F(QZRVStyleTemplateTest, SyncKeepsLineOrderDuplicatesAndLetterCase)
{
    const struct
    {
        TQZRVStyleMode Mode;
        const char* Lines;
        const char* Synced;
    } cases[] = {
        {smPrint, "Bold1=1\r\nsize0=12\r\nOther=x\r\nSize1=9\r\nBold0=0\r\nSize1=8",
         "size0=12\r\nOther=x\r\nBold0=0\r\nSize1=8\r\nSize1=12\r\nBold1=0"},
        {smScreen, "Size0=1\r\nSize0=2\r\nBold0=1", "Size0=2\r\nSize0=2"},
    };
    for (const auto& c : cases) {
        T styleTemplate("X");
        styleTemplate.Items().SetText(c.Lines);
        // Print trace: Bold1=1 and the first Size1=9 are deleted, the later duplicate Size1=8
        // survives, and Size1=12 and Bold1=0 are appended from size0 and Bold0. Screen trace: the
        // first Size0 is deleted, the surviving Size0=2 is copied, and Bold0=1, having no second
        // line, disappears.
        styleTemplate.SyncStyleMode(c.Mode);
        EXPECT_EQ(styleTemplate.GetData(), QString(c.Synced)) << c.Lines;
    }
}

TEST_F(QZRVStyleTemplateTest, ModifiedPropertiesListTheKeysOfOneMode)
{
    Heading.Items().Add("Bold1=1");
    Heading.Items().Add("NextName=Normal");
    // Only keys of the requested mode are listed. ParentName and NextName carry no suffix and
    // appear in neither list.
    EXPECT_EQ(Heading.GetModifiedProperties(smScreen), "Size0");
    EXPECT_EQ(Heading.GetModifiedProperties(smPrint), "Bold1");
    // DefinesProperty takes the bare name and checks for the key with that mode's suffix.
    EXPECT_TRUE(Heading.DefinesProperty("Bold", smPrint));
    EXPECT_FALSE(Heading.DefinesProperty("Bold", smScreen));
}

TEST_F(QZRVStyleTemplateTest, StandardStylesAndParagraphAttributes)
{
    // Standard names match regardless of case, and Default is standard only for a table style.
    EXPECT_TRUE(Normal.StandardStyle());
    EXPECT_TRUE(T("code example").StandardStyle());
    EXPECT_FALSE(T("Default").StandardStyle());
    T table("default");
    table.SetIsTableStyle(true);
    EXPECT_TRUE(table.StandardStyle());
    // A table style reports no paragraph attributes.
    EXPECT_FALSE(table.HasParaAttributes());

    T custom("Custom");
    EXPECT_FALSE(custom.HasParaAttributes());
    custom.SetParent(&Normal);
    // Having any parent is enough here, although Normal stores only font lines.
    EXPECT_TRUE(custom.HasParaAttributes());
    custom.SetParent(nullptr);
    custom.Items().Add("LeftIndent0=4");
    EXPECT_TRUE(custom.HasParaAttributes());
    // Switching the same template to print mode makes the result false.
    custom.SetMode(smPrint);
    EXPECT_FALSE(custom.HasParaAttributes());
}

TEST_F(QZRVStyleTemplateTest, CopiesTakeContentButNotThePlaceInTheTree)
{
    Heading.SetLevel(1);
    Heading.SetHasNextSibling(true);
    Heading.SetReadOnly(true);
    Heading.SetIsImageStyle(true);
    Heading.SetMode(smPrint);
    // Clone copies the name, lines, mode and the read-only and image flags, but the tree position
    // starts fresh: no parent, level 0 and no next sibling.
    const auto copy = Heading.Clone();
    EXPECT_EQ(copy->Name(), "Heading1");
    EXPECT_EQ(copy->Mode(), smPrint);
    EXPECT_TRUE(copy->ReadOnly());
    EXPECT_TRUE(copy->IsImageStyle());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Level(), 0);
    EXPECT_FALSE(copy->HasNextSibling());
    EXPECT_EQ(copy->GetData(), "ParentName=Normal\r\nSize0=16");

    // A template rebuilt from the data text alone reads the same values and starts in the
    // qzscmNormal repository mode.
    const auto fromData = T::CreateFromData("Other", copy->GetData());
    EXPECT_EQ(fromData->GetValue(T::piSize), "16");
    EXPECT_EQ(fromData->RepositoryMode(), qzscmNormal);
}

} // namespace
