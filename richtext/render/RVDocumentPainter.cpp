/*
 * Paints a laid-out document tree with a QPainter. RenderDocument makes a painter object for one
 * call; Paint saves state and clips, PaintData visits only the paragraphs around the clip, and
 * PaintParagraph sends each to table, break or text painting. Text paragraphs are reshaped into a
 * Qt text layout. Every text item is drawn line by line in up to three pieces (before, inside and
 * after the selection), with background, glyphs, decorations and optional marks for special
 * characters. Selection, hover and focus come from the paint options.
 */
#include "richtext/render/RVDocumentPainter.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVParaLayout.h"
#include "richtext/model/RVStyle.h"
#include "richtext/render/RVQtColor.h"
#include "richtext/render/RVShapedParagraph.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

namespace rv {
namespace {

// Marks drawn over blanks, no-break spaces, tabs, soft hyphens and paragraph ends when special
// characters are shown.
const QString SpaceMark = QStringLiteral("\u00B7");
const QString NonBreakingSpaceMark = QStringLiteral("\u00B0");
const QString TabMark = QStringLiteral("\u2192");
const QString ParagraphMark = QStringLiteral("\u00B6");
const QString SoftHyphenMark = QStringLiteral("-");

// The glyphs only: QPainter puts a run's underline in the wrong place once the
// painter is moved (as when a window is drawn into a picture), so the decorations
// are drawn apart.
void DrawGlyphs(QPainter& painter, QPointF offset, QGlyphRun run)
{
    // The run is taken by value, so clearing its flags leaves the shaped layout's runs untouched.
    run.setUnderline(false);
    run.setOverline(false);
    run.setStrikeOut(false);
    painter.drawGlyphRun(offset, run);
}

void DrawDecorations(QPainter& painter, const QFont& font, qreal left, qreal right, qreal baseline)
{
    if (!font.underline() && !font.overline() && !font.strikeOut())
        return;
    const QFontMetricsF metrics(font);
    // The line is at least one pixel thick, even when the font reports a thinner one.
    const qreal width = std::max<qreal>(1, metrics.lineWidth());
    const QColor color = painter.pen().color();
    const auto line = [&](qreal y) {
        painter.fillRect(QRectF(left, y, right - left, width), color);
    };
    // The underline lies below the baseline by the font's underline position; overline and
    // strike-out are measured upward from it.
    if (font.underline())
        line(baseline + metrics.underlinePos());
    if (font.overline())
        line(baseline - metrics.overlinePos());
    if (font.strikeOut())
        line(baseline - metrics.strikeOutPos());
}

// The part of a line's band that a run of text in the font covers.
QRectF TextBand(const QRectF& line, const QFont& font, qreal baseline)
{
    const QFontMetricsF metrics(font);
    return QRectF(line.left(), baseline - metrics.ascent(), line.width(),
                  metrics.ascent() + metrics.descent());
}

bool IsBefore(int itemNo, int offs, int otherItemNo, int otherOffs)
{
    // Equal positions count as before, so a selection ending exactly at an item's end still covers
    // that item.
    return itemNo < otherItemNo || (itemNo == otherItemNo && offs <= otherOffs);
}

} // namespace

TRVDocumentPainter::TRVDocumentPainter(QPainter& painter, const TRVLayout& layout, TRVStyle& style,
                                       TRVPictureCache& pictures, const TRVPaintOptions& options)
    : FPainter(painter), FLayout(layout), FStyle(style), FPictures(pictures), FOptions(options),
      FContext(style, layout.PixelsPerInch())
{}

void TRVDocumentPainter::Paint(const TCustomRVData& root, QPoint origin, const QRect& clip)
{
    // A document without a layout paints nothing.
    const TRVDataLayout* layout = FLayout.DataLayout(root);
    if (!layout)
        return;
    // Save and restore keep the narrowed clip from reaching later drawing on the same painter.
    FPainter.save();
    FPainter.setClipRect(clip, Qt::IntersectClip);
    PaintData(root, *layout, origin, clip);
    FPainter.restore();
}

void RenderDocument(QPainter& painter, const TCustomRVData& root, const TRVLayout& layout, TRVStyle& style,
                    TRVPictureCache& pictures, QPoint offset, const QRect& clip,
                    const TRVPaintOptions& options)
{
    // An empty clip means the whole document. The clip is in document coordinates and is moved by
    // offset into painter coordinates: a page with top 900 uses offset (0,-900) and a clip from y
    // 900, which lands at painter y 0.
    const QRect area = clip.isEmpty() ? QRect(0, 0, layout.Width(), layout.DocumentHeight()) : clip;
    TRVDocumentPainter(painter, layout, style, pictures, options)
        .Paint(root, offset, area.translated(offset));
}

void TRVDocumentPainter::PaintData(const TCustomRVData& data, const TRVDataLayout& layout, QPoint origin,
                                   const QRect& clip)
{
    // Back in document coordinates, the clip can be compared with paragraph tops.
    const QRect inData = clip.translated(-origin);
    const int count = layout.ParagraphCount();
    // The loop starts at the first paragraph below the clip's top and stops at the first whose top
    // is past its bottom, so only paragraphs near the visible band are shaped and painted.
    for (int index = layout.FirstParagraphBelow(inData.top()); index < count; ++index) {
        const TRVParagraphPlace place = layout.Paragraph(index);
        if (place.Top > inData.bottom())
            break;
        if (place.Layout)
            PaintParagraph(data, layout, place, origin, clip);
    }
}

bool TRVDocumentPainter::IsItemSelected(const TCustomRVData& data, int itemNo) const
{
    // Only the document holding the selection has selected items. An item counts only when it lies
    // wholly inside the selection, from its first offset to its last.
    if (&data != FOptions.SelectionData || FOptions.Selection.IsEmpty())
        return false;
    const TRVSelection& selection = FOptions.Selection;
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    return IsBefore(selection.StartItemNo, selection.StartOffs, itemNo, OffsBeforeItem(item)) &&
           IsBefore(itemNo, OffsAfterItem(item), selection.EndItemNo, selection.EndOffs);
}

void TRVDocumentPainter::PaintParagraph(const TCustomRVData& data, const TRVDataLayout& layout,
                                        const TRVParagraphPlace& place, QPoint origin, const QRect& clip)
{
    const TCustomRVItemInfo& first = data.GetItem(place.FirstItemNo);
    // Page-break lines are drawn only when the options ask for them, never above the first item
    // and never inside table cells.
    if (FOptions.PageBreaks && place.FirstItemNo > 0 && !data.IsCell() &&
        first.ItemOptions.Contains(rvioPageBreakBefore)) {
        FPainter.save();
        FPainter.setPen(QPen(QColorOf(FStyle.PageBreakColor, Qt::gray), 1, Qt::DashLine));
        const int y = origin.y() + place.Top;
        FPainter.drawLine(origin.x(), y, origin.x() + layout.Width(), y);
        FPainter.restore();
    }
    // A table paragraph paints at its first line's position as one selectable unit, and a break
    // item paints alone. Other paragraphs get their frame, then their text.
    const TRVLineInfo& line = place.Layout->Lines().front();
    if (const TRVTableLayout* table = place.Layout->Table()) {
        PaintTable(data, place.FirstItemNo, *table, origin + QPoint(line.Left, place.Top + line.Top), clip,
                   IsItemSelected(data, place.FirstItemNo));
        return;
    }
    if (first.StyleNo == rvsBreak) {
        const QRect rect = QRect(line.Left, place.Top + line.Top, line.Width, line.Height).translated(origin);
        PaintBreak(first, rect);
        if (IsItemSelected(data, place.FirstItemNo))
            PaintSelectionOverlay(rect);
        return;
    }
    // The frame goes first so the text draws over its background and borders.
    PaintParagraphFrame(data, layout, place, origin);
    TRVShapedParagraph shaped(data, place, FContext);
    if (shaped.IsValid())
        PaintText(data, shaped, origin);
}

void TRVDocumentPainter::PaintParagraphFrame(const TCustomRVData& data, const TRVDataLayout& layout,
                                             const TRVParagraphPlace& place, QPoint origin)
{
    const TParaInfos& paras = FStyle.ParaStyles();
    const int paraNo = data.GetItemPara(place.FirstItemNo);
    if (paraNo < 0 || paraNo >= paras.Count())
        return;
    const TParaInfo& para = paras[paraNo];
    if (para.Background.Color == clNone && para.Border.Style == rvbNone)
        return;
    const std::vector<TRVLineInfo>& lines = place.Layout->Lines();
    // The frame spans the paragraph's indents across and runs from the first line's top to the
    // last line's bottom; QRect corners are inclusive, hence the minus ones.
    const int left = FContext.UnitsToDocPixels(para.LeftIndent);
    const int right = layout.Width() - FContext.UnitsToDocPixels(para.RightIndent);
    const QRect rect = QRect(QPoint(left, place.Top + lines.front().Top),
                             QPoint(right - 1, place.Top + lines.back().Bottom() - 1))
                           .translated(origin);
    if (para.Background.Color != clNone)
        FPainter.fillRect(rect, QColorOf(para.Background.Color));
    if (para.Border.Style == rvbNone)
        return;
    const TRVBooleanRect& sides = para.Border.VisibleBorders;
    // The border width is at least 1. Each visible side is a strip filled inside the rectangle, so
    // corners overlap rather than stick out.
    const int width = std::max(1, para.Border.Width);
    const QColor color = QColorOf(para.Border.Color, Qt::black);
    if (sides.Top)
        FPainter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), color);
    if (sides.Bottom)
        FPainter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), color);
    if (sides.Left)
        FPainter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), color);
    if (sides.Right)
        FPainter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), color);
}

