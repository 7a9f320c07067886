#pragma once

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVSelection.h"
#include "richtext/render/RVCaretPlace.h"
#include "richtext/render/RVPaintOptions.h"
#include "richtext/render/RVResizeHandles.h"
#include "richtext/view/EditorHandle.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMargins>
#include <QTimer>
#include <functional>
#include <memory>

namespace rv {

class ControlWidgetHost;
class TRVEditor;
class TRVHintPopup;
class TRVLayout;
class TRVPictureCache;
class TRVStyle;
class TRVViewGeometry;

// What happened to an item, as the item-action signal tells it.
enum TRVItemAction
{
    rviaInserted
};

// The rich-text editor control: shows a document, lays it out at the control's
// width and edits it through the headless editing side (TRVEditor), which keeps
// the one edit session of the document tree. The control is the editor handle of
// its root document; a table cell being edited has a light handle of its own, a
// CellEditor, while the control draws, scrolls and takes the input for all.
class EditorControl : public QAbstractScrollArea, public EditorHandle
{
    Q_OBJECT

public:
    explicit EditorControl(QWidget* parent = nullptr);
    ~EditorControl() override;

    // The styles of the document. A document's own style collection is replaced by
    // a shared one with SetStyle (null goes back).
    TRVStyle& Style();
    void SetStyle(TRVStyle* style);
    // Replaces the document by a stream; a bad stream throws ERVFError and keeps it.
    void LoadRVF(const QByteArray& bytes);
    QByteArray SaveRVF(bool selectionOnly = false);
    void Clear();

    bool ReadOnly();
    void SetReadOnly(bool value);

    // Bulk changes: layout and repaint wait for the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating();

    // Layout. Format lays out every paragraph (after style changes), Reformat only
    // what changed; both happen by themselves after edits and resizes.
    void Format();
    void Reformat();
    const TRVLayout& Layout();
    int DocumentHeight();
    QMargins Margins() const;
    void SetMargins(const QMargins& margins);
    // Where a document of the tree (a cell) lies in the root document.
    QPoint DataOrigin(const TCustomRVData& data);
    // The top and the height of the line holding an item, and the bottom of the last
    // line of a document, in pixels of the root document.
    bool GetItemLine(const TCustomRVData& data, int itemNo, int& top, int& height);
    int GetLastLineBottom(const TCustomRVData& data);

    // Zoom: the resolution the document is laid out and drawn at.
    int DocumentPixelsPerInch();
    void SetDocumentPixelsPerInch(int pixelsPerInch);

    // Vertical scrolling in small steps of VSmallStep pixels.
    int VScrollPos();
    void SetVScrollPos(int pos);
    int VScrollMax();
    int VSmallStep();
    // Scrolls so that y (document pixels) shows at the top, below the top margin.
    void ScrollTo(int y);
    bool ScrollToItem(const TCustomRVData& data, int itemNo);
    // To the item with the named checkpoint, cells included; false when none has it.
    bool ScrollToCheckpoint(const QString& name);
    void ScrollToCaret();
    QPoint ClientToDocument(QPoint client);
    QPoint DocumentToClient(QPoint document);

    // Previews: no scroll bars, and a width of their own instead of the control's (0: none).
    void SetNoScrollBars(bool value);
    void SetFixedClientWidth(int width);
    bool ShowSpecialCharacters();
    void SetShowSpecialCharacters(bool value);
    void SetShowGridLines(bool value);
    // A picture drawn at the top left of the control, under the document.
    void SetBackgroundImage(const QImage& image);
    QString WordDelimiters() const { return FWordDelimiters; }
    void SetWordDelimiters(const QString& delimiters) { FWordDelimiters = delimiters; }

    // The item under a point of the control, inside cells where a cell is hit; with
    // exact, only when the point lies on the item itself.
    bool GetItemAt(QPoint client, TRVItemHit& hit, bool exact = false);
    // Where an item is drawn in the control: its part on its first line; empty
    // when it is not laid out.
    QRect GetItemClientRect(const TCustomRVData& data, int itemNo);
    // The caret in the control's coordinates.
    QRect CaretClientRect();

    // Selections beyond the handle's own (EditorHandle.h): what the selection covers
    // and cells of tables (kept by the headless editor, shown by the control).
    TRVSelectionKind SelectionKind();
    // Opens a cell of a table of data for editing, with the caret at its start.
    bool EditCell(const TCustomRVData& data, int tableItemNo, int row, int col);
    // Cells from one corner to the other of a table of data.
    bool SelectCells(const TCustomRVData& data, int tableItemNo, int startRow, int startCol, int endRow,
                     int endCol);
    bool SelectAllCells(const TCustomRVData& data, int tableItemNo);
    bool SelectTable(const TCustomRVData& data, int tableItemNo);
    TRVCellSelection CellSelection();

    // The hint window; a caller's own replaces it.
    TRVHintPopup& HintPopup();
    void SetHintPopup(std::unique_ptr<TRVHintPopup> popup);

    // The child widget shown for an item that hosts one (see RegisterControlWidgetFactory);
    // null before the item was first laid out or when it hosts none.
    QWidget* ControlWidget(const TCustomRVItemInfo& item) const;

    // Ends a drag-select or a resize by the mouse, as when a modal window opens.
    void CancelMouseTracking();

    // Shows where something dragged over the control would be dropped: a caret at the
    // place under the point, until hidden.
    void ShowDropPosition(QPoint client);
    void HideDropPosition();

