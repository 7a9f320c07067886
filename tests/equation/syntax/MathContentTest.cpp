/*
 * Checks how single-line and multi-line math contents lay out, draw, report their text, convert
 * between kinds and load, using contents created by the fixture's equation. Atom lists of rules
 * with exact pixel boxes go in through Multiple or SetAtomList. They are laid out with PrepareDraw
 * against the 96 ppi info from Layout96, then probed through atom offsets, Layout and Rect, the
 * AsBitmap and AsSVG pictures, the texts, and HitTest. SetUp fixes the math font before each test,
 * so every metric comes from one font. Tests that change line shift, gap, alignment or widths set
 * them on the equation before laying the content out.
 */
#include "equation/syntax/MathContent.h"

#include "MathContentTestAtoms.h"
#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/syntax/MathContentMultiple.h"
#include "equation/syntax/MathContentSingle.h"
#include "equation/syntax/MathEquation.h"

#include <gtest/gtest.h>

namespace {

// The fixed prefix of a full SVG document; tests append the size attributes they expect, so one
// check covers everything up to the end of the opening svg tag.
const QString kContentSvgStart = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                                "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                                                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ");

class EqSyntaxContent : public ::testing::Test
{
protected:
    void SetUp() override { equation.Properties().SetFontname(QStringLiteral("Latin Modern Math")); }

    // Creates a multi-line content through the equation and adds each line in order with an empty
    // text, which the content fills with the line's linear syntax, as
    // LinesWithoutATextGetTheirLinearSyntax shows. An empty vector gives a content with no lines.
    TMathMultipleContent& Multiple(std::vector<std::unique_ptr<TMathAtomList>> ALines)
    {
        // The cast relies on mckMultiple asking for a TMathMultipleContent.
        auto& content = static_cast<TMathMultipleContent&>(equation.CreateContent(mckMultiple));
        for (auto& line : ALines)
            content.AddAtomList(std::move(line), QString());
        return content;
    }

    // A fresh layout info at 96 ppi from the equation's current properties; at this resolution a
    // size in sdPixel comes out as that many pixels, so a 20 px rule gives Width 20.
    TEquationLayoutInfo Layout96()
    {
        TDrawContext dc;
        dc.PixelsPerInch = 96;
        return TEquationLayoutInfo::Create(dc, &equation.Properties());
    }

    TMathEquation equation;
};

// Collects the move-only lines in argument order with a fold over push_back, since a braced
// initializer list could only copy them.
template <class... T> std::vector<std::unique_ptr<TMathAtomList>> ContentLines(T... ALines)
{
    std::vector<std::unique_ptr<TMathAtomList>> lines;
    (lines.push_back(std::move(ALines)), ...);
    return lines;
}

// Where an atom's view info put it: x from the origin, y of its baseline.
QPoint ContentAtomAt(const TMathAtom& AAtom)
{
    int x = 0;
    int y = 0;
    AAtom.ViewInfo()->GetOffset(x, y);
    return QPoint(x, y);
}

// Builds x+x+...+x with ATerms letters and ATerms - 1 plus signs, so 12 terms is 23 atoms and zero
// terms an empty list; long sums force breaks under a narrow maximum width.
std::unique_ptr<TMathAtomList> ContentSum(int ATerms)
{
    auto list = std::make_unique<TMathAtomList>();
    for (int i = 0; i < ATerms; ++i) {
        if (i > 0)
            list->AddAtom(CreateCharAtom(U'+'));
        list->AddAtom(CreateCharAtom(U'x'));
    }
    return list;
}

} // namespace

