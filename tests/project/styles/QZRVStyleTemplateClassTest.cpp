/*
 * Checks how TQZRVStyleTemplate reads a TQZStyleClassItem's per-media style sets into screen and
 * print lines and writes them back. Mark names carry a mode suffix, 0 for screen and 1 for print.
 * A class without its own print set gives the template print copies of its screen values.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/delphi/Exceptions.h"
#include "project/styles/QZStyleClass.h"

#include <gtest/gtest.h>

namespace {

using T = TQZRVStyleTemplate;

std::string SetText(TQZStyleClassItem& AClass, const char* AMedia, TQZStyleSetCSSType AType)
{
    const TQZStyleSetItem* set = AClass.FindStyleSet(AMedia, AType, false);
    return set ? set->Style().toStdString() : "<none>";
}

TEST(QZRVStyleTemplateClassTest, ScreenOnlyParagraphSetGivesPrintCopiesAndWritesBackUnchanged)
{
    TQZStyleClassItem source;
    source.SetName("Centered");
    source.SetParentClass("Normal");
    source.SetNextClass("Body");
    source.SetShortCut(120);
    source.AddStyleSet("screen", "text-align:center;", cstPara);

    T styleTemplate("Centered");
    styleTemplate.ReadStyleFromStyleClass(source);
    // After reading, the template is left in print mode. Only the screen line is marked, and the
    // print line holds a copy. A piStyleSetPrint of '0' records that the class had no print set.
    EXPECT_EQ(styleTemplate.Mode(), smPrint);
    EXPECT_EQ(styleTemplate.GetModifiedProperties(smScreen), "Alignment0");
    EXPECT_EQ(styleTemplate.Items().Values("Alignment1"), "2");
    EXPECT_EQ(styleTemplate.GetValue(T::piStyleSetPrint), "0");
    EXPECT_EQ(styleTemplate.GetValue(T::piNextName), "Body");
    EXPECT_EQ(styleTemplate.GetIntValue(T::piShortcut), 120);

    TQZStyleClassItem target;
    target.AddStyleSet("print", "color:#ff0000;", cstText);
    styleTemplate.WriteStyleToStyleClass(target);
    // After writing, the target's old print text set is gone and no print copy is written. The
    // screen text gains a trailing '; '.
    EXPECT_EQ(SetText(target, "screen", cstPara), "text-align:center; ");
    EXPECT_EQ(SetText(target, "screen", cstText), "<none>");
    EXPECT_EQ(SetText(target, "print", cstPara), "<none>");
    EXPECT_EQ(SetText(target, "print", cstText), "<none>");
    EXPECT_EQ(target.ParentClass(), "Normal");
    EXPECT_EQ(target.NextClass(), "Body");
    EXPECT_EQ(target.ShortCut(), 120);
}

TEST(QZRVStyleTemplateClassTest, PrintSetsAreReadIntoThePrintLines)
{
    TQZStyleClassItem source;
    source.SetName("Heading1");
    source.AddStyleSet("screen", "font-size:16pt; font-weight:bold;", cstText);
    source.AddStyleSet("print", "font-size:12pt;", cstText);

    const auto styleTemplate = T::CreateFromStyleClass(source);
    EXPECT_EQ(styleTemplate->Name(), "Heading1");
    // A class with its own print set marks the print line and keeps a different size per mode.
    // SetMode picks which line GetValue and GetCSSFontData read.
    EXPECT_EQ(styleTemplate->GetValue(T::piStyleSetPrint), "1");
    EXPECT_EQ(styleTemplate->GetValue(T::piSize), "12");
    EXPECT_EQ(styleTemplate->GetModifiedProperties(smPrint), "Size1");
    styleTemplate->SetMode(smScreen);
    EXPECT_EQ(styleTemplate->GetValue(T::piSize), "16");
    EXPECT_EQ(styleTemplate->GetCSSFontData(), "font-size:16pt; font-weight:bold; ");

    TQZStyleClassItem target;
    styleTemplate->WriteStyleToStyleClass(target);
    EXPECT_EQ(SetText(target, "print", cstText), "font-size:12pt; ");
    EXPECT_EQ(SetText(target, "print", cstPara), "<none>");
}

TEST(QZRVStyleTemplateClassTest, TableClassesRoundTripThroughTheTableStyleText)
{
    TQZStyleClassItem source;
    source.SetName("Grid");
    source.SetIsTableStyle(true);
    source.AddStyleSet("screen", "width:400px; cell-padding:2px;", cstTable);

    T styleTemplate("Grid");
    styleTemplate.ReadStyleFromStyleClass(source);
    EXPECT_TRUE(styleTemplate.IsTableStyle());
    // Table marks are set for both modes even though the class has only a screen set, yet writing
    // back produces no print table set.
    EXPECT_EQ(styleTemplate.GetModifiedProperties(smScreen), "TableWidth0\r\nTableCellPadding0");
    EXPECT_EQ(styleTemplate.GetModifiedProperties(smPrint), "TableWidth1\r\nTableCellPadding1");
    EXPECT_EQ(styleTemplate.GetCSSParaData(), "");

    styleTemplate.SetMode(smScreen);
    const QString text = styleTemplate.GetCSSTableData();
    EXPECT_TRUE(text.startsWith("width:400px; cell-padding:2px; ")) << text.toStdString();

    TQZStyleClassItem target;
    target.SetIsTableStyle(true);
    styleTemplate.WriteStyleToStyleClass(target);
    EXPECT_EQ(SetText(target, "screen", cstTable), text.toStdString());
    EXPECT_EQ(SetText(target, "print", cstTable), "<none>");
}

TEST(QZRVStyleTemplateClassTest, PictureClassesKeepTheirPictureValues)
{
    TQZStyleClassItem source;
    source.SetName("Default");
    source.SetIsImageStyle(true);
    source.AddStyleSet("screen", "width:120px; border-style:dashed;", cstImage);

    T styleTemplate("Default");
    styleTemplate.ReadStyleFromStyleClass(source);
    EXPECT_EQ(styleTemplate.GetIntValue(T::piImageWidth), 120);
    EXPECT_EQ(styleTemplate.GetIntValue(T::piImageBorderStyle), ibsDashed);
    EXPECT_TRUE(styleTemplate.StandardStyle());
    // Picture values are read from the image set, and table text stays empty for a picture class.
    EXPECT_TRUE(styleTemplate.GetCSSImageData().startsWith("width:120px;border-style:dashed;"));
    EXPECT_EQ(styleTemplate.GetCSSTableData(), "");
}

TEST(QZRVStyleTemplateClassTest, ReadOnlyClassesRefuseTheTemplate)
{
    TQZStyleClassItem styleClass;
    styleClass.SetName("Locked");
    styleClass.SetReadOnly(true);
    T styleTemplate("Locked");
    styleTemplate.ReadStyleFromStyleClass(styleClass);
    EXPECT_TRUE(styleTemplate.ReadOnly());
    // The ReadOnly flag is copied from the class. Writing back into a read-only class throws
    // EQZAssertion, and its message names the style.
    try {
        styleTemplate.WriteStyleToStyleClass(styleClass);
        FAIL() << "no assertion";
    } catch (const EQZAssertion& e) {
        EXPECT_TRUE(e.Message().contains("The Style \"Locked\" is marked as ReadOnly.")) << e.what();
    }
}

} // namespace
