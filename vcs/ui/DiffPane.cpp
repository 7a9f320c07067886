/*
 * Draws one side of the diffing editor as a read-only plain-text view of the shared row model,
 * with one text block per row, so a block number is a row number throughout. A child gutter widget
 * covers the left viewport margin. It hands its painting back to the pane, and it passes its mouse
 * presses, moves and releases to the editor, each turned into a row by RowAt. The pane fills
 * changed-row backgrounds before the base text paint and redraws the differing runs in red after
 * it. The caret, hover and pressed-row state that the painting reads belongs to the editor.
 */
#include "vcs/ui/DiffPane.h"

#include "gfx/ScreenDPI.h"
#include "vcs/ui/FrmDiffingEditor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QColor kChangedRow(0xFF, 0xCC, 0xCC);
const QColor kChangedText(0xFF, 0x00, 0x00);
const QColor kBracket(0xC0, 0xC0, 0xC0);

// Holds no state of its own: painting goes to the pane and mouse handling to the editor.
class TQZDiffGutter : public QWidget
{
public:
    TQZDiffGutter(TQZDiffPane& APane, TFrmDiffingEditor& AEditor)
        : QWidget(&APane), FPane(APane), FEditor(AEditor)
    {
        // Tracking lets moves without a pressed button reach GutterMove, which drives the hover
        // face of a copy button.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override { FPane.PaintGutter(AEvent); }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        FEditor.GutterPress(&FPane, AEvent->position().toPoint().x(), Row(AEvent));
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        FEditor.GutterMove(&FPane, AEvent->position().toPoint().x(), Row(AEvent));
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        FEditor.GutterRelease(&FPane, AEvent->position().toPoint().x(), Row(AEvent));
    }

private:
    // The gutter and the viewport share the same top edge, so the gutter's y can be handed to
    // RowAt unchanged.
    int Row(QMouseEvent* AEvent) const { return FPane.RowAt(AEvent->position().toPoint().y()); }

    TQZDiffPane& FPane;
    TFrmDiffingEditor& FEditor;
};

} // namespace

// FRows is the editor's row model, so both panes read the same rows and every copy shows in both.
TQZDiffPane::TQZDiffPane(TFrmDiffingEditor& AEditor, bool ARight, QWidget* AParent)
    : QPlainTextEdit(AParent), FEditor(AEditor), FRows(AEditor.Rows()), FRight(ARight),
      FGutter(new TQZDiffGutter(*this, AEditor))
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A zero-width caret is invisible, yet it still moves and is mirrored between the panes.
    setCursorWidth(0);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(ScaleToScreenDPI(12));
    setFont(font);
    QPalette colours = palette();
    // Unchanged text is drawn gray. The differing characters of changed rows are redrawn red in
    // paintEvent.
    colours.setColor(QPalette::Text, Qt::gray);
    setPalette(colours);
    // The left margin leaves room for the gutter, which resizeEvent places at the same width.
    setViewportMargins(NumberZone() + ScaleToScreenDPI(4), 0, 0, 0);
    // Hovering without a button reaches mouseMoveEvent and activates this pane.
    viewport()->setMouseTracking(true);
}

int TQZDiffPane::ButtonZone() const
{
    return ScaleToScreenDPI(20);
}

int TQZDiffPane::NumberZone() const
{
    return ScaleToScreenDPI(42);
}

void TQZDiffPane::Fill()
{
    QStringList texts;
    texts.reserve(FRows.RowCount());
    for (int row = 0; row < FRows.RowCount(); ++row)
        texts.append(FRight ? FRows.RightText(row) : FRows.LeftText(row));
    // setPlainText resets scrolling, so the old position is restored and a refill after a copy
    // leaves the view where it was.
    const int top = verticalScrollBar()->value();
    setPlainText(FRows.RowCount() == 0 ? QString() : texts.join(u'\n'));
    verticalScrollBar()->setValue(top);
    FGutter->update();
}

int TQZDiffPane::RowAt(int AY) const
{
    // Hit-tests at a fixed x inside the text, so any y on a line finds that line's block. A y
    // below the text still maps to the last block, which is why the bottom check below returns -1
    // for it.
    const QTextBlock block = cursorForPosition(QPoint(ScaleToScreenDPI(50), AY)).block();
    const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
    if (!block.isValid() || AY > rect.bottom())
        return -1;
    return block.blockNumber();
}

