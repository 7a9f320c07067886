/*
 * Computes where the tabs, card, strip, close and menu buttons and scroller lie, from the options
 * and a text measurer. Tabs are laid out in a raw space where they run along the top. CalcTabRects
 * fills each tab's RawRect and Row, and RawToClient maps raw points to client space for the real
 * orientation, sequence and scroll offset. CalcTabRects has to run before the rect, polygon and
 * scroller queries, because they read FFixedDimension, FRowExtent and the stored RawRects. The
 * region cache is emptied on each recalculation.
 */
#include "controls/tabs/TQZTBXTabLayout.h"

#include "controls/tabs/TQZTBXTabCaption.h"
#include "controls/tabs/TQZTBXTabData.h"
#include "gfx/ScreenDPI.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The tab list and the measurer are held by reference and must outlive the layout.
TQZTBXTabLayout::TQZTBXTabLayout(TQZTBXTabDataList& Tabs, const ITabTextMeasure& Measure)
    : FTabs(Tabs), FMeasure(Measure)
{}

int TQZTBXTabLayout::FirstVisibleTab() const
{
    for (int i = 0; i < FTabs.Count(); ++i) {
        if (FTabs[i].Visible)
            return i;
    }
    return -1;
}

int TQZTBXTabLayout::LastVisibleTab() const
{
    for (int i = FTabs.Count() - 1; i >= 0; --i) {
        if (FTabs[i].Visible)
            return i;
    }
    return -1;
}

// Lines stack. For horizontal text the widest line gives the width and the heights add up;
// vertical text swaps the axes. For example, lines of 40x12 and 30x12 give 40x24 horizontally and
// 24x40 vertically.
QSize TQZTBXTabLayout::CalcTextExtent(const QString& Caption, bool Bold) const
{
    const bool vertical = FOptions.TextOrientation == orVertical;
    int width = 0;
    int height = 0;
    for (const QString& line : TabCaptionLines(Caption)) {
        const QSize extent = FMeasure.LineExtent(StripTabAccelerator(line), Bold);
        if (vertical) {
            width += extent.height();
            height = std::max(height, extent.width());
        } else {
            width = std::max(width, extent.width());
            height += extent.height();
        }
    }
    return QSize(width, height);
}

QSize TQZTBXTabLayout::MinContentSize() const
{
    const QString sample = RoundCorners() ? QStringLiteral("AAA") : QStringLiteral("A");
    const int length = FMeasure.LineExtent(sample, FOptions.BoldCurrentTab).width();
    // std::abs accepts a font height given as a negative value.
    const int fontHeight = std::abs(FMeasure.FontHeight());
    if (FOptions.TextOrientation == orVertical)
        return QSize(fontHeight, length);
    return QSize(length, fontHeight);
}

QSize TQZTBXTabLayout::NaturalSize(int Index) const
{
    const TQZTBXTabData& tab = FTabs[Index];
    const QSize image = tab.ImageIndex != -1 ? FOptions.ImageSize : QSize(0, 0);
    // Every tab is measured with BoldCurrentTab, so with that option on all tabs are sized as if
    // bold.
    const QSize text = CalcTextExtent(tab.Caption, FOptions.BoldCurrentTab);
    const int margin = FOptions.ImageMargin;
    QSize size;
    // With ipLeft, ImageMargin 4, a 16x16 image and 40x12 text, the result is 60x16. ipStretch
    // counts only the text.
    switch (FOptions.ImagePosition) {
    case ipLeft:
    case ipRight:
        size = QSize(margin + image.width() + text.width(), std::max(image.height(), text.height()));
        break;
    case ipTop:
    case ipBottom:
        size = QSize(std::max(image.width(), text.width()), margin + image.height() + text.height());
        break;
    case ipBack:
        size = QSize(std::max(image.width(), text.width()), std::max(image.height(), text.height()));
        break;
    case ipStretch:
        size = text;
        break;
    }
    // The minimum applies only on an axis whose tab size is not fixed by the options.
    const QSize minimum = MinContentSize();
    if (FOptions.TabWidth == 0)
        size.setWidth(std::max(size.width(), minimum.width()));
    if (FOptions.TabHeight == 0)
        size.setHeight(std::max(size.height(), minimum.height()));
    return size;
}