// Each line goes the larger of the line shift and (its height + the depth above + the gap)
// below the previous one.
TEST_F(EqSyntaxContent, LinesStackByTheLineShiftOrTheirBoxesAndTheGap)
{
    // Line one is 10 high and 2 deep, line two 8 high and 3 deep, so the boxes need 8 + 2 + gap:
    // 10 with no gap, 15 with 5 px; a 40 px shift beats 15, a 12 px shift loses to it. Height is
    // line one's 10, depth the second baseline plus 3, width the wider 30.
    const struct
    {
        const char* name;
        TTeXSize shift;
        TTeXSize gap;
        int baseline;
    } cases[] = {
        {"neither set: the lines touch", TTeXSize::Default(), TTeXSize::Default(), 10},
        {"gap", TTeXSize::Default(), TTeXSize::GetSize(5, sdPixel), 15},
        {"shift above the boxes", TTeXSize::GetSize(40, sdPixel), TTeXSize::GetSize(5, sdPixel), 40},
        {"shift below the boxes", TTeXSize::GetSize(12, sdPixel), TTeXSize::GetSize(5, sdPixel), 15},
    };
    for (const auto& c : cases) {
        equation.Properties().SetLineShift(c.shift);
        equation.Properties().SetLineGap(c.gap);
        TMathMultipleContent& content =
            Multiple(ContentLines(ContentList(ContentAtoms(ContentRule(20, 10, 2))),
                                  ContentList(ContentAtoms(ContentRule(30, 8, 3)))));
        content.PrepareDraw(Layout96());
        EXPECT_EQ(ContentAtomAt(*content.Document().GetList(1).List()[0]), QPoint(0, c.baseline)) << c.name;
        EXPECT_EQ(content.Layout().Height, 10) << c.name;
        EXPECT_EQ(content.Layout().Depth, c.baseline + 3) << c.name;
        EXPECT_EQ(content.Layout().Width, 30) << c.name;
        EXPECT_EQ(content.LinesCount(), 2) << c.name;
    }

    // With the properties' own defaults the lines stand at least one baseline height apart.
    TEquationProperties defaults;
    equation.Properties().SetLineShift(defaults.LineShift());
    equation.Properties().SetLineGap(defaults.LineGap());
    TMathMultipleContent& content = Multiple(ContentLines(ContentLetters("x"), ContentLetters("y")));
    content.PrepareDraw(Layout96());
    const int baseline = ContentAtomAt(*content.Document().GetList(1).List()[0]).y();
    EXPECT_GE(baseline, Layout96().GetMathConstDefault(mcBaseLineHeight));
    EXPECT_GT(baseline, 0);
}

// Two lines with align points at x = 30 and x = 50.
TEST_F(EqSyntaxContent, LeftAlignedLinesLineUpAtTheirAlignPointsWithinTheWidth)
{
    // Line one has 30 px before its zero-width align point and 20 after, line two 50 and 10.
    // Left-aligned and unlimited, line one moves 20 so both points meet at 50, giving 20 + 30 + 20
    // = 70; limited to 60 it moves only 10. Centred, line one (50 wide) moves (60 - 50) / 2 = 5;
    // right-aligned it moves 60 - 50 = 10.
    const struct
    {
        const char* name;
        TAtomAlign align;
        bool infinity;
        int firstShift;
        int width;
    } cases[] = {
        {"unlimited", aaLeft, true, 20, 70},
        {"limited to 60 px", aaLeft, false, 10, 60},
        {"centred lines ignore the points", aaCenter, true, 5, 60},
        {"right-aligned lines ignore the points", aaRight, true, 10, 60},
    };
    // The 60 px limit is set once for all cases but only applies in the case with infinity off.
    equation.SetMaxWidth(TTeXSize::GetSize(60, sdPixel));
    for (const auto& c : cases) {
        equation.Properties().SetBreakAlign(c.align);
        equation.SetInfinityWidth(c.infinity);
        TMathMultipleContent& content = Multiple(ContentLines(
            ContentList(ContentAtoms(ContentRule(30, 10), ContentAlignPoint(), ContentRule(20, 10))),
            ContentList(ContentAtoms(ContentRule(50, 10), ContentAlignPoint(), ContentRule(10, 10)))));
        content.PrepareDraw(Layout96());
        const TMathAtomList& first = content.Document().GetList(0);
        const TMathAtomList& second = content.Document().GetList(1);
        EXPECT_EQ(ContentAtomAt(*first.List()[0]).x(), c.firstShift) << c.name;
        // Index 2 is the rule after the align point, which starts where the point is.
        EXPECT_EQ(ContentAtomAt(*first.List()[2]).x(), 30 + c.firstShift) << c.name;
        // Line two is the widest line in every case here, so it stays put and its point stays at
        // 50.
        EXPECT_EQ(ContentAtomAt(*second.List()[2]).x(), 50) << c.name;
        EXPECT_EQ(content.Layout().Width, c.width) << c.name;
    }
}

