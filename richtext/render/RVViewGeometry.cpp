/*
 * Answers geometry questions in root-document pixels: where each nested document starts, where the
 * caret, an item's pieces and its line lie, which item is under a point, and where a line's caret
 * bounds fall. Each query first finds the item's paragraph place through PlaceOf and offsets it by
 * DataOrigin of its document plus the paragraph's top. It then either reads line geometry
 * directly, for paragraphs that cannot be shaped, or reshapes the paragraph with
 * TRVShapedParagraph to use QTextLine cursor positions. FContext supplies fonts and rises for the
 * style at the layout's resolution.
 */
#include "richtext/render/RVViewGeometry.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaLayout.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/render/RVShapedParagraph.h"

#include <QFontMetrics>
#include <algorithm>

namespace rv {

TRVViewGeometry::TRVViewGeometry(const TRVLayout& layout, const TRVStyle& style)
    : FLayout(layout), FContext(style, layout.PixelsPerInch())
{}

const TRVDataLayout* TRVViewGeometry::PlaceOf(const TCustomRVData& data, int itemNo,
                                              TRVParagraphPlace& place) const
{
    // Null when the document has no layout, the item or its paragraph index is out of range, the
    // item lies past the found paragraph, or the paragraph has no lines; callers then answer empty
    // or false.
    const TRVDataLayout* layout = FLayout.DataLayout(data);
    if (!layout || itemNo < 0 || itemNo >= data.ItemCount())
        return nullptr;
    const int index = layout->ParagraphOfItem(itemNo);
    if (index < 0 || index >= layout->ParagraphCount())
        return nullptr;
    place = layout->Paragraph(index);
    if (itemNo > place.LastItemNo || !place.Layout || place.Layout->Lines().empty())
        return nullptr;
    return layout;
}

const TRVTableLayout* TRVViewGeometry::TableAt(const TCustomRVData& data, int itemNo, QPoint& topLeft)
{
    TRVParagraphPlace place;
    if (!PlaceOf(data, itemNo, place) || !place.Layout->Table())
        return nullptr;
    // The first line of a table's paragraph gives the table's left and top within the paragraph.
    const TRVLineInfo& line = place.Layout->Lines().front();
    topLeft = QPoint(line.Left, place.Top + line.Top);
    return place.Layout->Table();
}

QPoint TRVViewGeometry::DataOrigin(const TCustomRVData& data)
{
    // Walks the chain of table cells from the root down, adding each table's top left and the
    // cell's content origin; at the first table not laid out it stops and answers the origin
    // reached so far.
    const TRVDataPath path = TRVDataPath::Of(data);
    const TCustomRVData* current = &data.GetRootData();
    QPoint origin;
    for (const TRVDataPath::TStep& step : path.Steps()) {
        QPoint topLeft;
        const TRVTableLayout* table = TableAt(*current, step.ItemNo, topLeft);
        if (!table)
            break;
        origin += topLeft + table->CellContentOrigin(step.Row, step.Col);
        current = table->Table().Cells(step.Row, step.Col);
    }
    return origin;
}

QRect TRVViewGeometry::CaretRect(const TCustomRVData& data, int itemNo, int offs)
{
    return Caret(data, itemNo, offs, nullptr);
}

QRect TRVViewGeometry::CaretLineRect(const TCustomRVData& data, int itemNo, int offs)
{
    QRect line;
    Caret(data, itemNo, offs, &line);
    return line;
}

QRect TRVViewGeometry::Caret(const TCustomRVData& data, int itemNo, int offs, QRect* lineRect)
{
    TRVParagraphPlace place;
    if (!PlaceOf(data, itemNo, place))
        return {};
    // Line tops are relative to their paragraph, so the paragraph's top is added to the document's
    // origin.
    const QPoint origin = DataOrigin(data) + QPoint(0, place.Top);
    const TRVShapedParagraph shaped(data, place, FContext);
    if (!shaped.IsValid()) {
        const TRVLineInfo& line = place.Layout->Lines().front();
        // Without shaping, the caret stands at the line's left for an offset of 0 or less,
        // otherwise at its right.
        const int x = offs <= 0 ? line.Left : line.Left + line.Width;
        if (lineRect)
            *lineRect = QRect(line.Left, line.Top, line.Width, line.Height).translated(origin);
        return QRect(x, line.Top, 1, line.Height).translated(origin);
    }
    const int position = shaped.TextPosition(itemNo, offs);
    const QTextLine line = shaped.LineAt(position);
    const TRVLineInfo& info = place.Layout->Lines().at(std::size_t(line.lineNumber()));
    // The line rectangle is at least one pixel wide, so an empty line still yields a usable
    // rectangle.
    if (lineRect)
        *lineRect = QRect(info.Left, info.Top, std::max(1, info.Width), info.Height).translated(origin);
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    const int x = qRound(line.cursorToX(position));
    // A non-text item with no associated text style gets a caret as tall as its whole line.
    if (!item.IsText() && item.GetAssociatedTextStyleNo() < 0)
        return QRect(x, info.Top, 1, info.Height).translated(origin);
    const int styleNo = item.IsText() ? item.StyleNo : item.GetAssociatedTextStyleNo();
    const QFontMetrics metrics(FContext.TextStyleFont(styleNo));
    // The caret spans the font's ascent above the baseline and its descent below it, and a text
    // rise lifts the baseline: line top 0, baseline 20, rise 4 and ascent 12 put the caret top at
    // 4.
    const int baseline = info.Top + info.Baseline - (item.IsText() ? FContext.TextStyleRise(styleNo) : 0);
    return QRect(x, baseline - metrics.ascent(), 1, metrics.ascent() + metrics.descent()).translated(origin);
}

std::vector<QRect> TRVViewGeometry::ItemRects(const TCustomRVData& data, int itemNo)
{
    TRVParagraphPlace place;
    if (!PlaceOf(data, itemNo, place))
        return {};
    const QPoint origin = DataOrigin(data) + QPoint(0, place.Top);
    // Items drawn as objects have a rectangle of their own in the paragraph layout, keyed by index
    // from FirstItemNo.
    for (const auto& [index, rect] : place.Layout->ObjectRects())
        if (place.FirstItemNo + index == itemNo)
            return {rect.translated(origin)};
    const TRVShapedParagraph shaped(data, place, FContext);
    if (!shaped.IsValid()) {
        const TRVLineInfo& line = place.Layout->Lines().front();
        return {QRect(line.Left, line.Top, line.Width, line.Height).translated(origin)};
    }
    std::vector<QRect> rects;
    shaped.ForEachItemLine(itemNo, [&](const QTextLine& line, const TRVLineInfo& info, int from, int to) {
        const int left = qRound(line.cursorToX(from));
        const int right = qRound(line.cursorToX(to));
        // min and abs keep the rectangle upright when right-to-left text places to left of from.
        rects.push_back(
            QRect(std::min(left, right), info.Top, std::abs(right - left), info.Height).translated(origin));
    });
    return rects;
}

bool TRVViewGeometry::HitTest(QPoint point, TRVItemHit& hit, bool exact)
{
    // Without exact, any item the layout reports for the point counts; with exact, the point must
    // also fall in one of the item's rectangles.
    if (!FLayout.GetItemAt(point, hit) || !hit.Data)
        return false;
    if (!exact)
        return true;
    const std::vector<QRect> rects = ItemRects(*hit.Data, hit.ItemNo);
    return std::any_of(rects.begin(), rects.end(),
                       [point](const QRect& rect) { return rect.contains(point); });
}

bool TRVViewGeometry::LineBounds(const TCustomRVData& data, int itemNo, int offs, TRVCaretPlace& start,
                                 TRVCaretPlace& end)
{
    TRVParagraphPlace place;
    if (!PlaceOf(data, itemNo, place))
        return false;
    const TRVShapedParagraph shaped(data, place, FContext);
    if (!shaped.IsValid()) {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        start = {&data, itemNo, OffsBeforeItem(item)};
        end = {&data, itemNo, OffsAfterItem(item)};
        return true;
    }
    const QTextLine line = shaped.LineAt(shaped.TextPosition(itemNo, offs));
    const int first = line.textStart();
    int last = first + line.textLength();
    const QString text = shaped.Layout().text();
    // A wrapped line ends before the blank or the line break that ends it.
    const bool lastLine = line.lineNumber() + 1 == shaped.Layout().lineCount();
    // The last line keeps its final character, since no wrap break ends it: a wrapped line "ab c "
    // starting at 0 with length 5 puts its end caret at 4.
    if (!lastLine && last > first && (text[last - 1].isSpace() || text[last - 1] == QChar::LineSeparator))
        --last;
    start.Data = end.Data = &data;
    // The start maps to the item beginning at first, and the end, with endOfPrior, to the item
    // ending at last, so both carets stay on this line.
    shaped.CaretAt(first, start.ItemNo, start.Offs);
    shaped.CaretAt(last, end.ItemNo, end.Offs, true);
    return true;
}

bool TRVViewGeometry::ItemLine(const TCustomRVData& data, int itemNo, int& top, int& height)
{
    TRVLineInfo line;
    if (!FLayout.GetItemLine(data, itemNo, line))
        return false;
    // The layout's line top is relative to its own document, so adding the document's origin makes
    // it a root coordinate.
    top = DataOrigin(data).y() + line.Top;
    height = line.Height;
    return true;
}

} // namespace rv