QSize TQZTBXTabLayout::TabSize(QSize Content) const
{
    const int w = Content.width();
    const int h = Content.height();
    const int th = FOptions.TabHeight;
    const int c = FOptions.CutCornerSize;
    const bool horizontalText = FOptions.TextOrientation == orHorizontal;
    QSize size;
    // Adds the style's decoration around the content. For example, tsRoundCorners with horizontal
    // text turns 40x16 into 56x22, and tsSingleSlant on a horizontal strip with TabHeight 0 turns
    // 40x16 into 68x22.
    switch (FOptions.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        size = Horizontal() ? QSize(w + 6 + 2 * ((h + 6) / 2) + th / 2, h + 6)
                            : QSize(w + 6, h + 6 + 2 * ((w + 6) / 2) + th / 2);
        break;
    case tsDoubleSlant:
        size = Horizontal() ? QSize(w + 6 + 2 * (h + 2) + th, h + 6) : QSize(w + 6, h + 6 + 2 * (w + 2) + th);
        break;
    case tsCutCorner:
        if (horizontalText)
            size = Horizontal() ? QSize(w + 2 * c + 8, h + 7) : QSize(w + c + 7, h + 10);
        else
            size = Horizontal() ? QSize(w + 10, h + c + 7) : QSize(w + 7, h + 2 * c + 8);
        break;
    case tsRoundCorners:
        size = horizontalText ? QSize(w + 16, h + 6) : QSize(w + 6, h + 16);
        break;
    }
    // A fixed TabWidth or TabHeight replaces the computed size, scaled to the screen's DPI when
    // ScaleTabX or ScaleTabY is set.
    if (FOptions.TabWidth > 0)
        size.setWidth(FOptions.ScaleTabX ? ScaleToScreenDPI(FOptions.TabWidth) : FOptions.TabWidth);
    if (FOptions.TabHeight > 0)
        size.setHeight(FOptions.ScaleTabY ? ScaleToScreenDPI(FOptions.TabHeight) : FOptions.TabHeight);
    return size;
}

int TQZTBXTabLayout::TabLength(int Index, const QSize& LargestNatural) const
{
    QSize natural = NaturalSize(Index);
    // Every tab takes the across-strip size of the largest natural content, so only the length
    // along the strip differs from tab to tab.
    if (Horizontal())
        natural.setHeight(std::max(natural.height(), LargestNatural.height()));
    else
        natural.setWidth(std::max(natural.width(), LargestNatural.width()));
    const QSize size = TabSize(natural);
    return Horizontal() ? size.width() : size.height();
}

int TQZTBXTabLayout::Overlap() const
{
    switch (FOptions.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        // Slanted tabs overlap by their slant, which is half the fixed dimension for one slant and
        // all of it for two. Other styles use TabOverlap.
        return FFixedDimension / 2;
    case tsDoubleSlant:
        return FFixedDimension;
    default:
        return FOptions.TabOverlap;
    }
}

int TQZTBXTabLayout::CloseSpace() const
{
    if (!FOptions.ShowCloseButton)
        return 0;
    // Reserves the button plus a 2-pixel gap; with no tabs only the gap is reserved.
    return FTabs.Count() > 0 ? GetButtonSize() + 2 : 2;
}

int TQZTBXTabLayout::MenuSpace() const
{
    if (!FOptions.ShowMenuButton)
        return 0;
    return FTabs.Count() > 0 ? GetButtonSize() + 2 : 2;
}

