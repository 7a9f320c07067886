/*
 * Exercises the math equation item: how it sizes, paints, exports and streams itself, and how it
 * resolves its font and defaults. The fixture installs a font enumerator that lists two math
 * fonts, and a test may swap in an equation factory. TearDown clears both global hooks so the next
 * test starts on the real equation engine. Fixed equations report a layout of 30 above the
 * baseline, 8 below and 60 wide, which makes exact sizes and RTF and HTML offsets checkable. The
 * placeholder factory and a malformed formula both give the crossed box of 81 by 50 pixels at 96
 * dpi.
 */
#include "topic/QZRVMathItem.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVSaveContext.h"
#include "richtext/model/RVUnits.h"
#include "richtext/render/RVPaintContext.h"
#include "tests/topic/TestEquation.h"
#include "topic/QZMathFonts.h"
#include "topic/QZRVMathDocObject.h"
#include "topic/QZTopicDocument.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

class MathItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetMathFontEnumerator([] {
            return QStringList{QStringLiteral("STIX Two Math"), QStringLiteral("Cambria Math")};
        });
    }
    void TearDown() override
    {
        // Both setters are global; leaving either in place would leak a fake engine or font list
        // into later tests.
        SetMathEquationFactory({});
        SetMathFontEnumerator({});
    }
    static void UseFixedEquations()
    {
        // Height 30 above the baseline, depth 8, width 60 at 96 dpi.
        SetMathEquationFactory([] {
            return std::make_unique<topictest::TFixedEquation>(TQZMathLayout{30, 8, 60, 0});
        });
    }

    TQZTopicDocument Document;
};

