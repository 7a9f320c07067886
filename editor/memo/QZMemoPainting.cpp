/*
 * Lays the memo's text out on a fixed character grid and draws it. Font metrics give the cell
 * size, and the viewport size gives the page in rows and columns. The visible range and the scroll
 * bars are kept in step with each other. Edits and selection moves become repaints of only the
 * rows they touch. paintEvent draws the page either straight to the viewport or through a pixmap
 * buffer, and paints the caret last. FSyncingScrollBars stops scroll bar updates made here from
 * feeding back into the visible range.
 */
#include "editor/memo/QZMemo.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

void TQZMemo::UpdateFontMetrics()
{
    // Styles are measured again for each font, so the forbidden set starts empty.
    FForbiddenFontStyles = {};
    const QFontMetrics metrics(font());
    // The width of "M" is taken as the width of every cell of the grid.
    FGrid.FontWidth = metrics.horizontalAdvance(QStringLiteral("M"));
    FGrid.FontHeight = metrics.height();
    // A style that widens the cell would break the grid, so runs never use it.
    QFont bold = font();
    bold.setBold(true);
    if (QFontMetrics(bold).horizontalAdvance(QStringLiteral("M")) != FGrid.FontWidth)
        FForbiddenFontStyles |= TFontStyle::Bold;
    QFont italic = font();
    italic.setItalic(true);
    if (QFontMetrics(italic).horizontalAdvance(QStringLiteral("M")) != FGrid.FontWidth)
        FForbiddenFontStyles |= TFontStyle::Italic;
    // Hiding and then showing the caret rebuilds its rectangle with the new cell height.
    HideCaret();
    ShowCaret();
    UpdatePageMetrics();
}

void TQZMemo::UpdatePageMetrics()
{
    // The page size moves BottomRow and RightCol, so the change is bracketed and VisibleRangeMoved
    // can compare against the old rectangle.
    FVisibleRange->DoChanging();
    // Fallback sizes keep the divisions below from dividing by zero or by a negative cell.
    if (FGrid.FontHeight <= 0)
        FGrid.FontHeight = 13;
    if (FGrid.FontWidth <= 0)
        FGrid.FontWidth = 8;
    const QSize client = viewport()->size();
    // Only whole rows count, and there is at least one: a viewport 330 pixels high, a top margin
    // of 2 and rows of 16 give (330 - 2) / 16 = 20.
    FPageHeight = std::max(1, (client.height() - FGrid.TopMargin) / FGrid.FontHeight);
    FPageWidth = std::max(1, (client.width() - FGrid.LeftMargin) / FGrid.FontWidth);
    // A larger page can leave TopRow or LeftCol past their new maximum, so they are clamped before
    // the scroll bars read them.
    FVisibleRange->Validate();
    UpdateScrollBars();
    FVisibleRange->DoChange();
}

void TQZMemo::UpdateScrollBars()
{
    // Setting range and value can make Qt call scrollContentsBy; this flag makes that call return
    // at once.
    FSyncingScrollBars = true;
    QScrollBar* vertical = verticalScrollBar();
    // Values are 1-based top rows: 100 lines on a 20-row page give a range of 1 to 81, so the last
    // page ends on the last line.
    vertical->setRange(1, std::max(1, LineCount() - FPageHeight + 1));
    vertical->setPageStep(FPageHeight);
    vertical->setValue(FVisibleRange->TopRow());
    vertical->setEnabled(LineCount() > FPageHeight);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(1, std::max(1, LongestLineLength() - FPageWidth + 1));
    horizontal->setPageStep(FPageWidth);
    horizontal->setValue(FVisibleRange->LeftCol());
    horizontal->setEnabled(LongestLineLength() > FPageWidth);
    FSyncingScrollBars = false;
}

void TQZMemo::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdatePageMetrics();
}

void TQZMemo::scrollContentsBy(int, int)
{
    // Moves made by UpdateScrollBars are ignored. Any other move sets the visible range, and
    // finishing that change scrolls the viewport.
    if (FSyncingScrollBars)
        return;
    FVisibleRange->DoChanging();
    FVisibleRange->SetTopRow(verticalScrollBar()->value());
    FVisibleRange->SetLeftCol(horizontalScrollBar()->value());
    FVisibleRange->DoChange();
}