void TQZTBXTabLayout::CalcTabRects()
{
    // Cached regions belong to the old rectangles.
    FRegionCache.Clear();
    QSize largestNatural(0, 0);
    QSize largestTab(0, 0);
    for (int i = 0; i < FTabs.Count(); ++i) {
        if (!FTabs[i].Visible)
            continue;
        const QSize natural = NaturalSize(i);
        largestNatural = largestNatural.expandedTo(natural);
        largestTab = largestTab.expandedTo(TabSize(natural));
    }
    if (FOptions.TabWidth > 0)
        largestTab.setWidth(FOptions.ScaleTabX ? ScaleToScreenDPI(FOptions.TabWidth) : FOptions.TabWidth);
    if (FOptions.TabHeight > 0)
        largestTab.setHeight(FOptions.ScaleTabY ? ScaleToScreenDPI(FOptions.TabHeight) : FOptions.TabHeight);
    // FFixedDimension must be set before CountRows and PlaceTabs, because Overlap and
    // GetTabAreaDepth read it. FRowExtent must be set before PlaceTabs as well.
    FFixedDimension = Horizontal() ? largestTab.height() : largestTab.width();
    FRowExtent = 1;
    if (FOptions.MultiLine)
        CountRows(largestNatural);
    PlaceTabs(largestNatural);
    // Rows are stretched to fill the strip only when the tab length along it is not fixed.
    if (FOptions.MultiLine && FOptions.AlignTabs &&
        (Horizontal() ? FOptions.TabWidth : FOptions.TabHeight) == 0)
        AlignRows();
}

// The fewest rows the tabs fit into: each try walks the tabs from the first one again.
void TQZTBXTabLayout::CountRows(const QSize& LargestNatural)
{
    const int last = LastVisibleTab();
    const int overlap = Overlap();
    const int margin = FOptions.Margin;
    for (int rows = 1;; ++rows) {
        // Each extra row costs one RowIndent of usable length.
        const int available = GetStripLength() - 2 * margin - (rows - 1) * FOptions.RowIndent;
        int row = 0;
        int position = margin;
        bool rowHasTabs = false;
        bool restart = false;
        for (int i = 0; i < FTabs.Count() && !restart; ++i) {
            if (!FTabs[i].Visible)
                continue;
            const int length = TabLength(i, LargestNatural);
            // A tab reaching available moves to the next row if another row is allowed. If it does
            // not fit even an empty row, it is passed over. On the last allowed row an overflow
            // forces a try with one more row, unless the overflowing tab is the last visible one
            // and the row is still empty.
            if (position + length >= available) {
                if (row < rows - 1) {
                    ++row;
                    position = margin;
                    rowHasTabs = false;
                    if (position + length >= available)
                        continue;
                } else if (rowHasTabs || i != last) {
                    restart = true;
                    continue;
                } else {
                    continue;
                }
            }
            // With position 4, length 60 and overlap 10, the next tab starts at 55.
            position += length - overlap + 1;
            rowHasTabs = true;
        }
        if (!restart) {
            FRowExtent = row + 1;
            return;
        }
    }
}