void TRVDocumentPainter::PaintText(const TCustomRVData& data, TRVShapedParagraph& shaped, QPoint origin)
{
    const TRVParagraphPlace& place = shaped.Place();
    const QPointF base(origin.x(), origin.y() + place.Top);
    const int textLength = int(shaped.Layout().text().size());
    int selFrom = 0;
    int selTo = 0;
    const TRVSelection& selection = FOptions.Selection;
    // selFrom and selTo are positions in the shaped text. A selection starting before this
    // paragraph starts at 0, and one ending after it ends at the text's length. Both stay 0 when
    // the selection misses the paragraph, so nothing is selected.
    if (&data == FOptions.SelectionData && !selection.IsEmpty() && selection.EndItemNo >= place.FirstItemNo &&
        selection.StartItemNo <= place.LastItemNo) {
        selFrom = selection.StartItemNo < place.FirstItemNo
                      ? 0
                      : shaped.TextPosition(selection.StartItemNo, selection.StartOffs);
        selTo = selection.EndItemNo > place.LastItemNo
                    ? textLength
                    : shaped.TextPosition(selection.EndItemNo, selection.EndOffs);
    }
    // Objects are painted at rectangles relative to the paragraph's top. One counts as selected
    // only when the whole item lies in the selection.
    for (const auto& [index, rect] : place.Layout->ObjectRects()) {
        const int itemNo = place.FirstItemNo + index;
        const int start = shaped.ItemStart(itemNo);
        const bool selected = selFrom < selTo && selFrom <= start && shaped.ItemEnd(itemNo) <= selTo;
        PaintObject(data, itemNo, rect.translated(base.toPoint()), selected);
    }
    for (int itemNo = place.FirstItemNo; itemNo <= place.LastItemNo; ++itemNo) {
        const int style = data.GetItemStyle(itemNo);
        // Text items, tabs and list markers draw as text; other negative styles are the objects
        // painted above.
        if (style >= 0 || style == rvsTab || style == rvsListMarker)
            PaintTextItem(data, shaped, itemNo, base, selFrom, selTo);
    }
    // Marks go last so they lie over the text.
    if (FOptions.SpecialCharacters)
        PaintSpecialCharacters(data, shaped, base);
}