void TQZDiffPane::MoveCaretToRow(int ARow)
{
    // Puts the caret at the start of the row and scrolls to it. The resulting
    // cursorPositionChanged makes the editor mirror the move on the other pane.
    QTextCursor cursor(document()->findBlockByNumber(ARow));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TQZDiffPane::resizeEvent(QResizeEvent* AEvent)
{
    QPlainTextEdit::resizeEvent(AEvent);
    const QRect contents = contentsRect();
    // Same width as the left viewport margin set in the constructor, so the gutter covers exactly
    // that margin.
    FGutter->setGeometry(contents.left(), contents.top(), NumberZone() + ScaleToScreenDPI(4),
                         contents.height());
}

void TQZDiffPane::mouseMoveEvent(QMouseEvent* AEvent)
{
    // Hover alone makes this pane active, so the toolbar state and the highlights follow the
    // mouse.
    FEditor.PaneActivated(this);
    QPlainTextEdit::mouseMoveEvent(AEvent);
}

void TQZDiffPane::focusInEvent(QFocusEvent* AEvent)
{
    FEditor.PaneActivated(this);
    QPlainTextEdit::focusInEvent(AEvent);
}

// Changed rows are coloured, except under the mouse in the active pane and in a selected range.
bool TQZDiffPane::Highlighted(int ARow) const
{
    // Rows past the row count, and rows of kind ckNone, are never coloured.
    if (ARow >= FRows.RowCount() || FRows.Kind(ARow) == TChangeKind::ckNone)
        return false;
    if (FEditor.ActivePane() == this && ARow == FEditor.SelectedLine())
        return false;
    // Example: with rows 4 to 7 selected, rows 4 through 7 lose their colour while rows 3 and 8
    // keep it.
    const auto range = FRows.SelectedRange();
    return !range || ARow < range->first || ARow > range->second;
}

void TQZDiffPane::paintEvent(QPaintEvent* AEvent)
{
    // Backgrounds are filled in their own painter scope, which closes before the base class opens
    // its own painter on the viewport.
    const QPointF offset = contentOffset();
    {
        QPainter painter(viewport());
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF rect = blockBoundingGeometry(block).translated(offset);
            // Blocks are laid out top to bottom, so the first block below the repainted area ends
            // the loop.
            if (rect.top() > AEvent->rect().bottom())
                break;
            if (Highlighted(block.blockNumber()))
                painter.fillRect(QRectF(0, rect.top(), viewport()->width(), rect.height()), kChangedRow);
        }
    }
    // The base class draws the gray text over the filled backgrounds.
    QPlainTextEdit::paintEvent(AEvent);
    QPainter painter(viewport());
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(offset);
        if (rect.top() > AEvent->rect().bottom())
            break;
        if (!Highlighted(block.blockNumber()))
            continue;
        const TQZRowRuns& runs = FRows.RowRuns(block.blockNumber());
        QList<QTextLayout::FormatRange> ranges;
        // Each run is a span of characters in this side of the row. It gets red text on the row
        // colour.
        for (const TQZDiffRun& run : FRight ? runs.Right : runs.Left) {
            QTextLayout::FormatRange range;
            range.start = run.Start;
            range.length = run.Length;
            range.format.setForeground(kChangedText);
            range.format.setBackground(kChangedRow);
            ranges.append(range);
        }
        if (!ranges.isEmpty())
            block.layout()->draw(&painter, rect.topLeft(), ranges, rect);
    }
}

void TQZDiffPane::PaintGutter(QPaintEvent* AEvent)
{
    QPainter painter(FGutter);
    // The gutter is repainted from scratch in the window colour, so stale buttons and brackets
    // disappear.
    painter.fillRect(AEvent->rect(), palette().color(QPalette::Window));
    QFont numbers(font());
    numbers.setPixelSize(ScaleToScreenDPI(9));
    painter.setFont(numbers);
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRect rect = blockBoundingGeometry(block).translated(offset).toAlignedRect();
        if (rect.top() > AEvent->rect().bottom())
            break;
        const int row = block.blockNumber();
        // With no rows the document still holds one empty block. This check keeps that block from
        // being numbered.
        if (row >= FRows.RowCount())
            break;
        const int line = FRight ? FRows.RightLine(row) : FRows.LeftLine(row);
        painter.setPen(palette().color(QPalette::WindowText));
        // A line number of 0 draws no number for the row.
        if (line != 0)
            painter.drawText(QRect(ButtonZone() + 1, rect.top(), NumberZone() - ButtonZone(), rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::number(line));
        // Copy buttons and brackets appear only on the right pane, in the button zone left of the
        // numbers.
        if (FRight && FRows.IsMarked(row))
            PaintBracket(painter, row, QRect(0, rect.top(), ButtonZone(), rect.height()));
    }
}

// A block's first row carries the copy button; its other rows a bracket down to a tick at its end.
void TQZDiffPane::PaintBracket(QPainter& APainter, int ARow, const QRect& ARect) const
{
    // A marked row whose row above is unmarked starts a block and gets the button instead of a
    // bracket.
    if (!FRows.IsMarked(ARow - 1)) {
        const bool pressed = FEditor.DownLine() == ARow;
        const int size = ScaleToScreenDPI(16);
        QRect button(ARect.left() + 1, ARect.top() + (ARect.height() - size) / 2, size, size);
        // The button face shows only while the mouse hovers this row in this pane. It is darker
        // while pressed.
        if (FEditor.SelectedLine() == ARow && FEditor.ActivePane() == this) {
            APainter.fillRect(button, palette().color(pressed ? QPalette::Dark : QPalette::Midlight));
            APainter.setPen(palette().color(QPalette::Shadow));
            APainter.drawRect(button.adjusted(0, 0, -1, -1));
        }
        if (pressed)
            button.translate(1, 1);
        const QStyle::StandardPixmap glyph =
            FRows.SelectedRange() ? QStyle::SP_MediaSeekBackward : QStyle::SP_ArrowLeft;
        style()->standardIcon(glyph).paint(&APainter, button);
        return;
    }
    APainter.setPen(QPen(kBracket, 1));
    const int x = ARect.left() + ScaleToScreenDPI(8);
    const int middle = ARect.center().y();
    // Middle rows of a block draw a full vertical line. The last row draws half a line and a
    // 4-pixel tick. For a block on rows 10 to 13, row 10 gets the button, rows 11 and 12 full
    // lines, and row 13 the tick.
    if (FRows.IsMarked(ARow + 1)) {
        APainter.drawLine(x, ARect.top(), x, ARect.bottom());
        return;
    }
    APainter.drawLine(x, ARect.top(), x, middle);
    APainter.drawLine(x, middle, x + ScaleToScreenDPI(4), middle);
}