    // Draws the whole document without selection or caret, its top left at offset;
    // clip in document pixels (an empty clip draws everything).
    void RenderDocument(QPainter& painter, QPoint offset, const QRect& clip = QRect());

    // Brings the control in step after edits made on Model() directly.
    void UpdateView();

Q_SIGNALS:
    void SelectionChanged();
    // Before the first change of an edit; clearing allow refuses it.
    void Changing(bool& allow);
    void Changed();
    void Jump(const rv::TCustomRVData* data, int itemNo);
    // A mouse button went down; data is null when no item lies under the point.
    void RVMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int clickCount,
                     const rv::TCustomRVData* data, int itemNo);
    void ItemAction(rv::TRVItemAction action, rv::TCustomRVData* data, int itemNo);
    // The hint of the item under the mouse; the text starts as the item's own hint.
    void ItemHint(const rv::TCustomRVData* data, int itemNo, QString& hint);
    void VScrolled(int pos);
    // A link read from pasted HTML: the style and tag it takes start as the caret's
    // style and the link's target; the item's text starts as the link's text.
    void ReadHyperlink(const QString& target, int& styleNo, QString& tag, QString& itemText);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The cursor over a point of the viewport: resize arrows over a handle, the
    // hand over jump items, else the text cursor. A caller's control may choose its own.
    virtual void UpdateHoverCursor(QPoint client);

private:
    friend class EditorHandle;
    struct TDocument;

    TRVViewGeometry Geometry();
    void EnsureLayout();
    int LayoutWidth();
    void UpdateScrollBars();
    void AfterChange();
    void AfterInput();
    void SyncInplaceEditors();
    void NotifySelection();
    void UpdateCaret();
    void RestartCaretBlink();
    TRVPaintOptions PaintOptions();
    TRVCellSelection Cells();
    bool PasteHTML(const QString& html);

    // Keyboard (EditorKeys.cpp).
    bool HandleShortcut(QKeyEvent* event);
    bool HandleNavigation(QKeyEvent* event);
    bool HandleEditingKey(QKeyEvent* event);
    bool HandleCellSelectionKey(QKeyEvent* event);
    void MoveCaret(const TRVCaretPlace& place, bool extend);
    TRVCaretPlace CaretPlace();
    TRVCaretPlace SelectionAnchor();
    TRVCaretPlace VerticalPlace(int dy);
    bool DeleteStep(bool forward, bool word);
    bool MoveToNeighbourCell(bool forward);
    bool ClearSelectedCells();
    bool ForEachSelectedCell(const std::function<bool(TRVEditor&)>& change);

    // Mouse (EditorMouse.cpp).
    void PlaceCaretAt(const TRVItemHit& hit, QPoint client);
    void SelectTo(const TRVCaretPlace& anchor, const TRVCaretPlace& point);
    void StartDrag(bool byWords);
    void DragTo(QPoint client);
    void EndDrag();
    void AutoScroll();
    bool ShowItemHint(QPoint client, QPoint global);
    bool IsJumpItem(const TCustomRVData& data, int itemNo);

    // Resizing an item by its handles (EditorControlResize.cpp).
    bool ResizableSelection(const TCustomRVData*& data, int& itemNo);
    QRect ResizeFrame(const TCustomRVData& data, int itemNo);
    bool StartResize(QPoint client);
    void EndResize(bool apply);
    void PaintResizeHandles(QPainter& painter);

    std::unique_ptr<TDocument> FDocument;
    std::unique_ptr<ControlWidgetHost> FControls;
    // A repaint and layout, and scrolling to the caret, wait for the end of a bulk update.
    bool FViewPending = false;
    bool FCaretScrollPending = false;

    QMargins FMargins{5, 5, 5, 5};
    int FVSmallStep = 10;
    int FFixedClientWidth = 0;
    bool FShowGridLines = true;
    QImage FBackgroundImage;
    QString FWordDelimiters = DefaultWordDelimiters();

    // Where the selection started, for extending it; invalid after edits.
    TRVCaretPlace FSelectionAnchor;
    QRect FCaretRect;
    bool FCaretShown = false;
    // The drop position shown, in document pixels; null when none is.
    QRect FDropCaretRect;
    QTimer FCaretTimer;
    // The x a run of up and down moves keeps to; -1 when none runs.
    int FDesiredX = -1;

    bool FDragging = false;
    TRVCaretPlace FDragAnchor;
    // A drag after a double click selects whole words from the first one.
    bool FWordDrag = false;
    TRVCaretPlace FWordStart;
    TRVCaretPlace FWordEnd;
    QPoint FDragPoint;
    QTimer FAutoScrollTimer;
    const TCustomRVData* FHintData = nullptr;
    int FHintItemNo = -1;
    const TCustomRVData* FHoverData = nullptr;
    int FHoverItemNo = -1;

    struct TResize
    {
        const TCustomRVData* Data = nullptr;
        int ItemNo = -1;
        TRVResizeHandle Handle = rvrhNone;
        QRect Start;
        QRect Current;
        QPoint Press;
    };
    TResize FResize;
    std::unique_ptr<TRVHintPopup> FHintPopup;

    // The selection last reported, to tell changes.
    const TCustomRVData* FReportedData = nullptr;
    TRVSelection FReportedSelection;
    TRVCellSelection FReportedCells;
};

} // namespace rv
