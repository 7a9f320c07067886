/*
 * Checks where items are placed inside their lines: vertical alignment of inline boxes, floats
 * that lines wrap around, scripts and vertical shifts, hidden text, and offsets from hit tests.
 * The PlacementTest fixture appends text and control items to one TRVDocument and joins an item to
 * the previous paragraph through rvioSameAsPrev. Each test then calls Layout.Format with a width
 * and reads item lines, rectangles and hits back.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rv;

namespace {

const QString PlacedSentence =
    QStringLiteral("The quick brown fox jumps over the lazy dog and keeps on running. ");

// Returns one past the last row, unlike QRect::bottom(), which is y + height - 1. The comparisons
// with line bottoms below use this form, and RectRight does the same for columns.
int RectBottom(const QRect& rect)
{
    return rect.y() + rect.height();
}

int RectRight(const QRect& rect)
{
    return rect.x() + rect.width();
}

// Where items of paragraphs with pictures, scripts and hidden text are drawn.
class PlacementTest : public ::testing::Test
{
protected:
    // With sameParagraph the item carries rvioSameAsPrev and continues the previous paragraph;
    // otherwise it starts a new one.
    void AddText(const QString& text, int styleNo, bool sameParagraph)
    {
        auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
        if (sameParagraph)
            item->ItemOptions.Include(rvioSameAsPrev);
        Doc.Data().AddItem(std::move(item));
    }

    // A control item of fixed size. The tests make it float with rvvaLeft and rvvaRight and keep
    // it inside the line with the other alignments.
    void AddBox(int width, int height, TRVVAlign align, bool sameParagraph)
    {
        auto box = std::make_unique<TRVControlItemInfo>();
        box->Width = width;
        box->Height = height;
        box->VAlign = align;
        if (sameParagraph)
            box->ItemOptions.Include(rvioSameAsPrev);
        Doc.Data().AddItem(std::move(box));
    }

    // A copy of text style 0 with changes, returning its number.
    int AddTextStyle(const std::function<void(TFontInfo&)>& change)
    {
        TFontInfos& styles = Doc.Style().TextStyles();
        TFontInfo& style = styles.Add();
        style.Assign(styles[0]);
        change(style);
        return styles.Count() - 1;
    }

    // A failed lookup is reported, but a default value is still returned, so the test can go on.
    // HitAt works the same way.
    TRVLineInfo Line(int itemNo)
    {
        TRVLineInfo line;
        EXPECT_TRUE(Layout.GetItemLine(Doc.Data(), itemNo, line)) << "item " << itemNo;
        return line;
    }

    QRect Rect(int itemNo)
    {
        QRect rect;
        EXPECT_TRUE(Layout.GetItemRect(Doc.Data(), itemNo, rect)) << "item " << itemNo;
        return rect;
    }

    TRVItemHit HitAt(QPoint point) const
    {
        TRVItemHit hit;
        EXPECT_TRUE(Layout.GetItemAt(point, hit));
        return hit;
    }

    TRVDocument Doc;
    // Declared after Doc, so Doc is built before the layout that takes its data and style.
    TRVLayout Layout{Doc.Data(), Doc.Style()};
};

TEST_F(PlacementTest, VerticalAlignmentsPlaceTheBoxInItsLine)
{
    struct Case
    {
        TRVVAlign Align;
        int Height;
        const char* Name;
    };
    // Boxes 60 high are taller than the text and boxes 4 high are shorter. This tries each
    // alignment both where the box sets the line height and where the text does.
    const Case cases[] = {{rvvaBaseline, 60, "baseline tall"}, {rvvaAbsTop, 60, "top tall"},
                          {rvvaAbsBottom, 60, "bottom tall"},  {rvvaAbsMiddle, 60, "middle tall"},
                          {rvvaAbsTop, 4, "top small"},        {rvvaAbsBottom, 4, "bottom small"},
                          {rvvaAbsMiddle, 4, "middle small"},  {rvvaMiddle, 60, "middle on the baseline"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc.Data().Clear();
        AddText(QStringLiteral("Plain line"), 0, false);
        AddText(QStringLiteral("Before "), 0, false);
        AddBox(30, c.Height, c.Align, true);
        AddText(QStringLiteral(" after"), 0, true);
        Layout.Format(400);

        // textHeight comes from a paragraph of text only. A 4-high box not on the baseline leaves
        // the line at that height, while a 60-high one makes the line exactly 60.
        const int textHeight = Line(0).Height;
        const TRVLineInfo line = Line(1);
        const QRect box = Rect(2);
        EXPECT_EQ(box.height(), c.Height);
        // A baseline box keeps the text's descent below it.
        if (c.Align == rvvaBaseline)
            EXPECT_GT(line.Height, c.Height);
        else
            EXPECT_EQ(line.Height, std::max(textHeight, c.Height));
        EXPECT_GE(box.y(), line.Top);
        EXPECT_LE(RectBottom(box), line.Bottom());
        EXPECT_GT(box.x(), Rect(1).x());
        // The box takes its width in the line: the text after it starts beyond it.
        EXPECT_GE(Rect(3).x(), RectRight(box));
        switch (c.Align) {
        case rvvaAbsTop:
            EXPECT_EQ(box.y(), line.Top);
            break;
        case rvvaAbsBottom:
            EXPECT_EQ(RectBottom(box), line.Bottom());
            break;
        case rvvaAbsMiddle:
            EXPECT_NEAR(box.y() - line.Top, line.Bottom() - RectBottom(box), 1);
            break;
        case rvvaMiddle:
            // rvvaMiddle centres the box on the baseline, so a 60-high box has its top 30 above
            // the baseline. The default case puts a baseline box's bottom on the baseline.
            EXPECT_EQ(box.y() + box.height() / 2, line.Top + line.Baseline);
            break;
        default:
            EXPECT_EQ(RectBottom(box), line.Top + line.Baseline);
        }
    }
}

TEST_F(PlacementTest, FloatsWrapLinesBesideThemUntilTheirBottom)
{
    constexpr int Width = 400;
    constexpr int FloatWidth = 80;
    for (const TRVVAlign align : {rvvaLeft, rvvaRight}) {
        SCOPED_TRACE(align == rvvaLeft ? "left" : "right");
        Doc.Data().Clear();
        AddText(QStringLiteral("Lead "), 0, false);
        AddBox(FloatWidth, 100, align, true);
        for (int word = 0; word < 60; ++word)
            AddText(QStringLiteral("word%1 ").arg(word), 0, true);
        AddText(QStringLiteral("Next"), 0, false);
        Layout.Format(Width);

        const QRect box = Rect(1);
        EXPECT_EQ(box.y(), Line(0).Top);
        // A left float starts at x 0, and a right float ends at the full width of 400.
        EXPECT_EQ(align == rvvaLeft ? box.x() : RectRight(box), align == rvvaLeft ? 0 : Width);
        int besideLines = 0;
        int belowLines = 0;
        // Items 0 to 61 form the first paragraph: the lead text, the float at item 1, and 60
        // words. Item 62 is "Next".
        for (int itemNo = 0; itemNo <= 61; ++itemNo) {
            const TRVLineInfo line = Line(itemNo);
            const QRect word = Rect(itemNo);
            if (itemNo == 1)
                continue;
            // Lines that start above the float's bottom must keep their words clear of it. The
            // other lines start at the left edge again, for both float sides.
            if (line.Top < RectBottom(box)) {
                ++besideLines;
                EXPECT_TRUE(align == rvvaLeft ? word.x() >= RectRight(box) : RectRight(word) <= box.x())
                    << itemNo;
            } else {
                ++belowLines;
                EXPECT_EQ(line.Left, 0);
            }
        }
        EXPECT_GT(besideLines, 0);
        EXPECT_GT(belowLines, 0);
        EXPECT_GE(Line(62).Top, RectBottom(box));
    }
}

TEST_F(PlacementTest, FloatTallerThanItsParagraphPushesTheNextOneBelow)
{
    AddBox(50, 200, rvvaRight, false);
    AddText(QStringLiteral("Short"), 0, true);
    AddText(QStringLiteral("Next"), 0, false);
    Layout.Format(400);

    // The 200-high float outlasts its one-line paragraph, yet the next paragraph still starts
    // below it.
    EXPECT_GE(Line(2).Top, RectBottom(Rect(0)));
}

TEST_F(PlacementTest, FloatAsWideAsTheParagraphPutsTheTextBelowIt)
{
    AddText(QStringLiteral("Lead "), 0, false);
    AddBox(400, 50, rvvaLeft, true);
    AddText(QStringLiteral("second line"), 0, true);
    Layout.Format(400);

    const QRect box = Rect(1);
    EXPECT_EQ(box.y(), 0);
    // A float as wide as the line leaves no room beside it, so it sits at the top and both text
    // items share one line under it.
    EXPECT_EQ(Line(0).Top, RectBottom(box));
    EXPECT_EQ(Line(2).Top, Line(0).Top);
}

TEST_F(PlacementTest, ScriptsAndShiftsMoveTheBaselineOnTheSameLine)
{
    struct Case
    {
        TRVSubSuperScriptType Kind;
        int VShift;
        bool Raised;
        bool Smaller;
    };
    // Superscript and subscript shrink the text. A VShift of 50 raises the text at full size, and
    // -50 lowers it.
    const Case cases[] = {{rvsssSuperScript, 0, true, true},
                          {rvsssSubscript, 0, false, true},
                          {rvsssNormal, 50, true, false},
                          {rvsssNormal, -50, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " shift " << c.VShift);
        Doc.Data().Clear();
        // Only one style, of size 20, remains, so the copy made next starts from it.
        Doc.Style().TextStyles().Clear();
        Doc.Style().TextStyles().Add().Size = 20;
        const int shifted = AddTextStyle([&](TFontInfo& style) {
            style.SubSuperScriptType = c.Kind;
            style.VShift = c.VShift;
        });
        AddText(QStringLiteral("Normal "), 0, false);
        AddText(QStringLiteral("moved"), shifted, true);
        Layout.Format(400);

        const QRect normal = Rect(0);
        const QRect moved = Rect(1);
        const TRVLineInfo line = Line(1);
        EXPECT_EQ(line.Top, Line(0).Top);
        EXPECT_EQ(moved.height() < normal.height(), c.Smaller);
        if (c.Raised)
            EXPECT_LT(RectBottom(moved), RectBottom(normal));
        else
            EXPECT_GT(RectBottom(moved), RectBottom(normal));
        EXPECT_GE(moved.y(), line.Top);
        EXPECT_LE(RectBottom(moved), line.Bottom());
    }
}

TEST_F(PlacementTest, HiddenTextTakesNoWidth)
{
    const int hidden = AddTextStyle([](TFontInfo& style) { style.Hidden = true; });
    AddText(QStringLiteral("Visible "), 0, false);
    AddText(QStringLiteral("secret words"), hidden, true);
    AddText(QStringLiteral("end"), 0, true);
    AddText(QStringLiteral("Visible "), 0, false);
    AddText(QStringLiteral("end"), 0, true);
    Layout.Format(400);

    // The hidden item is zero wide. So "end" after it starts where "end" does in a paragraph
    // without it, and both lines are equally wide.
    EXPECT_EQ(Rect(1).width(), 0);
    EXPECT_EQ(Rect(2).x(), Rect(4).x());
    EXPECT_EQ(Line(0).Width, Line(3).Width);
}

TEST_F(PlacementTest, HitTestGivesTheOffsetInsideTheItem)
{
    AddText(QStringLiteral("Hello "), 0, false);
    AddText(QStringLiteral("world"), 0, true);
    AddBox(40, 10, rvvaBaseline, true);
    Layout.Format(400);

    const QRect word = Rect(1);
    const int y = word.center().y();
    const TRVItemHit start = HitAt(QPoint(word.x() + 1, y));
    const TRVItemHit middle = HitAt(QPoint(word.center().x(), y));
    const TRVItemHit end = HitAt(QPoint(RectRight(word) - 1, y));
    for (const TRVItemHit& hit : {start, middle, end}) {
        EXPECT_EQ(hit.Data, &Doc.Data());
        EXPECT_EQ(hit.ItemNo, 1);
    }
    // Offsets inside text run from 1 before the first character to length + 1 after the last: 1
    // and 6 for the five letters of "world".
    EXPECT_EQ(start.Offset, 1);
    EXPECT_GT(middle.Offset, 1);
    EXPECT_LT(middle.Offset, 6);
    EXPECT_EQ(end.Offset, 6);

    // A point to the left of the line still hits, at offset 1.
    EXPECT_EQ(HitAt(QPoint(-5, y)).Offset, 1);
    const QRect box = Rect(2);
    const TRVItemHit boxLeft = HitAt(QPoint(box.x() + 2, y));
    const TRVItemHit boxRight = HitAt(QPoint(RectRight(box) - 2, y));
    // A non-text item gives offset 0 near its left edge and 1 near its right edge.
    EXPECT_EQ(boxLeft.ItemNo, 2);
    EXPECT_EQ(boxLeft.Offset, 0);
    EXPECT_EQ(boxRight.ItemNo, 2);
    EXPECT_EQ(boxRight.Offset, 1);
}

} // namespace
