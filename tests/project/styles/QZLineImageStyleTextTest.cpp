/*
 * Checks reading style text into horizontal line items and into picture style templates, and
 * writing picture templates back as compact text.
 */
#include "TwipsUnits.h"
#include "project/styles/QZImageStyleText.h"
#include "project/styles/QZLineStyleText.h"

#include <gtest/gtest.h>

using namespace rv;

TEST(StyleTextToLineItem, EmptyTextGivesA3DLine)
{
    TRVBreakItemInfo line;
    line.Style = rvbsDotted;
    // Empty text resets the line to the 3D style, overriding the dotted style set above. Any
    // height or color declaration switches it to a plain line.
    StyleTextToLineItem(QString(), line);
    EXPECT_EQ(line.Style, rvbs3d);

    StyleTextToLineItem(QStringLiteral("height:3px; color:#808080"), line);
    EXPECT_EQ(line.Style, rvbsLine);
    EXPECT_EQ(line.LineWidth, 3);
    EXPECT_EQ(line.Color, RGBColor(128, 128, 128));

    // With TwipsUnits constructed, the keyword 'thin' reads as a line width of 15.
    const TwipsUnits twips;
    StyleTextToLineItem(QStringLiteral("height:thin"), line);
    EXPECT_EQ(line.LineWidth, 15);
}

TEST(ImageStyleText, WidthAndHeightExcludeEachOther)
{
    TQZRVStyleTemplate picture(QStringLiteral("Default"));
    picture.SetIsImageStyle(true);
    StyleTextToImageTemplate(QStringLiteral("width:120px; border-style:dashed"), picture);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageWidth), 120);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageHeight), 0);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageBorderStyle), int(ibsDashed));

    // Reading a height after a width zeroes the width, and the other way round. A percent width is
    // stored as a negative number, so 40% becomes -40.
    StyleTextToImageTemplate(QStringLiteral("height:80px"), picture);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageHeight), 80);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageWidth), 0);

    StyleTextToImageTemplate(QStringLiteral("width:40%; text-align:right"), picture);
    EXPECT_EQ(picture.GetIntValue(TQZRVStyleTemplate::piImageWidth), -40);
}

TEST(ImageStyleText, WritesDeclarationsWithoutBlanks)
{
    struct Case
    {
        const char* Text;
        const char* Written;
    };
    // Output has no blanks and ends every declaration with ';', replacing whatever the QByteArray
    // held before. Center alignment is not written, while left and right are.
    const Case cases[] = {
        {"", ""},
        {"width:40%; text-align:left", "width:40%;text-align:left;"},
        {"height:80px; border-style:none; text-align:center", "height:80px;border-style:none;"},
        {"width:120px; border-style:solid; border-width:2px; border-spacing:3px; border-radius:4px; "
         "border-color:#ff0000; text-align:right",
         "width:120px;border-style:solid;border-width:2px;border-spacing:3px;border-radius:4px;"
         "border-color:#ff0000;text-align:right;"},
    };
    for (const Case& c : cases) {
        TQZRVStyleTemplate picture(QStringLiteral("Default"));
        picture.SetIsImageStyle(true);
        StyleTextToImageTemplate(QString::fromLatin1(c.Text), picture);
        QByteArray text = "old";
        ImageTemplateToStyleText(picture, text);
        EXPECT_EQ(text, c.Written) << c.Text;
    }
}