void TQZMemo::VisibleRangeMoved(const QRect& OldRect)
{
    // The rectangle is in rows and columns, built the same way as the one recorded when the change
    // started, so an unchanged page returns without repainting.
    const QRect now(QPoint(FVisibleRange->LeftCol(), FVisibleRange->TopRow()),
                    QPoint(FVisibleRange->RightCol(), FVisibleRange->BottomRow()));
    if (now == OldRect)
        return;
    HideCaret();
    UpdateScrollBars();
    // Bottom minus one is one row past the page. With 20-row pages, old top 1 (bottom 22) and new
    // top 5 (bottom 26) overlap, because 5 < 21 and 1 < 25.
    const bool overlapping = now.top() < OldRect.bottom() - 1 && OldRect.top() < now.bottom() - 1;
    // Pixel scrolling is used only for a vertical move outside pixmap mode; a horizontal move or a
    // jump with no shared rows repaints everything.
    if (now.left() == OldRect.left() && overlapping && !FBitmapped) {
        // Moving the pixels leaves only the uncovered rows to draw.
        const QRect textArea(FGrid.LeftMargin, FGrid.TopMargin, viewport()->width() - FGrid.LeftMargin,
                             viewport()->height() - FGrid.TopMargin);
        // Going from top 1 to top 5 shifts the text area up by four rows of pixels, and Qt
        // repaints the strip that is uncovered.
        viewport()->scroll(0, (OldRect.top() - now.top()) * FGrid.FontHeight, textArea);
    } else {
        viewport()->update();
    }
    ShowCaret();
}

void TQZMemo::ScrollInView(const TCustomRange& Range, int FromBorder)
{
    // The caret end is followed: a backwards selection starts at the caret, and a forward one has
    // it just after REnd.
    const bool backwards = &Range == FSelection && FSelection->Backwards();
    TTextCell cell = FStore->CharIdxToCell(backwards ? Range.RStart() : Range.REnd() + 1);
    const int column = FStore->CellToScrCol(cell);
    // The margin caps how close the caret may come to the edge before a scroll; FromBorder is how
    // many rows or columns are kept beyond it afterwards.
    const int margin = std::min(FromBorder, 2);
    const int oldTop = FVisibleRange->TopRow();
    const int oldLeft = FVisibleRange->LeftCol();
    FVisibleRange->DoChanging();
    // Example with a 20-row page, top 1, FromBorder 4 and the caret on row 30: 1 < 30 - 20 + 1 =
    // 11, so top becomes 15 and four rows stay below the caret. The setters clamp the result.
    if (cell.Row - margin < oldTop)
        FVisibleRange->SetTopRow(cell.Row - FromBorder);
    else if (oldTop < cell.Row - FPageHeight + 1 && FPageHeight > 1)
        FVisibleRange->SetTopRow(cell.Row - FPageHeight + 1 + FromBorder);
    // Columns come from CellToScrCol, so tabs count at their screen width; the left column never
    // goes below 1.
    if (column - margin < oldLeft)
        FVisibleRange->SetLeftCol(std::max(1, column - FromBorder));
    else if (oldLeft < column - FPageWidth)
        FVisibleRange->SetLeftCol(std::max(1, column - FPageWidth + FromBorder));
    // A change that moved nothing is discarded rather than finished.
    if (FVisibleRange->TopRow() != oldTop || FVisibleRange->LeftCol() != oldLeft)
        FVisibleRange->DoChange();
    else
        FVisibleRange->DoDiscardChanges();
}

void TQZMemo::DrawRange(const TCustomRange& Range)
{
    // The visible range, the whole text and a range starting past the end are drawn even when
    // empty; other empty ranges draw nothing.
    const bool always = &Range == FVisibleRange || &Range == &WholeText() || Range.RStart() > TextLength();
    if (Range.RLength() <= 0 && !always)
        return;
    DrawRange(Range.RStart(), Range.REnd());
}

void TQZMemo::DrawRange(int RStart, int REnd)
{
    // An empty range (REnd = RStart - 1) still redraws the row it sits on, through the std::max
    // below.
    const int firstRow = FStore->CharIdxToCell(RStart).Row;
    // A range at the text's end takes the rows below the text with it.
    const int lastRow =
        REnd >= TextLength() ? FVisibleRange->BottomRow() : FStore->CharIdxToCell(std::max(RStart, REnd)).Row;
    InvalidateRows(firstRow, lastRow);
}

