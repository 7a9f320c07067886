/*
 * Sets up and runs the memo widget's state. The constructor gives the memo a text store that sends
 * every replacement back to the memo's ReplaceRange. It also creates the visible range and the
 * selection inside the store's tracked ranges and fixes the font, scroll bars and mouse tracking.
 * Each property setter stores its value and then redoes what depends on it: the caret, the page
 * metrics, a repaint, the undo stacks or the trailing spaces. TextChanged and SelectionChanged
 * forward to the callbacks unless DontNotify is set. The destructor sets DontNotify before it
 * tears anything down.
 */
#include "editor/memo/QZMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QWheelEvent>

// The text store hands every replacement to the memo, which records undo and repaints.
class TQZMemo::MemoStore : public TQZMemoText
{
public:
    explicit MemoStore(TQZMemo& AMemo) : Memo(AMemo) {}
    void ReplaceRange(TCustomRange& Range, const QString& Text) override { Memo.ReplaceRange(Range, Text); }

private:
    TQZMemo& Memo;
};

// FStore is built before the body runs because the tracked ranges created next belong to it.
TQZMemo::TQZMemo(QWidget* Parent) : QAbstractScrollArea(Parent), FStore(std::make_unique<MemoStore>(*this))
{
    FVisibleRange = TrackedRanges().AddRange<TVisibleRange>();
    FVisibleRange->SetMemo(this);
    FSelection = TrackedRanges().AddRange<TSelectionRange>();
    FSelection->SetMemo(this);
    // Range positions start at 1: NoSelAtPos(1) puts the caret before the first character, so
    // SelStart returns 0.
    FSelection->NoSelAtPos(1);

    // Both bars always stand; they are disabled while nothing scrolls.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(64, 64);
    resize(129, 129);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    // The hover cursor over a selection needs moves without a button held.
    viewport()->setMouseTracking(true);
    // Once started, the timer calls MouseTimerTick every 50 ms.
    FMouseTimer.setInterval(50);
    QObject::connect(&FMouseTimer, &QTimer::timeout, this, [this] { MouseTimerTick(); });
    viewport()->setAutoFillBackground(false);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    setFont(font);
    // The grid metrics follow the font. changeEvent repeats this on every later font change.
    UpdateFontMetrics();
}

TQZMemo::~TQZMemo()
{
    // DontNotify is set first, so emptying the stacks and detaching the ranges fires no callbacks
    // into a memo being destroyed.
    DontNotify = true;
    FUndoStack.Clear();
    FRedoStack.Clear();
    FSelection->SetMemo(nullptr);
    FVisibleRange->SetMemo(nullptr);
}

void TQZMemo::SetText(const QString& Value)
{
    WholeText().SetText(Value);
}

void TQZMemo::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    ShowCaret();
}

void TQZMemo::SetAllowUndo(bool Value)
{
    FAllowUndo = Value;
    if (!Value)
        ClearUndo();
}

void TQZMemo::SetAlwaysShowCaret(bool Value)
{
    FAlwaysShowCaret = Value;
    // Hiding and then showing again puts the caret up anew under the new setting.
    HideCaret();
    ShowCaret();
}

void TQZMemo::SetBitmapped(bool Value)
{
    FBitmapped = Value;
    // Switching off drops the off-screen pixmap; while drawing is suspended, turning it on does
    // not force a repaint.
    if (!Value)
        FDrawBmp = QPixmap();
    viewport()->update();
}

void TQZMemo::SetDrawingSuspended(bool Value)
{
    FDrawingSuspended = Value;
    if (!Value)
        viewport()->update();
}

void TQZMemo::SetRemoveTrailingSpaces(bool Value)
{
    FRemoveTrailingSpaces = Value;
    if (Value)
        RemoveTrSp();
}

void TQZMemo::SetLeftMargin(int Value)
{
    // The margins feed the page metrics, so those are recomputed before the repaint; the other
    // grid setters follow the same order.
    FGrid.LeftMargin = Value;
    UpdatePageMetrics();
    viewport()->update();
}

void TQZMemo::SetTopMargin(int Value)
{
    FGrid.TopMargin = Value;
    UpdatePageMetrics();
    viewport()->update();
}

void TQZMemo::SetTabSize(int Value)
{
    FStore->SetTabSize(Value);
    UpdatePageMetrics();
    viewport()->update();
}

void TQZMemo::TextChanged()
{
    // Both callbacks are skipped while DontNotify is set; otherwise FOnChange runs before
    // FOnChangePrivate.
    if (DontNotify)
        return;
    if (FOnChange)
        FOnChange(this);
    if (FOnChangePrivate)
        FOnChangePrivate(this);
}

void TQZMemo::SelectionChanged()
{
    if (!DontNotify && FOnSelectionChange)
        FOnSelectionChange(this);
}

void TQZMemo::CutToClipboard()
{
    // An empty selection cuts nothing. Otherwise the text goes to the clipboard before the
    // selection is removed.
    if (SelLength() <= 0)
        return;
    QApplication::clipboard()->setText(FSelection->Text());
    FSelection->Clear();
}

void TQZMemo::CopyToClipboard()
{
    if (SelLength() > 0)
        QApplication::clipboard()->setText(FSelection->Text());
}

void TQZMemo::PasteFromClipboard()
{
    // Empty clipboard text still replaces the selection, which simply deletes it. The caret is
    // then kept one row or column inside the border.
    FSelection->SetText(QApplication::clipboard()->text());
    ScrollInView(*FSelection, 1);
}

void TQZMemo::ClearSelection()
{
    FSelection->Clear();
}

void TQZMemo::changeEvent(QEvent* Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        UpdateFontMetrics();
        viewport()->update();
    }
}

void TQZMemo::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // The focus flag is set before ShowCaret; on focus out the caret is hidden before the flag
    // clears.
    FHasFocus = true;
    ShowCaret();
}

void TQZMemo::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    HideCaret();
    FHasFocus = false;
}

void TQZMemo::wheelEvent(QWheelEvent* Event)
{
    // Three lines per notch, down when the wheel turns towards the user.
    const int lines = Event->angleDelta().y() < 0 ? 3 : -3;
    // Only the sign of the delta counts, so each wheel event moves three rows whatever its size.
    // Example: top row 10 with the wheel turned down becomes 13.
    FVisibleRange->SetTopRow(FVisibleRange->TopRow() + lines);
    Event->accept();
}