void TQZTBXTabLayout::PlaceTabs(const QSize& LargestNatural)
{
    const int margin = FOptions.Margin;
    // A single-line strip also reserves room for the close button, the menu button and the two
    // scroller halves. A multi-line strip instead loses one RowIndent per extra row.
    int available = GetStripLength() - 2 * margin;
    if (FOptions.MultiLine)
        available -= (FRowExtent - 1) * FOptions.RowIndent;
    else
        available -= CloseSpace() + MenuSpace() + 2 * GetButtonSize() + 2;
    // Each tab's length is capped at the usable length, less 4 with round corners.
    const int cap = available - (RoundCorners() ? 4 : 0);
    const int overlap = Overlap();
    const int depth = GetTabAreaDepth();
    const auto rowTop = [&](int row) {
        // Row 0 lies against the card, and each further row is FFixedDimension - RowOverlap
        // higher. For example, depth 44, fixed dimension 22 and overlap 0 put row 0 at 22 and row
        // 1 at 0.
        return depth - FFixedDimension - row * (FFixedDimension - FOptions.RowOverlap);
    };
    int row = 0;
    // In reverse sequence tabs are placed leftward from -margin into negative coordinates and
    // shifted right afterwards.
    int position = Reversed() ? -margin : margin;
    bool rowHasTabs = false;
    for (int i = 0; i < FTabs.Count(); ++i) {
        TQZTBXTabData& tab = FTabs[i];
        if (!tab.Visible)
            continue;
        const int length = std::min(TabLength(i, LargestNatural), cap);
        if (!Reversed()) {
            // A new row starts only after the current row holds a tab, so an over-long tab still
            // gets a row of its own.
            if (FOptions.MultiLine && rowHasTabs && position + length >= available) {
                ++row;
                position = margin;
            }
            tab.RawRect = TRect(position, rowTop(row), position + length, rowTop(row) + FFixedDimension);
            position += length - overlap + 1;
        } else {
            if (FOptions.MultiLine && rowHasTabs && position - length <= -available) {
                ++row;
                position = -margin;
            }
            tab.RawRect = TRect(position - length, rowTop(row), position, rowTop(row) + FFixedDimension);
            position += overlap - length - 1;
        }
        tab.Row = row;
        rowHasTabs = true;
    }
    if (!Reversed())
        return;
    // A single-line run shifts by its total length. For example, margin 4, one tab of length 60
    // and overlap 0 end at position -65, so the rect (-64..-4) becomes (1..61).
    const int shift = FOptions.MultiLine ? FOptions.Width : std::abs(position);
    for (int i = 0; i < FTabs.Count(); ++i) {
        if (FTabs[i].Visible)
            FTabs[i].RawRect = FTabs[i].RawRect.Offset(shift, 0);
    }
}

void TQZTBXTabLayout::AlignRows()
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < FTabs.Count(); ++i) {
        if (!FTabs[i].Visible)
            continue;
        // Rows never decrease with index after PlaceTabs, so each row is one run of indices.
        if (first >= 0 && FTabs[i].Row != FTabs[first].Row) {
            AlignRow(first, last);
            first = -1;
        }
        if (first < 0)
            first = i;
        last = i;
    }
    // The final run is aligned only if the last tab in the list is visible.
    if (first >= 0 && FTabs.Last()->Visible)
        AlignRow(first, last);
}

void TQZTBXTabLayout::AlignRow(int First, int Last)
{
    const TRect& start = FTabs[First].RawRect;
    const TRect& end = FTabs[Last].RawRect;
    int span = Reversed() ? start.Right - end.Left : end.Right - start.Left;
    if (RoundCorners())
        span += 4;
    // free is the row's leftover length. Nothing is stretched unless at least one pixel is spare.
    const int free = GetStripLength() - 2 * FOptions.Margin - (FRowExtent - 1) * FOptions.RowIndent - span;
    if (free < 1)
        return;
    std::vector<int> members;
    for (int i = First; i <= Last; ++i) {
        if (FTabs[i].Visible)
            members.push_back(i);
    }
    const int count = int(members.size());
    int shift = 0;
    for (int k = 0; k < count; ++k) {
        // The first free % count tabs get one extra pixel, and each tab also moves by the widening
        // given to those before it. For example, free 10 over 3 tabs gives widenings 4, 3, 3 and
        // shifts 0, 4, 7.
        const int widen = free / count + (k < free % count ? 1 : 0);
        TRect& rect = FTabs[members[std::size_t(k)]].RawRect;
        if (Reversed()) {
            rect.Right -= shift;
            rect.Left -= shift + widen;
        } else {
            rect.Left += shift;
            rect.Right += shift + widen;
        }
        shift += widen;
    }
}

int TQZTBXTabLayout::GetTabAreaDepth() const
{
    if (FOptions.ShowCard) {
        // With fixed dimension 22, RowOverlap 2 and 3 rows, the depth is 22 + 20*2 = 62, plus 3
        // with round corners.
        int depth = FFixedDimension + (FFixedDimension - FOptions.RowOverlap) * (FRowExtent - 1);
        if (RoundCorners())
            depth += 3;
        return depth;
    }
    // Without a card the tab area spans the whole control depth less one pixel, and one more for
    // round corners on the bottom or right.
    int depth = Horizontal() ? FOptions.Height - 1 : FOptions.Width - 1;
    if (RoundCorners() && (FOptions.TabOrientation == toBottom || FOptions.TabOrientation == toRight))
        --depth;
    return depth;
}