void TQZMemo::InvalidateRows(int FirstRow, int LastRow)
{
    // In pixmap mode the invalidation still goes through, and paintEvent then shows the last
    // buffer without drawing into it.
    if (FDrawingSuspended && !FBitmapped)
        return;
    // Rows are clipped to the page, so a range wholly above or below it repaints nothing.
    const int first = std::max(FirstRow, FVisibleRange->TopRow());
    const int last = std::min(LastRow, FVisibleRange->BottomRow());
    if (first > last)
        return;
    // Example: top row 10, rows 16 pixels high, top margin 2; rows 12 to 13 span y 34 to 66.
    const int top = (first - FVisibleRange->TopRow()) * FGrid.FontHeight + FGrid.TopMargin;
    int bottom = (last - FVisibleRange->TopRow() + 1) * FGrid.FontHeight + FGrid.TopMargin;
    // Past the last line, the area down to the viewport's bottom is cleared as well, which removes
    // rows a deletion left behind.
    if (last >= LineCount())
        bottom = viewport()->height();
    viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
}

QPoint TQZMemo::CharIdxToPoint(int CharIdx) const
{
    const TTextCell cell = FStore->CharIdxToCell(CharIdx);
    // The screen column takes tabs into account; both values become 1-based positions on the page
    // before the grid turns them into pixels.
    const int column = FStore->CellToScrCol(cell);
    return FGrid.ScrCellToScrPoint(
        {cell.Row - FVisibleRange->TopRow() + 1, column - FVisibleRange->LeftCol() + 1});
}

QPoint TQZMemo::CaretPoint() const
{
    return CharIdxToPoint(FSelection->CursorPos());
}

void TQZMemo::HideCaret()
{
    if (!FCaretShowing)
        return;
    FCaretShowing = false;
    viewport()->update(FCaretRect);
}

void TQZMemo::ShowCaret()
{
    // The caret shows only with focus, in an editable memo, with a visible selection. Within a
    // non-empty selection it shows only when FAlwaysShowCaret is set.
    const bool show =
        FHasFocus && !FReadOnly && !FSelection->Hidden() && (FSelection->RLength() <= 0 || FAlwaysShowCaret);
    const QPoint point = CaretPoint();
    // The caret is a bar 2 pixels wide just left of the point, inset one pixel at the top and
    // bottom of the cell.
    const QRect rect = show ? QRect(point.x() - 1, point.y() + 1, 2, FGrid.FontHeight - 2) : QRect();
    if (show == FCaretShowing && rect == FCaretRect)
        return;
    if (FCaretShowing)
        viewport()->update(FCaretRect);
    FCaretShowing = show;
    FCaretRect = rect;
    if (show)
        viewport()->update(rect);
}

void TQZMemo::SelectionMoved(int OldStart, int OldEnd)
{
    // Leaving a row takes its trailing blanks away.
    const int oldRow = FStore->CharIdxToCell(OldStart).Row;
    if (FRemoveTrailingSpaces && !FInUndo && oldRow != FStore->CharIdxToCell(FSelection->RStart()).Row)
        RemoveTrSpFromLine(oldRow);
    const int start = FSelection->RStart();
    const int end = FSelection->REnd();
    // Only the part that changed is redrawn: start 5 with the end moving from 9 to 12 repaints 10
    // to 12.
    if (start == OldStart) {
        DrawRange(std::min(OldEnd, end) + 1, std::max(OldEnd, end));
    } else if (end == OldEnd) {
        DrawRange(std::min(OldStart, start), std::max(OldStart, start) - 1);
    } else {
        // When both ends moved, the old and new selections are redrawn whole; an empty one (end
        // before start) is skipped.
        if (end >= start)
            DrawRange(start, end);
        if (OldEnd >= OldStart)
            DrawRange(OldStart, OldEnd);
    }
}

void TQZMemo::paintEvent(QPaintEvent*)
{
    QPainter screen(viewport());
    if (FBitmapped) {
        // The buffer follows the viewport's size; a new pixmap holds no page until PaintPage fills
        // it.
        if (FDrawBmp.size() != viewport()->size())
            FDrawBmp = QPixmap(viewport()->size());
        // While drawing is suspended, the last buffered page is shown unchanged.
        if (!FDrawingSuspended) {
            QPainter buffer(&FDrawBmp);
            PaintPage(buffer);
        }
        screen.drawPixmap(0, 0, FDrawBmp);
    } else if (FDrawingSuspended) {
        return;
    } else {
        PaintPage(screen);
    }
    // The caret is filled after the page, so a page repaint never covers it.
    if (FCaretShowing)
        screen.fillRect(FCaretRect, palette().color(QPalette::Text));
}