TEST_F(EqSyntaxContent, AMultiLineContentOfOneLineBreaksItAsASingleLineContentDoes)
{
    // Only with infinity off does the 60 px maximum make the sum break.
    equation.SetInfinityWidth(false);
    equation.SetMaxWidth(TTeXSize::GetSize(60, sdPixel));
    TCustomMathContent& single = equation.CreateContent(mckSingle);
    single.SetAtomList(ContentSum(12), QString());
    single.PrepareDraw(Layout96());
    const TLayoutData singleBox = single.Layout();
    const int singleLines = single.LinesCount();
    // The sum must really break, or both contents would agree by being one line each.
    ASSERT_GT(singleLines, 1);

    TMathMultipleContent& multiple = Multiple(ContentLines(ContentSum(12)));
    multiple.PrepareDraw(Layout96());
    EXPECT_EQ(multiple.LinesCount(), singleLines);
    // IsEqual compares the whole box, so height, depth and width must all match the single-line
    // result.
    EXPECT_TRUE(multiple.Layout().IsEqual(singleBox));
}

// Ink left of the origin widens the box, and drawing at x puts the rectangle's left edge there.
TEST_F(EqSyntaxContent, InkLeftOfTheOriginWidensTheBoxAndTheBitmap)
{
    // The -10 px kern moves the pen back before the 20 by 10 rule, so the rule's ink runs from x =
    // -10 to 10.
    auto list = ContentList(ContentAtoms(
        std::make_unique<TMathKernAtom>(nullptr, TTeXSize::GetSize(-10, sdPixel)), ContentRule(20, 10)));
    TCustomMathContent& content = equation.CreateContent(mckSingle);
    content.SetAtomList(std::move(list), QString());
    content.PrepareDraw(Layout96());
    // The width is the rule's 20 although the pen ends at x = 10.
    EXPECT_EQ(content.Layout().Width, 20);
    // TRect takes left, top, right, bottom: x runs -10 to 10 and, for a rule 10 high on the
    // baseline, y runs -10 to 0.
    EXPECT_EQ(content.Rect(), TRect(-10, -10, 10, 0));
    // View coordinates start at the rectangle's top-left corner, so view 0 is document -10 on both
    // axes.
    EXPECT_EQ(content.ViewToDocumentX(0), -10);
    EXPECT_EQ(content.ViewToDocumentY(0), -10);

    // The last argument adds that many clear pixels on every side: 20 by 10 becomes 26 by 16, with
    // the ink starting at 3, 3.
    const QImage bitmap = content.AsBitmap(96, 3);
    ASSERT_EQ(bitmap.size(), QSize(26, 16));
    EXPECT_EQ(ContentInk(bitmap), QRect(3, 3, 20, 10));
}

TEST_F(EqSyntaxContent, MultiLinePicturesFrameEveryLineAndLeaveTheLayoutAsItWas)
{
    // With no shift and a 4 px gap, line two's baseline is 8 + 2 + 4 = 14, the whole is 10 + 14 +
    // 3 = 27 high and 30 wide, and a 2 px margin makes 34 by 31.
    equation.Properties().SetLineShift(TTeXSize::Default());
    equation.Properties().SetLineGap(TTeXSize::GetSize(4, sdPixel));
    TMathMultipleContent& content = Multiple(ContentLines(ContentList(ContentAtoms(ContentRule(20, 10, 2))),
                                                          ContentList(ContentAtoms(ContentRule(30, 8, 3)))));
    // No PrepareDraw comes first: the picture lays the content out itself.
    const QImage bitmap = content.AsBitmap(96, 2);
    ASSERT_EQ(bitmap.size(), QSize(34, 31));
    EXPECT_EQ(ContentInk(bitmap), QRect(2, 2, 30, 27));
    // After drawing, the layout is back to an empty TLayoutData and the equation still needs a
    // rebuild, so a picture leaves no layout behind.
    EXPECT_TRUE(content.Layout().IsEqual(TLayoutData()));
    EXPECT_TRUE(equation.NeedRebuild());

    const QString svg = content.AsSVG(true, true, 1.0f, 96, 2);
    EXPECT_TRUE(svg.startsWith(kContentSvgStart +
                               QStringLiteral("width=\"34\" height=\"31\" viewBox=\"0 0 34 31\">")))
        << qPrintable(svg.left(300));
    EXPECT_TRUE(svg.endsWith(QStringLiteral("</svg>")));
    // The first flag adds the XML declaration and the second the svg element, as the empty cases
    // below show; with both off only the drawing remains, which the full output must contain.
    const QString body = content.AsSVG(false, false, 1.0f, 96, 2);
    EXPECT_FALSE(body.isEmpty());
    EXPECT_TRUE(svg.contains(body));
    // Scale and resolution multiply, so scale 2 at 96 ppi draws as scale 1 at 192.
    EXPECT_EQ(content.AsSVG(false, false, 2.0f, 96, 2), content.AsSVG(false, false, 1.0f, 192, 2));
    EXPECT_TRUE(content.Layout().IsEqual(TLayoutData()));

    // A content with no lines has nothing to draw and gives a null bitmap.
    TMathMultipleContent& empty = Multiple({});
    EXPECT_TRUE(empty.AsBitmap(96, 2).isNull());
    // Nothing to draw still makes a whole svg element, of the gaps, that draws nothing.
    EXPECT_EQ(empty.AsSVG(true, true, 1.0f, 96, 2),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + MathDocumentEmptySvg(2));
    // The empty svg is just the margins, 2 + 2 = 4 pixels each way, and still 1 pixel with no
    // margin.
    EXPECT_TRUE(MathDocumentEmptySvg(2).contains(QStringLiteral("width=\"4\" height=\"4\"")));
    EXPECT_TRUE(MathDocumentEmptySvg(0).contains(QStringLiteral("width=\"1\" height=\"1\"")));
}

