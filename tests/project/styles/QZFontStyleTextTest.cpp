/*
 * Checks the conversion between CSS-like font style text and TFontInfo in both directions, plus
 * the list marker font writer. ReadFont parses into a copy of a starting font, so a test can see
 * which fields change and which get marked in ModifiedProperties. WriteFont collects the output of
 * FontInfoToStyleText, where writeDefaults decides whether marked properties holding default
 * values are written.
 */
#include "project/styles/QZFontStyleText.h"
#include "TwipsUnits.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

TFontInfo ReadFont(const QString& text, TFontInfo font = TFontInfo())
{
    StyleTextToFontInfo(text, font);
    return font;
}

QString WriteFont(const TFontInfo& font, bool writeDefaults)
{
    QString result;
    FontInfoToStyleText(font, writeDefaults, result);
    return result;
}

} // namespace

TEST(StyleTextToFontInfo, FontNameAndSize)
{
    struct Case
    {
        const char* Text;
        const char* FontName;
        int Size;
        bool NameMarked;
        bool SizeMarked;
    };
    // These cases start from a default font, Arial at size 10. A px size is marked but leaves the
    // size at 10, a pt size sets it, and 0pt sets the size to 0 without marking it. Quotes and a
    // leading '@' are stripped from family names.
    const Case cases[] = {
        {"font-size:12px", "Arial", 10, false, true},
        {"font-size:12pt", "Arial", 12, false, true},
        {"font-size:0pt", "Arial", 0, false, false},
        {"font-family:'@Arial Unicode MS'", "Arial Unicode MS", 10, true, false},
        {"font-family:Courier New", "Courier New", 10, true, false},
    };
    for (const Case& c : cases) {
        const TFontInfo font = ReadFont(QString::fromLatin1(c.Text));
        EXPECT_EQ(font.FontName, QString::fromLatin1(c.FontName)) << c.Text;
        EXPECT_EQ(font.Size, c.Size) << c.Text;
        EXPECT_EQ(font.ModifiedProperties.Contains(rvfiFontName), c.NameMarked) << c.Text;
        EXPECT_EQ(font.ModifiedProperties.Contains(rvfiSize), c.SizeMarked) << c.Text;
    }
}

// Keywords match in any letter case. 700 is not a keyword, so bold is cleared yet still marked.
// 'italic oblique' as a whole value does not count as italic.
TEST(StyleTextToFontInfo, KeywordsIgnoreLetterCaseButNeedTheWholeValue)
{
    EXPECT_TRUE(ReadFont(QStringLiteral("font-weight:BOLD")).Style.Contains(fsBold));
    TFontInfo bold;
    bold.Style.Include(fsBold);
    const TFontInfo cleared = ReadFont(QStringLiteral("font-weight:700"), bold);
    EXPECT_FALSE(cleared.Style.Contains(fsBold));
    EXPECT_TRUE(cleared.ModifiedProperties.Contains(rvfiBold));
    EXPECT_FALSE(ReadFont(QStringLiteral("font-style:italic oblique")).Style.Contains(fsItalic));
}

TEST(StyleTextToFontInfo, TextDecorations)
{
    struct Case
    {
        const char* Text;
        bool Underline;
        bool StrikeOut;
        bool Overline;
        TRVFontInfoProperties Marked;
    };
    // Starting from a plain font, each keyword marks only its own property, and 'none' marks
    // underline. The check after the loop starts from a struck font: underline alone clears that
    // strike-out and marks it too.
    const Case cases[] = {
        {"text-decoration:underline", true, false, false, {rvfiUnderline}},
        {"text-decoration:none", false, false, false, {rvfiUnderline}},
        {"text-decoration:underline line-through", true, true, false, {rvfiUnderline, rvfiStrikeout}},
        {"text-decoration:overline", false, false, true, {rvfiOverline}},
    };
    for (const Case& c : cases) {
        const TFontInfo font = ReadFont(QString::fromLatin1(c.Text));
        EXPECT_EQ(font.Style.Contains(fsUnderline), c.Underline) << c.Text;
        EXPECT_EQ(font.Style.Contains(fsStrikeOut), c.StrikeOut) << c.Text;
        EXPECT_EQ(font.StyleEx.Contains(rvfsOverline), c.Overline) << c.Text;
        EXPECT_EQ(font.ModifiedProperties, c.Marked) << c.Text;
    }
    TFontInfo struck;
    struck.Style.Include(fsStrikeOut);
    const TFontInfo replaced = ReadFont(QStringLiteral("text-decoration:underline"), struck);
    EXPECT_FALSE(replaced.Style.Contains(fsStrikeOut));
    EXPECT_TRUE(replaced.ModifiedProperties.Contains(rvfiStrikeout));
}