TRect TQZTBXTabLayout::GetTabStripRect() const
{
    const int depth = GetTabAreaDepth();
    const int right = FOptions.Width - 1;
    const int bottom = FOptions.Height - 1;
    switch (FOptions.TabOrientation) {
    case toTop:
        // A shadow on a standard top strip takes 2 pixels off its right end.
        return TRect(0, 0, right - (FOptions.ShowShadow && !Reversed() ? 2 : 0), depth);
    case toLeft:
        return TRect(0, 0, depth, bottom);
    case toBottom:
        return TRect(0, bottom - depth, right, bottom);
    case toRight:
        return TRect(right - depth, 0, right, bottom);
    }
    return {};
}

int TQZTBXTabLayout::GetStripLength() const
{
    const TRect strip = GetTabStripRect();
    return Horizontal() ? strip.Width() : strip.Height();
}

TRect TQZTBXTabLayout::GetCardRect(int Row) const
{
    const TRect inner(0, 0, FOptions.Width - 1, FOptions.Height - 1);
    if (FTabs.Count() == 0 && FOptions.ShowCard)
        return inner;
    // Row r's card is moved in from the tab side by r row steps. It is also moved in by RowIndent
    // for each row before it on the lead side and each row after it on the trail side.
    const int e = Row * (FFixedDimension - FOptions.RowOverlap);
    const int d = GetTabAreaDepth() - e;
    int lead = Row * FOptions.RowIndent;
    int trail = (FRowExtent - Row - 1) * FOptions.RowIndent;
    if (Reversed())
        std::swap(lead, trail);
    TRect card;
    switch (FOptions.TabOrientation) {
    case toTop:
        card = TRect(inner.Left + lead, inner.Top + d, inner.Right - trail, inner.Bottom - e);
        break;
    case toLeft:
        card = TRect(inner.Left + d, inner.Top + trail, inner.Right - e, inner.Bottom - lead);
        break;
    case toBottom:
        card = TRect(inner.Left + lead, inner.Top + e, inner.Right - trail, inner.Bottom - d);
        break;
    case toRight:
        card = TRect(inner.Left + e, inner.Top + lead, inner.Right - d, inner.Bottom - trail);
        break;
    }
    // An inset larger than the control gives an empty rect.
    if (card.Right < card.Left || card.Bottom < card.Top)
        return TRect();
    // Without a card, row 0's card reaches 3 pixels past the control on every side but the tab
    // side.
    if (!FOptions.ShowCard && Row == 0) {
        if (FOptions.TabOrientation != toLeft)
            card.Left = inner.Left - 3;
        if (FOptions.TabOrientation != toTop)
            card.Top = inner.Top - 3;
        if (FOptions.TabOrientation != toRight)
            card.Right = inner.Right + 3;
        if (FOptions.TabOrientation != toBottom)
            card.Bottom = inner.Bottom + 3;
    }
    return card;
}

TRect TQZTBXTabLayout::GetDisplayRect() const
{
    // Without a card, the display rect lies outside the control.
    if (!FOptions.ShowCard)
        return TRect(-2, -2, -1, -1);
    TRect rect = GetCardRect(0);
    const TQZTBXTabOrientation orientation = FOptions.TabOrientation;
    if (FOptions.ShowCardFrame && FOptions.ShowFullFrame) {
        ++rect.Left;
        ++rect.Top;
        if (orientation == toTop && !Reversed() && FOptions.ShowShadow) {
            rect.Right -= 2;
            rect.Bottom -= 2;
        }
        return rect;
    }
    if (FOptions.ShowCardFrame) {
        if (orientation == toTop)
            ++rect.Top;
    } else if (!FOptions.ShowFullFrame) {
        if (orientation == toLeft)
            --rect.Left;
        else if (orientation == toBottom)
            ++rect.Bottom;
        else if (orientation == toRight)
            ++rect.Right;
    }
    ++rect.Right;
    ++rect.Bottom;
    return rect;
}