TEST_F(EqSyntaxContent, LinesWithoutATextGetTheirLinearSyntax)
{
    TMathMultipleContent& content = Multiple({});
    // A multi-line content with no lines is not valid.
    EXPECT_FALSE(content.IsValid());
    content.AddAtomList(ContentLetters("ab"), QString());
    content.AddAtomList(ContentLetters("c"), QStringLiteral("{c}"));
    EXPECT_TRUE(content.IsValid());
    // The first line had no text and gets its letters joined by spaces; the given text is kept as
    // it is.
    EXPECT_EQ(content.Document().Texts(), (QStringList{QStringLiteral("a b"), QStringLiteral("{c}")}));
    // GetText ends every line, the last included, with CR LF.
    EXPECT_EQ(content.GetText(), QStringLiteral("a b\r\n{c}\r\n"));

    // SetAtomList replaces all lines with the one list.
    content.SetAtomList(ContentLetters("d"), QStringLiteral("d"));
    EXPECT_EQ(content.Document().Count(), 1);
    EXPECT_EQ(content.GetText(), QStringLiteral("d\r\n"));
}

TEST_F(EqSyntaxContent, AssigningBetweenTheKindsMapsTheLines)
{
    // With no lines the single content is empty and has no text; one line's atoms move in directly
    // with that line's text; several lines become one nested atom list each, and the text is then
    // the native LaTeX of the result.
    const struct
    {
        const char* name;
        std::vector<const char*> lines;
        int items;
        bool nested;
        QString text;
    } cases[] = {
        {"no lines", {}, 0, false, QString()},
        {"one line", {"ab"}, 2, false, QStringLiteral("text 0")},
        {"three lines", {"a", "b", "c"}, 3, true, QString()},
    };
    for (const auto& c : cases) {
        TMathMultipleContent& multiple = Multiple({});
        for (int i = 0; i < int(c.lines.size()); ++i)
            multiple.AddAtomList(ContentLetters(c.lines[std::size_t(i)]), QStringLiteral("text %1").arg(i));
        TMathSingleContent single(equation);
        single.Assign(multiple);
        const TMathAtomList& top = single.Document().List();
        ASSERT_EQ(top.Count(), c.items) << c.name;
        EXPECT_EQ(c.items > 0 && top.List()[0]->IsAtomList(), c.nested) << c.name;
        EXPECT_EQ(single.GetText(), c.nested ? single.AsLatex(lcmNative) : c.text) << c.name;
        // The moved lists keep no parent style.
        EXPECT_FALSE(top.ParentStyle()) << c.name;
    }

    TMathSingleContent single(equation);
    single.SetAtomList(ContentLetters("xy"), QStringLiteral("x y"));
    TMathMultipleContent& multiple = Multiple({});
    // Centring is turned off first to show that Assign turns it back on.
    multiple.Document().SetCentered(false);
    multiple.Assign(single);
    ASSERT_EQ(multiple.Document().Count(), 1);
    EXPECT_EQ(multiple.Document().GetList(0).Count(), 2);
    // The single content's text becomes the one line's text, ended with CR LF.
    EXPECT_EQ(multiple.GetText(), QStringLiteral("x y\r\n"));
    EXPECT_TRUE(multiple.Document().Centered());
    EXPECT_FALSE(multiple.Document().GetList(0).ParentColor());
}

