/*
 * Rendering tests that grab the viewport of a shown memo and compare single pixels or whole
 * images. They cover the line-break highlight, the caret, the back buffer, fonts that widen the
 * cell, scroll bars, the wheel, scrolling the caret into view, and the top row after text changes.
 * ShownMemo fixes the font and the size, so pixel positions can be worked out from FontHeight,
 * FontWidth and LeftMargin. BoldRunsMemo overrides the run hook to test how bold runs are drawn.
 */
#include "editor/memo/QZMemo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A memo in a fixed-pitch font, shown at a known size.
struct ShownMemo
{
    TQZMemo memo;

    explicit ShownMemo(const QString& Text)
    {
        memo.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        memo.resize(300, 200);
        memo.SetText(Text);
        memo.show();
    }

    // The grab paints the viewport in its current state into an image.
    QImage Picture() { return memo.viewport()->grab().toImage(); }

    void Focus()
    {
        // Sending FocusIn directly runs the memo's focus handling without needing an active
        // window.
        QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(&memo, &event);
    }

    // The middle of the cell band of a row (1-based) at pixel X.
    QRgb PixelOfRow(const QImage& Image, int Row, int X)
    {
        // Rows are FontHeight pixels tall from the top of the viewport. With a height of 16, for
        // example, row 2 is sampled at y 24.
        return Image.pixel(X, (Row - 1) * memo.FontHeight() + memo.FontHeight() / 2);
    }
};

QString ManyLines(int Count)
{
    QStringList lines;
    for (int line = 1; line <= Count; ++line)
        lines << QString::number(line);
    return lines.join("\r\n");
}

// Draws every row as one bold run.
class BoldRunsMemo : public TQZMemo
{
protected:
    // Returns one run covering RStart..REnd in a bold copy of the widget font, using the palette's
    // text and base colours.
    void GetFormattedRanges(int RStart, int REnd, std::vector<TFormattedRun>& Runs) override
    {
        QFont bold = font();
        bold.setBold(true);
        Runs.push_back(
            {RStart, REnd, bold, palette().color(QPalette::Text), palette().color(QPalette::Base)});
    }
};

} // namespace

TEST(MemoPainting, ASelectedLineBreakHighlightsToTheRightEdge)
{
    ShownMemo shown("ab\r\ncd");
    const QRgb highlight = shown.memo.palette().color(QPalette::Highlight).rgb();
    const QRgb base = shown.memo.palette().color(QPalette::Base).rgb();
    // The sample point sits two pixels in from the right edge, past any character cell of these
    // short rows.
    const int rightEdge = shown.memo.viewport()->width() - 2;

    // Characters 1 to 4 include the CR LF pair, so the first row is highlighted out to the right
    // edge.
    shown.memo.Selection().SetRStart(1);
    shown.memo.Selection().SetREnd(4);
    QImage image = shown.Picture();
    EXPECT_EQ(shown.PixelOfRow(image, 1, rightEdge), highlight);
    EXPECT_EQ(shown.PixelOfRow(image, 2, rightEdge), base);

    // Once the break is deselected, the band ends after "b".
    shown.memo.Selection().SetREnd(2);
    image = shown.Picture();
    EXPECT_EQ(shown.PixelOfRow(image, 1, rightEdge), base);
    // One pixel into the second cell at y 1 lands inside the "b" cell near the top of row 1.
    const int insideB = shown.memo.LeftMargin() + shown.memo.FontWidth() + 1;
    EXPECT_EQ(image.pixel(insideB, 1), highlight) << "the selected characters keep their highlight";
}

TEST(MemoPainting, TheCaretIsDrawnOnlyWhenFocusedAndEditable)
{
    ShownMemo shown("ab");
    shown.memo.SetSelStart(1);
    const QRgb textColor = shown.memo.palette().color(QPalette::Text).rgb();
    const QPoint caret = shown.memo.CaretPoint();
    const QPoint probe(caret.x(), caret.y() + shown.memo.FontHeight() / 2);
    // The caret is not drawn before the memo gets focus.
    EXPECT_NE(shown.Picture().pixel(probe), textColor);

    shown.Focus();
    EXPECT_TRUE(shown.memo.CaretShowing());
    EXPECT_EQ(shown.Picture().pixel(probe), textColor);
    // The caret covers the caret column and the column to its left.
    EXPECT_EQ(shown.Picture().pixel(probe.x() - 1, probe.y()), textColor) << "two pixels wide";

    shown.memo.SetReadOnly(true);
    EXPECT_FALSE(shown.memo.CaretShowing());
    shown.memo.SetReadOnly(false);
    // The caret is hidden while text is selected, unless AlwaysShowCaret is set.
    shown.memo.SelectAll();
    EXPECT_FALSE(shown.memo.CaretShowing()) << "hidden while text is selected";
    shown.memo.SetAlwaysShowCaret(true);
    EXPECT_TRUE(shown.memo.CaretShowing());
}

TEST(MemoPainting, TheBackBufferDrawsTheSamePicture)
{
    ShownMemo shown("one\r\n\ttwo");
    shown.memo.Selection().SetRStart(2);
    shown.memo.Selection().SetREnd(7);
    const QImage direct = shown.Picture();
    // Drawing through the back buffer must give the same image, pixel for pixel.
    shown.memo.SetBitmapped(true);
    EXPECT_EQ(shown.Picture(), direct);
}