QColor TRVDocumentPainter::TextColor(const TCustomRVData& data, int itemNo)
{
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    // A marker takes the font color of its list level, with the level clamped into the list's
    // levels; a bad list number or a list without levels gives black.
    if (auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item)) {
        const TRVListInfos& lists = FStyle.ListStyles();
        if (marker->ListNo >= 0 && marker->ListNo < lists.Count() && !lists[marker->ListNo].Levels.empty()) {
            const auto& levels = lists[marker->ListNo].Levels;
            return QColorOf(
                levels[std::size_t(std::clamp(marker->Level, 0, int(levels.size()) - 1))].Font.Color,
                Qt::black);
        }
        return Qt::black;
    }
    // Non-text items use their associated text style.
    const int styleNo = item.IsText() ? item.StyleNo : item.GetAssociatedTextStyleNo();
    if (styleNo < 0 || styleNo >= FStyle.TextStyles().Count())
        return Qt::black;
    const bool hovered = &data == FOptions.HoverData && itemNo == FOptions.HoverItemNo;
    // The hover color applies only to the hovered item, and only for styles that react to hover.
    if (hovered && FStyle.HoverColor != clNone && FStyle.IsHoverSensitive(styleNo))
        return QColorOf(FStyle.HoverColor);
    return QColorOf(FStyle.TextStyles()[styleNo].Color, Qt::black);
}