TEST_F(EqSyntaxContent, LoadedContentFillsMissingTextsAndTakesTheDisplaySettings)
{
    // Inline display makes loaded lists take the text style.
    equation.SetDisplayInline(true);
    TMathParaDocument stored;
    stored.AddList(ContentLetters("ab"));
    stored.AddList(ContentLetters("c"));
    stored.AddList(ContentLetters("d"));
    // Two texts for three lines, the first one empty, so loading must fill the first from its
    // atoms and add the third.
    stored.SetTexts(QStringList{QString(), QStringLiteral("{c}")});
    delphi::TMemoryStream paraStream;
    TValueWriter paraWriter(paraStream);
    stored.StoreData(paraWriter);
    // Rewinds the memory stream so the reader starts at the stored data.
    paraStream.SetPosition(0);
    TValueReader paraReader(paraStream);
    TMathMultipleContent& multiple = Multiple({});
    multiple.LoadData(paraReader);
    EXPECT_EQ(multiple.Document().Texts(),
              (QStringList{QStringLiteral("a b"), QStringLiteral("{c}"), QStringLiteral("d")}));
    // The last line, which had no text at all, still gets the text style.
    EXPECT_EQ(multiple.Document().GetList(2).Style(), msTextStyle);

    TMathDocument document;
    // A document stored without a text; loading gives the single content the linear syntax of its
    // atoms.
    document.SetList(ContentLetters("xy"));
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    document.StoreData(writer);
    stream.SetPosition(0);
    TValueReader reader(stream);
    TMathSingleContent single(equation);
    single.LoadData(reader);
    EXPECT_EQ(single.GetText(), QStringLiteral("x y"));
    EXPECT_EQ(single.Document().List().Style(), msTextStyle);
    EXPECT_FALSE(single.Document().List().ParentStyle());
}

TEST_F(EqSyntaxContent, PicturesBeyondTheBoundsAreLeftOut)
{
    for (const bool multiline : {false, true}) {
        TCustomMathContent& content = equation.CreateContent(multiline ? mckMultiple : mckSingle);
        // A rule one pixel wider than MaxMathPictureSide makes both pictures refuse: a null bitmap
        // and the empty svg.
        content.SetAtomList(ContentList(ContentAtoms(ContentRule(MaxMathPictureSide + 1, 4))), QString());
        EXPECT_TRUE(content.AsBitmap(96, 0).isNull()) << multiline;
        EXPECT_EQ(content.AsSVG(false, true, 1.0f, 96, 0), MathDocumentEmptySvg(0)) << multiline;
        // Two pixels under the limit: a 1 px margin gives exactly MaxMathPictureSide, while a 2 px
        // margin would be 2 over and gives width 0.
        content.SetAtomList(ContentList(ContentAtoms(ContentRule(MaxMathPictureSide - 2, 4))), QString());
        EXPECT_EQ(content.AsBitmap(96, 1).width(), MaxMathPictureSide) << multiline;
        EXPECT_EQ(content.AsBitmap(96, 2).width(), 0) << multiline;
    }
}

TEST_F(EqSyntaxContent, HitTestingAsksTheLinesInOrderInViewCoordinates)
{
    // With no shift and no gap, line one's rule fills document y -10 to 0 and line two's 0 to 10,
    // so the rectangle starts at y -10.
    equation.Properties().SetLineShift(TTeXSize::Default());
    equation.Properties().SetLineGap(TTeXSize::Default());
    TMathMultipleContent& content = Multiple(ContentLines(ContentList(ContentAtoms(ContentRule(20, 10))),
                                                          ContentList(ContentAtoms(ContentRule(30, 10)))));
    content.PrepareDraw(Layout96());
    const TMathAtom* first = content.Document().GetList(0).List()[0].get();
    const TMathAtom* second = content.Document().GetList(1).List()[0].get();
    const struct
    {
        int x;
        int y;
        const TMathAtom* atom;
    } cases[] = {{5, 5, first}, {25, 15, second}, {5, 15, second}, {25, 5, nullptr}, {35, 15, nullptr}};
    for (const auto& c : cases) {
        TMathAtom* hit = nullptr;
        // HitTest returns whether an atom was hit and writes it to the out-parameter, which is
        // null after a miss.
        EXPECT_EQ(content.HitTest(c.x, c.y, hit), c.atom != nullptr) << c.x << ',' << c.y;
        EXPECT_EQ(hit, c.atom) << c.x << ',' << c.y;
    }
}