void TQZMemo::PaintPage(QPainter& Painter)
{
    Painter.fillRect(QRect(QPoint(0, 0), viewport()->size()), palette().color(QPalette::Base));
    // Clipping keeps text scrolled left of LeftCol out of the margins.
    Painter.setClipRect(QRect(FGrid.LeftMargin, FGrid.TopMargin, viewport()->width() - FGrid.LeftMargin,
                              viewport()->height() - FGrid.TopMargin));
    // Rows past the last line are not drawn; the base fill above leaves them blank.
    const int lastRow = std::min(FVisibleRange->BottomRow(), LineCount());
    for (int row = FVisibleRange->TopRow(); row <= lastRow; ++row)
        PaintRow(Painter, row, (row - FVisibleRange->TopRow()) * FGrid.FontHeight + FGrid.TopMargin);
}

void TQZMemo::GetFormattedRanges(int RStart, int REnd, std::vector<TFormattedRun>& Runs)
{
    const TFormattedRun normal{RStart, REnd, font(), palette().color(QPalette::Text),
                               palette().color(QPalette::Base)};
    // Without a visible, non-empty selection overlapping the segment, the whole segment is one
    // normal run.
    if (FSelection->Hidden() || FSelection->RLength() <= 0) {
        Runs.push_back(normal);
        return;
    }
    const int selStart = std::max(RStart, FSelection->RStart());
    const int selEnd = std::min(REnd, FSelection->REnd());
    if (selStart > selEnd) {
        Runs.push_back(normal);
        return;
    }
    // Otherwise there are up to three runs: the text before the selection, the selected part in
    // highlight colours, and the text after it.
    if (RStart < selStart)
        Runs.push_back({RStart, selStart - 1, normal.Font, normal.Color, normal.Background});
    Runs.push_back({selStart, selEnd, font(), palette().color(QPalette::HighlightedText),
                    palette().color(QPalette::Highlight)});
    if (selEnd < REnd)
        Runs.push_back({selEnd + 1, REnd, normal.Font, normal.Color, normal.Background});
}

void TQZMemo::PaintRow(QPainter& Painter, int Row, int Y)
{
    const QString& text = FStore->Text();
    // Every row but the last counts two extra characters for its line break.
    const int rowStart = FStore->CellToCharIdx({Row, 1});
    // The segment takes the row's line break with it.
    const int rowEnd = rowStart + FStore->GetLineLength(Row) - 1 + (Row < LineCount() ? 2 : 0);
    std::vector<TFormattedRun> runs;
    // An empty last row has rowEnd below rowStart and gets no runs; only the rest fill after the
    // loop draws it.
    if (rowEnd >= rowStart)
        GetFormattedRanges(rowStart, rowEnd, runs);
    // Scrolled columns move the origin left: LeftCol 3, cells 8 wide and a left margin of 2 give x
    // = 2 - 16 = -14.
    const int originX = FGrid.LeftMargin - (FVisibleRange->LeftCol() - 1) * FGrid.FontWidth;
    const int tabSize = FStore->TabSize();
    int column = 0;
    QColor rest = palette().color(QPalette::Base);
    for (TFormattedRun& run : runs) {
        // Styles that would widen the cell are dropped, so styled text keeps the grid.
        if (FForbiddenFontStyles.testFlag(TFontStyle::Bold))
            run.Font.setBold(false);
        if (FForbiddenFontStyles.testFlag(TFontStyle::Italic))
            run.Font.setItalic(false);
        Painter.setFont(run.Font);
        Painter.setPen(run.Color);
        const int ascent = QFontMetrics(run.Font).ascent();
        for (int index = run.RStart; index <= run.REnd; ++index) {
            // Store indices are 1-based, and QString indices are 0-based.
            const QChar character = text[index - 1];
            if (character == u'\r' || character == u'\n') {
                // A line break's background reaches the right edge.
                rest = run.Background;
                continue;
            }
            // A tab runs to the next multiple of the tab size: at column 5 with size 4 it takes 3
            // cells, and the next character lands on column 8.
            const int width = character == u'\t' ? (column / tabSize + 1) * tabSize - column : 1;
            const QRect cell(originX + column * FGrid.FontWidth, Y, width * FGrid.FontWidth,
                             FGrid.FontHeight);
            Painter.fillRect(cell, run.Background);
            // Tabs only fill their background; other characters are drawn at their cell's
            // baseline.
            if (character != u'\t')
                Painter.drawText(cell.x(), Y + ascent, QString(character));
            column += width;
        }
    }
    // The fill after the text starts no further left than the margin and takes the break's
    // background, so a selected break is highlighted to the right edge.
    const int restX = std::max(originX + column * FGrid.FontWidth, FGrid.LeftMargin);
    Painter.fillRect(QRect(restX, Y, viewport()->width() - restX, FGrid.FontHeight), rest);
}