int TQZTBXTabLayout::GetScrollOffset() const
{
    const int first = FOptions.FirstInView;
    if (first < 0 || first >= FTabs.Count())
        return 0;
    // The first tab in view appears at the margin, plus 2 with round corners. A FirstInView out of
    // range means no scrolling.
    const int k = FOptions.Margin + (RoundCorners() ? 2 : 0);
    const TRect& raw = FTabs[first].RawRect;
    return Reversed() ? raw.Right + k : raw.Left - k;
}

QPoint TQZTBXTabLayout::RawToClient(const QPoint& Raw) const
{
    const TRect strip = GetTabStripRect();
    const int o = GetScrollOffset();
    const int x = Raw.x();
    const int y = Raw.y();
    // Raw x runs along the strip from its start end, less the scroll offset, and raw y runs from
    // the outer edge toward the card. For example, a standard top strip at left 0 with offset 10
    // maps raw (30, 5) to (20, 5). Left tabs run upward from the bottom.
    switch (FOptions.TabOrientation) {
    case toTop:
        return QPoint((Reversed() ? strip.Right : strip.Left) + x - o, strip.Top + y);
    case toLeft:
        return QPoint(strip.Left + y, (Reversed() ? strip.Top : strip.Bottom) + o - x);
    case toBottom:
        return QPoint((Reversed() ? strip.Right : strip.Left) + x - o, strip.Bottom - y);
    case toRight:
        return QPoint(strip.Right - y, (Reversed() ? strip.Bottom : strip.Top) + x - o);
    }
    return Raw;
}

TRect TQZTBXTabLayout::GetRawTabRect(int Index) const
{
    const TQZTBXTabData& tab = FTabs[Index];
    TRect rect = tab.RawRect;
    if (tab.Row > 0) {
        const int shift = tab.Row * FOptions.RowIndent;
        // Each row above 0 moves along by RowIndent.
        rect = rect.Offset(Reversed() ? -shift : shift, 0);
    }
    // The selected round-cornered tab grows by 2 pixels at each end and outward.
    if (RoundCorners() && Index == FOptions.TabIndex) {
        rect.Left -= 2;
        rect.Right += 2;
        rect.Top -= 2;
    }
    return rect.Offset(FOptions.FirstTabOffset, 0);
}