void TRVDocumentPainter::PaintTextItem(const TCustomRVData& data, TRVShapedParagraph& shaped, int itemNo,
                                       QPointF base, int selFrom, int selTo)
{
    const int start = shaped.ItemStart(itemNo);
    const int end = shaped.ItemEnd(itemNo);
    // Items with no shaped characters draw nothing.
    if (start >= end)
        return;
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    const int styleNo = item.IsText() ? item.StyleNo : item.GetAssociatedTextStyleNo();
    const bool hasStyle = styleNo >= 0 && styleNo < FStyle.TextStyles().Count();
    const QColor color = TextColor(data, itemNo);
    const QColor back = hasStyle ? QColorOf(FStyle.TextStyles()[styleNo].BackColor) : QColor();
    const QColor selColor = QColorOf(FStyle.GetSelectionColor(FOptions.Focused));
    const QColor selTextColor = QColorOf(FStyle.GetSelectionTextColor(FOptions.Focused));
    // Rise lifts raised text and is subtracted from every baseline below; only text items have
    // one.
    const int rise = item.IsText() ? FContext.TextStyleRise(styleNo) : 0;
    const QTextLayout& layout = shaped.Layout();
    shaped.ForEachItemLine(itemNo, [&](const QTextLine& line, const TRVLineInfo& info, int from, int to) {
        // Each line's slice is cut at the selection bounds. For example, from 10 to 20 with a
        // selection of 14 to 30 gives cuts 10, 14, 20, 20: unselected 10 to 14, selected 14 to 20,
        // and an empty third piece that is skipped.
        int cuts[] = {from, std::clamp(selFrom, from, to), std::clamp(selTo, from, to), to};
        for (int piece = 0; piece < 3; ++piece) {
            const int a = cuts[piece];
            const int b = cuts[piece + 1];
            if (a >= b)
                continue;
            const bool selected = piece == 1;
            const qreal left = line.cursorToX(a);
            const qreal right = line.cursorToX(b);
            // cursorToX can run right to left, so the rectangle takes the smaller x and the
            // absolute width.
            const QRectF rect =
                QRectF(std::min(left, right), info.Top, std::abs(right - left), info.Height).translated(base);
            const QFont font = FContext.TextStyleFont(styleNo);
            // rvssLines fills the whole line height; otherwise only the font's ascent-to-descent
            // band at the raised baseline is filled.
            if (selected)
                FPainter.fillRect(FStyle.SelectionStyle == rvssLines
                                      ? rect
                                      : TextBand(rect, font, base.y() + info.Top + info.Baseline - rise),
                                  selColor);
            else if (back.isValid())
                FPainter.fillRect(rect, back);
            // Tabs have no glyphs to draw: after the hook, only their leader is painted.
            if (item.StyleNo == rvsTab) {
                if (FStyle.OnDrawStyleText && hasStyle)
                    FStyle.OnDrawStyleText(FStyle, data, styleNo, itemNo, FPainter, rect.toAlignedRect(),
                                           selected);
                PaintTabLeader(data, itemNo, rect, base.y() + info.Top + info.Baseline);
                continue;
            }
            FPainter.setPen(selected ? selTextColor : color);
            FPainter.setFont(font);
            // The hook runs after the pen and font are set, so it can change them.
            if (FStyle.OnDrawStyleText && item.IsText())
                FStyle.OnDrawStyleText(FStyle, data, styleNo, itemNo, FPainter, rect.toAlignedRect(),
                                       selected);
            // A hook that chose another font gets its text drawn in that font.
            if (FPainter.font() != font) {
                FPainter.drawText(QPointF(rect.left(), base.y() + info.Top + info.Baseline - rise),
                                  layout.text().mid(a, b - a));
                continue;
            }
            // Glyph positions come from the layout, so only the rise shifts them; decorations then
            // cover the piece's width.
            for (const QGlyphRun& run : layout.glyphRuns(a, b - a))
                DrawGlyphs(FPainter, base + QPointF(0, -rise), run);
            DrawDecorations(FPainter, font, rect.left(), rect.right(),
                            base.y() + info.Top + info.Baseline - rise);
        }
    });
}

