#pragma once

#include "editor/core/QZMemoGrid.h"
#include "editor/core/QZMemoText.h"
#include "editor/memo/QZMemoFormattedRun.h"
#include "editor/memo/QZMemoUndo.h"
#include "editor/memo/QZMemoViewRanges.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

// The font styles that would change the width of the memo's character cell.
enum class TFontStyle
{
    Bold = 1,
    Italic = 2,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The program's own plain-text box: the text with CR LF line breaks drawn on a fixed
// character grid, every change through ReplaceRange, undo and redo as two linked stacks.
class TQZMemo : public QAbstractScrollArea
{
public:
    using TNotifyEvent = std::function<void(TQZMemo* Sender)>;
    using TReplaceEvent = std::function<void(TQZMemo* Sender, int Pos, int Change)>;

    explicit TQZMemo(QWidget* Parent = nullptr);
    ~TQZMemo() override;

    // The text, one replacement of the whole text when set.
    QString Text() const { return FStore->Text(); }
    void SetText(const QString& Value);
    int TextLength() const { return FStore->TextLength(); }
    void Clear() { SetText(QString()); }

    TQZMemoText& Store() { return *FStore; }
    const TQZMemoText& Store() const { return *FStore; }
    TQZMemoStrings& Lines() { return FStore->Lines(); }
    TMCRanges& TrackedRanges() { return FStore->TrackedRanges(); }
    TWholeTextRange& WholeText() { return FStore->WholeText(); }
    TSelectionRange& Selection() { return *FSelection; }
    TVisibleRange& VisibleRange() { return *FVisibleRange; }
    int LineCount() const { return FStore->LineCount(); }
    int LongestLineLength() const { return FStore->LongestLineLength(); }

    int SelStart() const { return FSelection->RStart() - 1; }
    void SetSelStart(int Value) { FSelection->NoSelAtPos(Value + 1); }
    int SelLength() const { return FSelection->RLength(); }
    void SetSelLength(int Value) { FSelection->SetRLength(Value); }
    void SelectAll() { FSelection->Assign(WholeText()); }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool AllowUndo() const { return FAllowUndo; }
    // Switching it off empties both stacks.
    void SetAllowUndo(bool Value);
    bool AlwaysShowCaret() const { return FAlwaysShowCaret; }
    void SetAlwaysShowCaret(bool Value);
    bool Bitmapped() const { return FBitmapped; }
    void SetBitmapped(bool Value);
    bool DrawingSuspended() const { return FDrawingSuspended; }
    void SetDrawingSuspended(bool Value);
    bool DragDropEditing() const { return FDragDropEditing; }
    void SetDragDropEditing(bool Value) { FDragDropEditing = Value; }
    bool RemoveTrailingSpaces() const { return FRemoveTrailingSpaces; }
    // Switching it on strips every line at once.
    void SetRemoveTrailingSpaces(bool Value);
    int LeftMargin() const { return FGrid.LeftMargin; }
    void SetLeftMargin(int Value);
    int TopMargin() const { return FGrid.TopMargin; }
    void SetTopMargin(int Value);
    int TabSize() const { return FStore->TabSize(); }
    void SetTabSize(int Value);

    const TQZMemoGrid& Grid() const { return FGrid; }
    int FontWidth() const { return FGrid.FontWidth; }
    int FontHeight() const { return FGrid.FontHeight; }
    int PageHeight() const { return FPageHeight; }
    int PageWidth() const { return FPageWidth; }
    TFontStyles ForbiddenFontStyles() const { return FForbiddenFontStyles; }

    // Set while several replacements run as one operation; no events fire then.
    bool DontNotify = false;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnChangePrivate() const { return FOnChangePrivate; }
    void SetOnChangePrivate(TNotifyEvent Value) { FOnChangePrivate = std::move(Value); }
    const TNotifyEvent& OnSelectionChange() const { return FOnSelectionChange; }
    void SetOnSelectionChange(TNotifyEvent Value) { FOnSelectionChange = std::move(Value); }
    const TReplaceEvent& OnReplaceText() const { return FOnReplaceText; }
    void SetOnReplaceText(TReplaceEvent Value) { FOnReplaceText = std::move(Value); }

    // Editing.
    virtual void ReplaceRange(TCustomRange& Range, const QString& Text);
    bool CanUndo() const { return !FUndoStack.Empty(); }
    bool CanRedo() const { return !FRedoStack.Empty(); }
    // Steps that Undo can take; a group is one.
    int UndoSteps() const { return FUndoStack.Steps(); }
    void Undo() { ApplyUndo(false); }
    void Redo() { ApplyUndo(true); }
    void ClearUndo();
    void ClearRedo() { FRedoStack.Clear(); }
    // Indents (above 0) or outdents (below 0) the selected rows by Change tabs.
    virtual void ChangeIndent(int Change);
    void RemoveTrSp();
    void RemoveTrSpFromLine(int LineIdx);
    static void RemoveTrSpFromString(QString& Str, bool IncludeLastLine);