TEST_F(MathItemTest, AnInvalidEquationIsACrossedBoxThatKeepsItsText)
{
    SetMathEquationFactory([] { return std::make_unique<topictest::TPlaceholderEquation>(); });
    TRVMathItemInfo item(&Document.RVData());
    item.SetText(QStringLiteral("x^2"));
    EXPECT_FALSE(item.IsValid());
    EXPECT_EQ(item.Equation().Text(), QStringLiteral("x^2"));
    // The box scales with the resolution: 81 by 50 at 96 dpi becomes 81 × 1.5 = 121.5, rounded to
    // 122, by 75 at 144 dpi.
    EXPECT_EQ(item.GetImageWidth(nullptr, 96), 81);
    EXPECT_EQ(item.GetImageHeight(nullptr, 96), 50);
    EXPECT_EQ(item.GetImageWidth(nullptr, 144), 122);
    EXPECT_EQ(item.GetImageHeight(nullptr, 144), 75);

    QImage canvas(81, 50, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        rv::TRVPaintContext context;
        item.Paint(painter, canvas.rect(), context);
    }
    // Column 0 is the box's left edge. (40, 24 or 25) is where the two diagonals of an 81 by 50
    // box cross, so either row may hold the ink. (40, 10) lies between the lines and must stay
    // white.
    EXPECT_EQ(canvas.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_TRUE(canvas.pixelColor(40, 24) == QColor(Qt::black) ||
                canvas.pixelColor(40, 25) == QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(40, 10), QColor(Qt::white));
}

TEST_F(MathItemTest, FontsFallBackToAListedMathFont)
{
    const struct
    {
        QStringList installed;
        const char* own;
        const char* used;
    } cases[] = {
        {{"STIX Two Math", "Cambria Math"}, "stix two math", "STIX Two Math"},
        {{"STIX Two Math", "Cambria Math"}, "Arial", "Cambria Math"},
        {{"STIX Two Math"}, "", "STIX Two Math"},
        {{"Asana Math", "DejaVu Sans", "Latin Modern Math"}, "", "Latin Modern Math"},
        {{"Asana Math", "DejaVu Sans", "STIX Math", "TeX Gyre Termes Math"}, "Arial", "TeX Gyre Termes Math"},
        {{}, "", ""},
    };
    // The expectations show that the font follows a fixed preference among listed math fonts
    // rather than the installed order. A name matching an installed font case-insensitively is
    // kept in its installed spelling, and Arial is replaced. Cambria Math wins over STIX Two Math,
    // Asana Math and STIX Math are passed over, and nothing installed gives an empty name.
    for (const auto& entry : cases) {
        // The lambda captures the row by reference; it is only called during this iteration's
        // ApplyProperties.
        SetMathFontEnumerator([&] { return entry.installed; });
        TRVMathItemInfo item(&Document.RVData());
        item.SetFontName(QString::fromUtf8(entry.own));
        item.ApplyProperties(nullptr);
        EXPECT_EQ(item.Equation().Properties().Fontname, QString::fromUtf8(entry.used)) << entry.own;
    }
}

TEST_F(MathItemTest, TheDocumentObjectGivesTheDefaultsAndOwnValuesWin)
{
    TRVMathItemInfo item(&Document.RVData());
    // With no document object, the defaults are the enumerator's Cambria Math, size 20 and the
    // window text colour.
    item.ApplyProperties(nullptr);
    EXPECT_EQ(item.Equation().Properties().Fontname, QStringLiteral("Cambria Math"));
    EXPECT_EQ(item.Equation().Properties().FontsizeDouble, 20);
    EXPECT_EQ(item.Equation().Properties().TextColor, rv::clWindowText);

    TRVMathDocObject defaults;
    defaults.FontName = QStringLiteral("STIX Two Math");
    defaults.FontSizeDouble = 28;
    Document.RVData().DocObjects().push_back(defaults.ToDocObject());
    const std::optional<TRVMathDocObject> found = TRVMathDocObject::Find(Document.RVData());
    ASSERT_TRUE(found);
    // The item's own size 24 overrides the object's 28, while the unset font name falls through to
    // the object's STIX Two Math.
    item.SetFontSizeDouble(24);
    item.ApplyProperties(&*found);
    EXPECT_EQ(item.Equation().Properties().Fontname, QStringLiteral("STIX Two Math"));
    EXPECT_EQ(item.Equation().Properties().FontsizeDouble, 24);
}

TEST_F(MathItemTest, ExtraPropertiesSayWhetherTheyReformat)
{
    TRVMathItemInfo item(&Document.RVData());
    // Only changes that alter the layout ask for reformatting; a colour change does not.
    EXPECT_FALSE(item.GetExtraIntPropertyReformat(rvepMathTextColor));
    EXPECT_TRUE(item.GetExtraIntPropertyReformat(rvepMathFontSizeDouble));
    EXPECT_TRUE(item.GetExtraIntPropertyReformat(rvepMathDisplayInline));
    // Any nonzero value turns inline display on, as 5 shows.
    EXPECT_TRUE(item.SetExtraIntProperty(rvepMathDisplayInline, 5));
    EXPECT_TRUE(item.Equation().DisplayInline());
    EXPECT_TRUE(item.SetExtraStrProperty(rvespMathText, QStringLiteral("a+b")));
    QString text;
    EXPECT_TRUE(item.GetExtraStrProperty(rvespMathText, text));
    EXPECT_EQ(text, QStringLiteral("a+b"));
}

TEST_F(MathItemTest, StreamsOnlyWhatIsSetAndReadsBackByteForByte)
{
    UseFixedEquations();
    auto formulaOnly = std::make_unique<TRVMathItemInfo>(&Document.RVData());
    formulaOnly->SetText(QStringLiteral("x^2"));
    rv::TRVFItemLines lines;
    formulaOnly->SaveRVF(lines, Document.RVData());
    // An item with only its formula set writes just two lines, the second holding the text, so
    // unset properties are not streamed.
    ASSERT_EQ(lines.Lines.size(), 2u);
    EXPECT_TRUE(lines.Lines[1].startsWith("text "));

    auto everything = std::make_unique<TRVMathItemInfo>(&Document.RVData());
    // The non-ASCII character checks that the text survives encoding in the stream.
    everything->SetText(QStringLiteral("\\frac{a}{b} é"));
    everything->SetFontName(QStringLiteral("STIX Two Math"));
    everything->SetTextColor(255);
    everything->SetFontSizeDouble(30);
    everything->SetExtraIntProperty(rvepMathDisplayInline, 1);
    Document.RVData().AddItem(std::move(formulaOnly));
    Document.RVData().AddItem(std::move(everything));
    const QByteArray stream = rv::SaveRVFToBytes(Document.RVData(), Document.RVFOptions);

    TQZTopicDocument copy;
    rv::LoadRVFFromBytes(copy.RVData(), stream);
    ASSERT_EQ(copy.RVData().ItemCount(), 2);
    // Item 1 is the item with every property set.
    auto& read = dynamic_cast<TRVMathItemInfo&>(copy.RVData().GetItem(1));
    EXPECT_EQ(read.Text(), QStringLiteral("\\frac{a}{b} é"));
    EXPECT_EQ(read.FontSizeDouble(), 30);
    EXPECT_TRUE(read.Equation().DisplayInline());
    // Saving the loaded copy must reproduce the original stream byte for byte.
    EXPECT_EQ(rv::SaveRVFToBytes(copy.RVData(), copy.RVFOptions), stream);
}

TEST_F(MathItemTest, SizesAndExportsFollowTheLayout)
{
    UseFixedEquations();
    TRVMathItemInfo item(&Document.RVData());
    item.SetText(QStringLiteral("x"));
    EXPECT_EQ(item.GetImageWidth(nullptr, 96), 60);
    // Height is 30 above the baseline plus 8 below, and the descent is the 8 of depth.
    EXPECT_EQ(item.GetImageHeight(nullptr, 96), 38);
    EXPECT_EQ(item.GetDescent(nullptr, 96), 8);
    rv::TRVRTFSaveContext rtf;
    // RTF \dn is in half-points: 8 pixels at 96 dpi are 6 points, so 12 half-points lower the
    // picture by its descent.
    EXPECT_TRUE(item.AsRTF(rtf).startsWith("{\\dn12{\\pict\\pngblip"));
    rv::TRVHTMLSaveContext html;
    const QString page = item.AsHTML(html);
    // HTML lowers the inline block by the same 8-pixel descent through its bottom margin.
    EXPECT_TRUE(
        page.startsWith(QStringLiteral("<span style=\"display: inline-block; margin-bottom : 8px;\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"data:image/png;base64,")));
    // Doubling the resolution doubles the 60-pixel width.
    EXPECT_EQ(item.GetImageWidth(nullptr, 192), 120);

    TRVMathItemInfo invalid(&Document.RVData());
    // An item with no text set exports no HTML.
    EXPECT_EQ(invalid.AsHTML(html), QString());
}

TEST_F(MathItemTest, TheEngineMeasuresAndDrawsTheFormula)
{
    // No factory is set here, so the real engine lays out the formula.
    TRVMathItemInfo item(&Document.RVData());
    item.SetText(QStringLiteral("\\frac{x^2}{2}"));
    ASSERT_TRUE(item.IsValid());
    const int width = item.GetImageWidth(nullptr, 96);
    const int height = item.GetImageHeight(nullptr, 96);
    EXPECT_GT(item.GetDescent(nullptr, 96), 0);
    EXPECT_GT(width, 10);
    // A size other than 81 by 50 shows a real layout, not the crossed placeholder box.
    EXPECT_NE(QSize(width, height), QSize(81, 50));

    const QImage bitmap = item.AsBitmap(Qt::white);
    EXPECT_EQ(bitmap.size(), QSize(width, height));
    // Counting pixels darker than mid-grey proves the formula was drawn, not just a blank bitmap
    // of the right size.
    int inked = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            inked += qGray(bitmap.pixel(x, y)) < 128;
    EXPECT_GT(inked, 20);
    // Allow a few pixels of rounding when the resolution doubles.
    EXPECT_NEAR(item.GetImageWidth(nullptr, 192), 2 * width, 3);

    TRVMathItemInfo wrong(&Document.RVData());
    // An unclosed \frac fails to parse and falls back to the placeholder's size.
    wrong.SetText(QStringLiteral("\\frac{a}"));
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_EQ(QSize(wrong.GetImageWidth(nullptr, 96), wrong.GetImageHeight(nullptr, 96)), QSize(81, 50));
}

TEST_F(MathItemTest, RTFFramesTheEquationAndHidesAHiddenOne)
{
    UseFixedEquations();
    // Each call adds a text paragraph and then a framed formula on the same line, hidden when
    // asked.
    auto add = [this](bool hidden) {
        Document.RVData().AddNL(QStringLiteral("a"), 0, 0);
        auto item = std::make_unique<TRVMathItemInfo>(&Document.RVData());
        item->ItemOptions.Include(rv::rvioSameAsPrev);
        item->ItemOptions.SetIncluded(rv::rvioHidden, hidden);
        item->SetText(QStringLiteral("x"));
        // 2 pixels are 30 twips and 1 pixel is 15 twips, which the RTF shows as \brdrw30 and
        // \brsp15.
        item->BorderWidth = rv::PixelsToUnits(2);
        item->Spacing = rv::PixelsToUnits(1);
        item->BorderColor = 0x0000FF;
        Document.RVData().AddItem(std::move(item));
    };
    add(false);
    add(true);
    const QByteArray rtf = rv::SaveRTFToBytes(Document.RVData());
    // BorderColor 0x0000FF lands in the colour table as pure red, so its low byte is the red part.
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0;"));
    const QByteArray framed = "{\\chbrdr\\brdrs\\brdrw30\\brsp15\\brdrcf2\\dn12{\\pict\\pngblip";
    // Both items carry the frame; only the hidden one is wrapped in a \v group.
    EXPECT_EQ(rtf.count(framed), 2);
    EXPECT_EQ(rtf.count("{\\v" + framed), 1);
}

TEST_F(MathItemTest, APictureOfTheItemHoldsTheEquationWithoutItsFrame)
{
    UseFixedEquations();
    TRVMathItemInfo item(&Document.RVData());
    item.SetText(QStringLiteral("x"));
    item.BorderWidth = rv::PixelsToUnits(2);
    item.Spacing = rv::PixelsToUnits(3);
    const QImage bitmap = item.AsBitmap(Qt::white);
    // The bitmap keeps the 60 by 38 layout size; the 2-pixel border and 3-pixel spacing on both
    // sides would otherwise add 10 to each dimension.
    ASSERT_EQ(bitmap.size(), QSize(60, 38));
    EXPECT_NE(bitmap.pixelColor(0, 29), QColor(Qt::white)) << "the baseline's bar starts at the left edge";
}

} // namespace