void TRVDocumentPainter::PaintTabLeader(const TCustomRVData& data, int itemNo, const QRectF& span,
                                        qreal baseline)
{
    auto* tab = dynamic_cast<const TRVTabItemInfo*>(&data.GetItem(itemNo));
    if (!tab || tab->Leader.isEmpty())
        return;
    const QFont font = FContext.TextStyleFont(tab->TextStyleNo);
    const qreal width = QFontMetricsF(font).horizontalAdvance(tab->Leader);
    if (width <= 0)
        return;
    // As many whole leader strings as fit are drawn, right-aligned against the tab's end. With a
    // span of 50 and a leader 8 wide, 6 copies start 2 from the left.
    const int count = int(span.width() / width);
    FPainter.setFont(font);
    FPainter.setPen(TextColor(data, itemNo));
    FPainter.drawText(QPointF(span.right() - count * width, baseline), tab->Leader.repeated(count));
}

void TRVDocumentPainter::PaintMark(const QString& mark, qreal left, qreal right, qreal baseline, int styleNo)
{
    const QFont& font = FContext.TextStyleFont(styleNo);
    const qreal width = QFontMetricsF(font).horizontalAdvance(mark);
    FPainter.setFont(font);
    // The mark is centred between left and right on the baseline.
    FPainter.drawText(QPointF((left + right - width) / 2, baseline), mark);
}

void TRVDocumentPainter::PaintSpecialCharacters(const TCustomRVData& data, TRVShapedParagraph& shaped,
                                                QPointF base)
{
    const TRVSpecialCharacters shown = VisibleSpecialCharacters();
    const TRVParagraphPlace& place = shaped.Place();
    const QTextLayout& layout = shaped.Layout();
    const std::vector<TRVLineInfo>& lines = place.Layout->Lines();
    FPainter.setPen(QColorOf(FStyle.SpecialCharactersColor, Qt::gray));
    const auto baselineOf = [&](const QTextLine& line) {
        // Baselines come from the paragraph's own line info, indexed by the Qt line number.
        const TRVLineInfo& info = lines.at(std::size_t(line.lineNumber()));
        return base.y() + info.Top + info.Baseline;
    };
    for (int itemNo = place.FirstItemNo; itemNo <= place.LastItemNo; ++itemNo) {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        const int start = shaped.ItemStart(itemNo);
        const int end = shaped.ItemEnd(itemNo);
        // A tab item shows one mark centred over its whole span.
        if (item.StyleNo == rvsTab && shown.Contains(rvscTab) && start < end) {
            const QTextLine line = shaped.LineAt(start);
            PaintMark(TabMark, base.x() + line.cursorToX(start), base.x() + line.cursorToX(end),
                      baselineOf(line), item.GetAssociatedTextStyleNo());
            continue;
        }
        if (!item.IsText())
            continue;
        const QString text = item.GetText();
        // Characters past the item's shaped end get no mark.
        for (int index = 0; index < text.size() && start + index < end; ++index) {
            const QChar c = text[index];
            const QString* mark = nullptr;
            if (c == QLatin1Char(' ') && shown.Contains(rvscSpace))
                mark = &SpaceMark;
            else if (c == QChar(0x00A0) && shown.Contains(rvscNBSP))
                mark = &NonBreakingSpaceMark;
            else if (c == QChar(0x00AD) && shown.Contains(rvscSoftHyphen))
                mark = &SoftHyphenMark;
            else if (c == QChar::Tabulation && shown.Contains(rvscTab))
                mark = &TabMark;
            if (!mark)
                continue;
            // Each mark is centred over that one character's width.
            const int position = start + index;
            const QTextLine line = shaped.LineAt(position);
            PaintMark(*mark, base.x() + line.cursorToX(position), base.x() + line.cursorToX(position + 1),
                      baselineOf(line), item.StyleNo);
        }
    }
    if (!shown.Contains(rvscParagraph))
        return;
    // The paragraph mark goes right after the last character of the last line, in the last item's
    // text style, or style 0 when that item is not text.
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    const qreal x = base.x() + last.cursorToX(int(layout.text().size()));
    const int styleNo = data.GetItem(place.LastItemNo).IsText() ? data.GetItemStyle(place.LastItemNo) : 0;
    const qreal width = QFontMetricsF(FContext.TextStyleFont(styleNo)).horizontalAdvance(ParagraphMark);
    PaintMark(ParagraphMark, x, x + width, baselineOf(last), styleNo);
}

} // namespace rv