TEST(MemoFont, StylesThatWidenTheCellAreForbidden)
{
    struct Case
    {
        const char* family;
        bool boldForbidden;
    };
    // The proportional font has a bold that forbids bold in the cell, while the fixed-pitch font
    // does not. Both still have cells wider than one pixel.
    for (const Case& c : {Case{"DejaVu Sans", true}, Case{"DejaVu Sans Mono", false}}) {
        TQZMemo memo;
        memo.setFont(QFont(QString::fromLatin1(c.family), 10));
        EXPECT_EQ(memo.ForbiddenFontStyles().testFlag(TFontStyle::Bold), c.boldForbidden) << c.family;
        EXPECT_GT(memo.FontWidth(), 1) << c.family;
    }
}

TEST(MemoFont, BoldRunsOfAFontWithAWiderBoldAreDrawnRegular)
{
    const QFont proportional(QStringLiteral("DejaVu Sans"), 10);
    TQZMemo plain;
    BoldRunsMemo bold;
    // The cast gives the initializer list a single element type. Both memos are set up alike, so
    // only the runs differ.
    for (TQZMemo* memo : {&plain, static_cast<TQZMemo*>(&bold)}) {
        memo->setFont(proportional);
        memo->resize(300, 200);
        memo->SetText("Mmm bold");
        memo->show();
    }
    // Bold is forbidden for this font, so the bold runs are drawn exactly like plain text.
    EXPECT_EQ(bold.viewport()->grab().toImage(), plain.viewport()->grab().toImage());

    const QFont fixed(QStringLiteral("DejaVu Sans Mono"), 10);
    plain.setFont(fixed);
    bold.setFont(fixed);
    EXPECT_NE(bold.viewport()->grab().toImage(), plain.viewport()->grab().toImage())
        << "a font whose bold keeps the cell draws bold";
}

TEST(MemoScrolling, BothBarsStandAndAreDisabledWhileEverythingFits)
{
    ShownMemo shown("short");
    EXPECT_TRUE(shown.memo.verticalScrollBar()->isVisible());
    EXPECT_TRUE(shown.memo.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(shown.memo.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(shown.memo.horizontalScrollBar()->isEnabled());

    // The 200 "x" characters extend the hundredth row, so the text overflows in both directions.
    shown.memo.SetText(ManyLines(100) + QString(200, u'x'));
    EXPECT_TRUE(shown.memo.verticalScrollBar()->isEnabled());
    EXPECT_TRUE(shown.memo.horizontalScrollBar()->isEnabled());
}

TEST(MemoScrolling, TheThumbStopsWithTheLastLineAtTheBottom)
{
    ShownMemo shown(ManyLines(100));
    QScrollBar* bar = shown.memo.verticalScrollBar();
    // At the thumb's maximum, the last row sits at the bottom of the page.
    bar->setValue(bar->maximum());
    const int last = 100 - shown.memo.PageHeight() + 1;
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), last);
    // A top row past the end is held back to the same last value.
    shown.memo.VisibleRange().SetTopRow(1000);
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), last);
    shown.memo.SetText("a");
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), 1) << "a shorter text leaves a valid top row";
}

TEST(MemoScrolling, AWheelNotchScrollsThreeLines)
{
    ShownMemo shown(ManyLines(100));
    const QPointF at(10, 10);
    // A delta of −120 is one notch downward.
    QWheelEvent down(at, shown.memo.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.memo.viewport(), &down);
    // Three rows down from row 1 gives top row 4, and the bar follows.
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), 4);
    EXPECT_EQ(shown.memo.verticalScrollBar()->value(), 4);
}

TEST(MemoScrolling, ScrollInViewKeepsTheCaretFourRowsInside)
{
    ShownMemo shown(ManyLines(100));
    shown.memo.VisibleRange().SetTopRow(50);
    // CellToCharIdx gives the 1-based index of row 51, column 1. Minus one, it becomes the 0-based
    // SelStart before that character.
    shown.memo.SetSelStart(shown.memo.Store().CellToCharIdx({51, 1}) - 1);
    // Row 51 is only one row below top row 50, so the view moves up to 47 to leave four rows above
    // the caret.
    shown.memo.ScrollCaret();
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), 47);
    shown.memo.SetSelStart(0);
    shown.memo.ScrollCaret();
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), 1);
}

// Unlike the keys, these calls edit a read-only memo.
TEST(MemoClipboard, CutAndPasteIgnoreReadOnly)
{
    TQZMemo memo;
    memo.SetText("abc");
    memo.SetReadOnly(true);
    memo.Selection().SetRStart(2);
    memo.Selection().SetREnd(2);
    memo.CutToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "b");
    EXPECT_EQ(memo.Text(), "ac");
    memo.SetSelStart(2);
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.Text(), "acb");
}

TEST(MemoScrolling, RowsGainedAboveThePageKeepTheVisibleTextInPlace)
{
    ShownMemo shown(ManyLines(100));
    shown.memo.VisibleRange().SetTopRow(50);
    shown.memo.SetSelStart(0);
    // The two inserted breaks add two rows above the page, so the top row moves from 50 to 52 and
    // the same text stays in view.
    shown.memo.Selection().SetText("x\ny\n");
    EXPECT_EQ(shown.memo.VisibleRange().TopRow(), 52);
    EXPECT_EQ(shown.memo.verticalScrollBar()->value(), 52);
}