TRect TQZTBXTabLayout::GetTabRect(int Index) const
{
    const TRect raw = GetRawTabRect(Index);
    const QPoint a = RawToClient(QPoint(raw.Left, raw.Top));
    const QPoint b = RawToClient(QPoint(raw.Right, raw.Bottom));
    // Normalized because the mirrored orientations swap the corners.
    return TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

QPolygon TQZTBXTabLayout::GetRawTabPolygon(int Index) const
{
    const TRect raw = GetRawTabRect(Index);
    const int l = raw.Left;
    const int t = raw.Top;
    const int r = raw.Right;
    const int b = raw.Bottom;
    const int h = b - t;
    const int c = FOptions.CutCornerSize;
    const bool soft = FOptions.SoftCorners;
    switch (FOptions.TabStyle) {
    case tsSingleSlant:
        // In raw space the outline's base lies on b, facing the card. Slants are h wide, and soft
        // corners add short bevels.
        if (soft)
            return QPolygon({{l, b}, {l, t + 2}, {l + 2, t}, {r - h - 4, t}, {r - h + 2, t + 2}, {r, b}});
        return QPolygon({{l, b}, {l, t + 2}, {l + 2, t}, {r - h, t}, {r, b}});
    case tsDoubleSlant:
        if (soft)
            return QPolygon(
                {{l, b}, {l + h - 2, t + 2}, {l + h + 4, t}, {r - h - 4, t}, {r - h + 2, t + 2}, {r, b}});
        return QPolygon({{l, b}, {l + h, t}, {r - h, t}, {r, b}});
    case tsCutCorner:
        return QPolygon({{l, b}, {l, t}, {r - c, t}, {r, t + c}, {r, b}});
    case tsRoundCorners:
        return QPolygon({{l, b}, {l, t + 2}, {l + 2, t}, {r - 2, t}, {r, t + 2}, {r, b}});
    case tsBackSlant:
        if (soft)
            return QPolygon({{l, b}, {l + h - 2, t + 2}, {l + h + 4, t}, {r - 2, t}, {r, t + 2}, {r, b}});
        return QPolygon({{l, b}, {l + h, t}, {r - 2, t}, {r, t + 2}, {r, b}});
    }
    return {};
}

QPolygon TQZTBXTabLayout::GetTabPolygon(int Index) const
{
    QPolygon polygon = GetRawTabPolygon(Index);
    for (QPoint& point : polygon)
        point = RawToClient(point);
    return polygon;
}

QRegion TQZTBXTabLayout::GetTabRegion(int Index, const TRect& Rect)
{
    // Lookup is by Rect alone, so Index is used only on a miss.
    if (const QRegion* cached = FRegionCache.Find(Rect))
        return *cached;
    const QPolygon polygon = GetTabPolygon(Index);
    // A polygon of fewer than 3 points gives an empty region, which is not cached.
    if (polygon.size() < 3)
        return {};
    const QRegion region(polygon, Qt::OddEvenFill);
    FRegionCache.Add(Rect, region);
    return region;
}

bool TQZTBXTabLayout::TabInView(int Index) const
{
    if (Index < 0 || Index >= FTabs.Count() || !FTabs[Index].Visible)
        return false;
    if (!FScrollerNeeded)
        return true;
    const int b = GetButtonSize();
    // With a scroller, a tab is in view when it starts at or after the offset and ends within the
    // strip length less the margins, scroller, close and menu room.
    const int available = GetStripLength() - 2 * b - 2 * FOptions.Margin - CloseSpace() - MenuSpace();
    const int o = GetScrollOffset();
    const TRect& raw = FTabs[Index].RawRect;
    if (Reversed())
        return raw.Right <= o && o - raw.Left <= available;
    return raw.Left >= o && raw.Right - o <= available;
}

bool TQZTBXTabLayout::EvaluateScrollerNeed()
{
    FScrollerNeeded = false;
    const int first = FirstVisibleTab();
    if (FOptions.MultiLine || first < 0)
        return false;
    const int available = GetStripLength() - 2 * FOptions.Margin - CloseSpace() - MenuSpace();
    // Only a single-line strip can need a scroller. The deciding tab is the one ending furthest
    // right in raw space: the last visible tab, or the first one when reversed.
    const int deciding = Reversed() ? first : LastVisibleTab();
    FScrollerNeeded = FTabs[deciding].RawRect.Right > available;
    return FScrollerNeeded;
}

int TQZTBXTabLayout::GetButtonSize() const
{
    const bool horizontalText = FOptions.TextOrientation == orHorizontal;
    // The size is the font's line height plus 4, or plus 2 for vertical text, and at most
    // FFixedDimension - 2.
    const int size = FMeasure.LineExtent(QStringLiteral("A"), false).height() + (horizontalText ? 4 : 2);
    // When TabHeight or TabWidth fixes the depth in the text's direction, the button fills
    // FFixedDimension - 2 instead.
    const bool depthFixed = (Horizontal() && horizontalText && FOptions.TabHeight >= 1) ||
                            (!Horizontal() && !horizontalText && FOptions.TabWidth >= 1);
    if (depthFixed)
        return FFixedDimension - 2;
    return std::min(size, FFixedDimension - 2);
}

// A button of the given length along the strip, B across, at the strip's far end from the
// first tab and moved inward (toward the tabs) by Inward.
TRect TQZTBXTabLayout::StripButtonRect(int Length, int Inward) const
{
    const TRect s = GetTabStripRect();
    const int b = GetButtonSize();
    const int m = FOptions.Margin;
    // sh matters only for top tabs, where a shadow moves the buttons 1 pixel further from the end.
    // The other orientations always use +1.
    const int sh = FOptions.ShowShadow ? -1 : 1;
    const bool along = Horizontal();
    int start = 0;
    int across = 0;
    switch (FOptions.TabOrientation) {
    case toTop:
        start = Reversed() ? s.Left + m + Inward : s.Right - Length - m + sh - Inward;
        // Buttons sit just inside the card side of the strip: b+2 above its bottom for top tabs,
        // and 2 below its top for bottom tabs.
        across = s.Bottom - b - 2;
        break;
    case toLeft:
        start = Reversed() ? s.Bottom - Length - m + 1 - Inward : s.Top + m + Inward;
        across = s.Right - b - 2;
        break;
    case toBottom:
        start = Reversed() ? s.Left + m + Inward : s.Right - Length - m + 1 - Inward;
        across = s.Top + 2;
        break;
    case toRight:
        start = Reversed() ? s.Top + m + Inward : s.Bottom - Length - m + 1 - Inward;
        across = s.Left + 2;
        break;
    }
    if (along)
        return TRect(start, across, start + Length, across + b);
    return TRect(across, start, across + b, start + Length);
}

TRect TQZTBXTabLayout::CloseButtonRect() const
{
    return StripButtonRect(GetButtonSize(), 0);
}

TRect TQZTBXTabLayout::MenuButtonRect() const
{
    return StripButtonRect(GetButtonSize(), CloseSpace());
}

TRect TQZTBXTabLayout::ScrollerRect() const
{
    // Two halves share one pixel, and they sit inward past the close and menu room. From the far
    // end the order is close button, menu button, scroller.
    return StripButtonRect(2 * GetButtonSize() - 1, CloseSpace() + MenuSpace());
}

void TQZTBXTabLayout::RotateRows()
{
    const int selected = FOptions.TabIndex;
    if (selected < 0 || selected >= FTabs.Count())
        return;
    int highest = 0;
    for (int i = 0; i < FTabs.Count(); ++i)
        highest = std::max(highest, FTabs[i].Row);
    const int selectedRow = FTabs[selected].Row;
    std::vector<std::pair<int, int>> rowEdges(std::size_t(highest + 1), {0, 0});
    // Each row's edges come from its first visible tab, read before any Row is changed.
    std::vector<bool> found(std::size_t(highest + 1), false);
    for (int i = 0; i < FTabs.Count(); ++i) {
        const TQZTBXTabData& tab = FTabs[i];
        const auto row = std::size_t(tab.Row);
        if (tab.Visible && !found[row]) {
            found[row] = true;
            rowEdges[row] = {tab.RawRect.Top, tab.RawRect.Bottom};
        }
    }
    for (int i = 0; i < FTabs.Count(); ++i) {
        TQZTBXTabData& tab = FTabs[i];
        if (!tab.Visible)
            continue;
        // Puts the selected tab's row next to the card and keeps the cyclic order of the rows. For
        // example, with 3 rows and the selection in row 1, rows 1, 2 and 0 become 0, 1 and 2.
        // Hidden tabs keep their Row.
        tab.Row = (tab.Row + highest - selectedRow + 1) % (highest + 1);
        tab.RawRect.Top = rowEdges[std::size_t(tab.Row)].first;
        tab.RawRect.Bottom = rowEdges[std::size_t(tab.Row)].second;
    }
}

int TQZTBXTabLayout::GetExtentOfAllTabs() const
{
    const int first = FirstVisibleTab();
    if (FOptions.MultiLine || first < 0)
        return 0;
    const int deciding = Reversed() ? first : LastVisibleTab();
    const bool shadowed = FOptions.TabOrientation == toTop && !Reversed() && FOptions.ShowShadow;
    // The rightmost raw edge plus 1, or plus 3 for a shadowed standard top strip. The result is 0
    // for multi-line strips or when no tab is visible.
    return FTabs[deciding].RawRect.Right + (shadowed ? 3 : 1);
}