TEST(FontStyleText, CombinedDecorationsSurviveWriteAndRead)
{
    TFontInfo font;
    font.Style.Include(fsUnderline).Include(fsStrikeOut);
    font.ModifiedProperties = {rvfiUnderline, rvfiStrikeout};
    // Both decorations go into one text-decoration declaration, and reading that text back sets
    // both flags again.
    const QString text = WriteFont(font, false);
    EXPECT_EQ(text, QStringLiteral("text-decoration:underline line-through; "));
    const TFontInfo read = ReadFont(text);
    EXPECT_TRUE(read.Style.Contains(fsUnderline));
    EXPECT_TRUE(read.Style.Contains(fsStrikeOut));
}

TEST(StyleTextToFontInfo, OtherProperties)
{
    // sub and super map to a VShift of -40 and 40, and a transparent background maps to clNone.
    // letter-scaling needs a percent sign: a bare 150 leaves CharScale at 100.
    const TFontInfo font = ReadFont(QStringLiteral("color:#000080; background-color:transparent; "
                                                   "text-transform:uppercase; vertical-align:sub; "
                                                   "letter-spacing:2px; letter-scaling:150%"));
    EXPECT_EQ(font.Color, RGBColor(0, 0, 128));
    EXPECT_EQ(font.BackColor, clNone);
    EXPECT_TRUE(font.StyleEx.Contains(rvfsAllCaps));
    EXPECT_EQ(font.VShift, -40);
    EXPECT_EQ(font.CharSpacing, 2);
    EXPECT_EQ(font.CharScale, 150);
    EXPECT_EQ(ReadFont(QStringLiteral("vertical-align:super")).VShift, 40);
    EXPECT_EQ(ReadFont(QStringLiteral("letter-scaling:150")).CharScale, 100);
}

TEST(FontInfoToStyleText, WritesMarkedPropertiesInOrder)
{
    TFontInfo font;
    font.FontName = QStringLiteral("Courier New");
    font.Size = 9;
    font.Style.Include(fsItalic);
    font.StyleEx.Include(rvfsAllCaps);
    font.VShift = 25;
    font.Color = RGBColor(1, 2, 3);
    font.BackColor = RGBColor(255, 255, 0);
    font.CharSpacing = 3;
    font.CharScale = 80;
    // With every property marked, the output follows a fixed order rather than the order of
    // assignment. Bold and underline are absent because they hold defaults and writeDefaults is
    // false.
    font.ModifiedProperties = AllFontInfoProperties();
    EXPECT_EQ(WriteFont(font, false),
              QStringLiteral("font-family:'Courier New'; font-size:9pt; font-style:italic; "
                             "text-transform:uppercase; vertical-align:super; color:#010203; "
                             "background-color:#ffff00; letter-spacing:3px; letter-scaling:80%; "));
}

TEST(FontInfoToStyleText, DefaultsAreWrittenOnlyWhenAsked)
{
    TFontInfo font;
    font.FontName = QStringLiteral("Arial");
    font.Color = clNone;
    // Every marked property here except the family holds its default, so only the family is
    // written unless defaults are asked for. When they are, a clNone text colour is written as an
    // empty 'color:'.
    font.ModifiedProperties = {rvfiFontName, rvfiBold,      rvfiUnderline,   rvfiVShift,
                               rvfiColor,    rvfiBackColor, rvfiCharSpacing, rvfiCharScale};
    EXPECT_EQ(WriteFont(font, false), QStringLiteral("font-family:Arial; "));
    EXPECT_EQ(WriteFont(font, true),
              QStringLiteral("font-family:Arial; font-weight:normal; text-decoration:none; "
                             "vertical-align:baseline; color:; background-color:transparent; "
                             "letter-spacing:normal; letter-scaling:100%; "));
}

TEST(FontStyleText, LetterSpacingInTwips)
{
    // Constructing TwipsUnits makes lengths read and written in twips, at fifteen per pixel. So
    // 2px reads as 30, and 38 twips is written as 38/15 = 2.53, rounded to 3px.
    const TwipsUnits twips;
    EXPECT_EQ(ReadFont(QStringLiteral("letter-spacing:2px")).CharSpacing, 30);
    TFontInfo font;
    font.CharSpacing = 38;
    font.ModifiedProperties = {rvfiCharSpacing};
    EXPECT_EQ(WriteFont(font, false), QStringLiteral("letter-spacing:3px; "));
}

TEST(ListLevelToStyleText, WritesTheMarkerFont)
{
    TRVListLevel level;
    level.Font.Name = QStringLiteral("Wingdings 2");
    level.Font.Size = 12;
    level.Font.Style = {fsBold, fsUnderline, fsStrikeOut};
    level.Font.Color = RGBColor(255, 0, 0);
    QByteArray text;
    // ListLevelToStyleText replaces the contents of text rather than appending, as the second call
    // shows. The default marker font with no colour gives just family and size.
    ListLevelToStyleText(level, text);
    EXPECT_EQ(text, "font-family:'Wingdings 2'; font-size:12pt; font-weight:bold; "
                    "text-decoration:underline line-through; color:#ff0000; ");

    level.Font = TRVMarkerFont();
    level.Font.Color = clNone;
    ListLevelToStyleText(level, text);
    EXPECT_EQ(text, "font-family:Arial; font-size:10pt; ");
}