    // The clipboard commands; only their keys look at ReadOnly.
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void ClearSelection();

    // Painting and scrolling.
    void DrawRange(const TCustomRange& Range);
    void DrawRange(int RStart, int REnd);
    // Scrolls so that the range's active end is visible FromBorder rows or columns inside.
    void ScrollInView(const TCustomRange& Range, int FromBorder);
    void ScrollCaret() { ScrollInView(*FSelection, 4); }
    // The pixel point of the cell of a character on the visible page.
    QPoint CharIdxToPoint(int CharIdx) const;
    QPoint CaretPoint() const;
    bool CaretShowing() const { return FCaretShowing; }

    // What the ranges call when their changes finish.
    void TextChanged();
    void SelectionChanged();
    void SelectionMoved(int OldStart, int OldEnd);
    void VisibleRangeMoved(const QRect& OldRect);
    void HideCaret();
    void ShowCaret();
    // Ends a mouse selection or drag as a release of the left button would.
    void EndMouseSelection();

protected:
    // Hooks for a colouring editor: after each replacement, and when it is finished.
    virtual void TextReplaced(int Start, int OldLength, int NewLength);
    virtual void ReplaceFinished() {}
    // Splits the characters RStart..REnd of one row into runs; this one sets the selection
    // off from the text around it.
    virtual void GetFormattedRanges(int RStart, int REnd, std::vector<TFormattedRun>& Runs);

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    class MemoStore;

    void ApplyUndo(bool Redo);
    void RecordUndo(TCustomRange& Range, int Index, int OldLen, const QString& NewText);
    void UpdateFontMetrics();
    void UpdatePageMetrics();
    void UpdateScrollBars();
    void PaintPage(QPainter& Painter);
    void PaintRow(QPainter& Painter, int Row, int Y);
    void InvalidateRows(int FirstRow, int LastRow);

    // Keys.
    bool EditableKey(int Key, Qt::KeyboardModifiers Shift);
    bool ReadOnlyKey(int Key, Qt::KeyboardModifiers Shift);
    bool ClipboardKey(int Key, Qt::KeyboardModifiers Shift);
    void TypeCharacters(const QString& Typed);
    void DeleteAround(bool Forward);
    int HorizontalTarget(bool Right, bool Word) const;
    int VerticalTarget(int Rows);
    bool CollapseSelection(bool ToEnd);
    void MoveCaretTo(int Pos, bool Extend, int ScrCol = -1);

    // Mouse selection and drag editing.
    int PointToCharIdx(const QPoint& Point) const;
    void MouseButtonUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint& Point);
    void MouseMoved(Qt::KeyboardModifiers Shift, const QPoint& Point);
    void MouseSelectTo(const QPoint& Point);
    void DragTo(int P);
    void DragReplace(int Start, int End, const QString& Text);
    void SetDragOrigText(bool Copy);
    void CommitDrag(Qt::KeyboardModifiers Shift);
    void CancelDrag();
    void StopMouseSelect();
    void MouseTimerTick();
    void SetMemoCursor(Qt::CursorShape Shape);

    std::unique_ptr<TQZMemoText> FStore;
    TVisibleRange* FVisibleRange = nullptr;
    TSelectionRange* FSelection = nullptr;
    TQZMemoGrid FGrid;
    int FPageHeight = 1;
    int FPageWidth = 1;
    TFontStyles FForbiddenFontStyles;
    bool FReadOnly = false;
    bool FAllowUndo = true;
    bool FAlwaysShowCaret = false;
    bool FBitmapped = false;
    bool FDrawingSuspended = false;
    bool FDragDropEditing = false;
    bool FRemoveTrailingSpaces = false;
    bool FHasFocus = false;
    bool FCaretShowing = false;
    QRect FCaretRect;
    bool FInUndo = false;
    bool FDragging = false;
    bool FSelecting = false;
    bool FStartDrag = false;
    bool FDblClicked = false;
    // Empty while the dragged text moves, a copy of it while it is copied.
    TMCRange* FDragOrigRange = nullptr;
    // Where the mouse was last seen, in viewport coordinates.
    QPoint FMousePos;
    QTimer FMouseTimer;
    Qt::CursorShape FCurCursor = Qt::IBeamCursor;
    bool FSyncingScrollBars = false;
    QPixmap FDrawBmp;
    TUndoStack FUndoStack;
    TUndoStack FRedoStack;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChangePrivate;
    TNotifyEvent FOnSelectionChange;
    TReplaceEvent FOnReplaceText;
};
