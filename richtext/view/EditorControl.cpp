/*
 * Hosts a rich-text document in a Qt scroll area: the control owns the document's data, styles,
 * layout and editing model, and turns the model's callbacks into view refreshes and Qt signals.
 * Edits fire OnChange, which goes through AfterChange to UpdateView. While a bulk update is open,
 * UpdateView only sets FViewPending, and OnUpdateEnd replays it. UpdateView resyncs the
 * cell-editor handles, fits the selection, lays out, sets the scroll range, places the caret,
 * moves hosted widgets, repaints and reports selection changes, in that order. Document and client
 * coordinates differ by the margins and by the scroll value times FVSmallStep pixels.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVHTMLImport.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVQtColor.h"
#include "richtext/render/RVViewGeometry.h"
#include "richtext/view/ControlWidgetHost.h"
#include "richtext/view/EditorControlDocument.h"
#include "richtext/view/RVClipboard.h"
#include "richtext/view/RVHintPopup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace rv {

EditorControl::EditorControl(QWidget* parent)
    : QAbstractScrollArea(parent), EditorHandle(*this, 0), FDocument(std::make_unique<TDocument>()),
      FControls(std::make_unique<ControlWidgetHost>(*viewport()))
{
    // Registers the control as the data's editor. The destructor clears this again before the data
    // goes.
    FDocument->Data.SetEditor(this);
    // The layout is built on the data and the current style, so SetStyle and LoadRVF build a new
    // one whenever either of them is replaced.
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    TRVEditor& model = FDocument->Model;
    // The flag is passed by reference, so a slot that clears it refuses the edit the model is
    // about to make.
    model.OnChanging = [this](bool& allow) {
        Q_EMIT Changing(allow);
    };
    // AfterChange runs before Changed, so slots already see the new layout, caret and a cleared
    // selection anchor.
    model.OnChange = [this] {
        AfterChange();
        Q_EMIT Changed();
    };
    model.OnItemInserted = [this](TCustomRVData& data, int itemNo) {
        Q_EMIT ItemAction(rviaInserted, &data, itemNo);
    };
    // Replays the work a bulk update put off. The view is updated first so FCaretRect is current
    // before scrolling to it; exchange clears the scroll flag at the same time.
    model.OnUpdateEnd = [this] {
        if (FViewPending)
            UpdateView();
        if (std::exchange(FCaretScrollPending, false))
            ScrollToCaret();
    };

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The scroll value counts steps of FVSmallStep pixels, so one arrow click moves one step (10
    // pixels by default).
    verticalScrollBar()->setSingleStep(1);

    // Each tick toggles the caret, so a full on/off cycle lasts the system flash time, with at
    // least 100 ms per tick; a 1000 ms flash time gives 500 ms ticks.
    FCaretTimer.setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
    // Repaints only the caret's client rectangle, widened by one pixel on each side, rather than
    // the whole viewport.
    connect(&FCaretTimer, &QTimer::timeout, this, [this] {
        FCaretShown = !FCaretShown;
        viewport()->update(FCaretRect.translated(DocumentToClient(QPoint())).adjusted(-1, -1, 1, 1));
    });
    FAutoScrollTimer.setInterval(50);
    connect(&FAutoScrollTimer, &QTimer::timeout, this, &EditorControl::AutoScroll);
}

EditorControl::~EditorControl()
{
    EndDrag();
    FDocument->Data.SetEditor(nullptr);
}

void EditorControl::BeginUpdate()
{
    Model().BeginUpdate();
}

void EditorControl::EndUpdate()
{
    Model().EndUpdate();
}

bool EditorControl::IsUpdating()
{
    return Model().IsUpdating();
}

QWidget* EditorControl::ControlWidget(const TCustomRVItemInfo& item) const
{
    return FControls->Widget(item);
}

void EditorControl::CancelMouseTracking()
{
    EndDrag();
    EndResize(false);
}

TRVStyle& EditorControl::Style()
{
    return *FDocument->Style;
}

// A null style falls back to the document's own collection. The new layout keeps the old pixels
// per inch, so the zoom survives, and Format then lays out every paragraph again for the new
// style.
void EditorControl::SetStyle(TRVStyle* style)
{
    FDocument->Style = style ? style : &FDocument->OwnStyle;
    FDocument->Data.SetRVStyle(FDocument->Style);
    const int pixelsPerInch = FDocument->Layout->PixelsPerInch();
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    FDocument->Layout->SetPixelsPerInch(pixelsPerInch);
    Format();
}

void EditorControl::LoadRVF(const QByteArray& bytes)
{
    // Cell editing is closed before the data is replaced, and the undo history is dropped because
    // the content it recorded is gone.
    FDocument->Model.EndCellEditing();
    LoadRVFFromBytes(FDocument->Data, bytes);
    FDocument->Model.ClearUndo();
    FSelectionAnchor = {};
    // The document may bring a resolution of its own.
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    // The caret is placed at the start of the first item, and the view is scrolled to the top once
    // the layout exists.
    FDocument->Model.SetSelectionBounds(0, 0, 0, 0);
    Format();
    SetVScrollPos(0);
    UpdateView();
}

QByteArray EditorControl::SaveRVF(bool selectionOnly)
{
    if (!selectionOnly)
        return SaveRVFToBytes(RVData(), DefaultRVFOptions());
    return Model().SaveSelectionRVF(DefaultRVFOptions());
}

void EditorControl::Clear()
{
    FDocument->Model.EndCellEditing();
    FDocument->Data.Clear();
    FSelectionAnchor = {};
    FDocument->Model.SetSelection({});
    SetVScrollPos(0);
    UpdateView();
}

// Mirrors the model's chain of nested in-place editors as a chain of CellEditor handles, each
// owned by the previous handle's FInplace and numbered by depth from 1. A handle whose cell is
// still the same data is kept; otherwise it is replaced, which drops the handles it owned. Where
// the model chain ends, the rest of the handle chain is released.
void EditorControl::SyncInplaceEditors()
{
    EditorHandle* handle = this;
    TRVEditor* model = &FDocument->Model;
    for (int depth = 1;; ++depth) {
        TRVEditor* inner = model->InplaceEditor();
        if (!inner) {
            handle->FInplace.reset();
            return;
        }
        if (!handle->FInplace || &handle->FInplace->FCell != &inner->RVData())
            handle->FInplace.reset(new CellEditor(*this, depth, inner->RVData()));
        handle = handle->FInplace.get();
        model = inner;
    }
}

bool EditorControl::ReadOnly()
{
    return Model().ReadOnly();
}

void EditorControl::SetReadOnly(bool value)
{
    Model().SetReadOnly(value);
    viewport()->update();
}

TRVViewGeometry EditorControl::Geometry()
{
    EnsureLayout();
    return TRVViewGeometry(*FDocument->Layout, *FDocument->Style);
}

int EditorControl::LayoutWidth()
{
    // A positive fixed width overrides the viewport's. The horizontal margins are subtracted, with
    // a floor of 1: a 400-pixel viewport with margins of 5 and 5 gives 390.
    const int client = FFixedClientWidth > 0 ? FFixedClientWidth : viewport()->width();
    return std::max(1, client - FMargins.left() - FMargins.right());
}

// Every geometry read goes through here first, so the layout is brought up to date with the
// current width before positions are taken.
void EditorControl::EnsureLayout()
{
    FDocument->Layout->Reformat(LayoutWidth());
}

void EditorControl::Format()
{
    FDocument->Layout->Format(LayoutWidth());
    UpdateView();
}

// Nothing more is needed because UpdateView reaches EnsureLayout, which reformats what changed.
void EditorControl::Reformat()
{
    UpdateView();
}

const TRVLayout& EditorControl::Layout()
{
    EnsureLayout();
    return *FDocument->Layout;
}

int EditorControl::DocumentHeight()
{
    return Layout().DocumentHeight();
}

QMargins EditorControl::Margins() const
{
    return FMargins;
}

void EditorControl::SetMargins(const QMargins& margins)
{
    FMargins = margins;
    UpdateView();
}

QPoint EditorControl::DataOrigin(const TCustomRVData& data)
{
    return Geometry().DataOrigin(data);
}

bool EditorControl::GetItemLine(const TCustomRVData& data, int itemNo, int& top, int& height)
{
    return Geometry().ItemLine(data, itemNo, top, height);
}

int EditorControl::GetLastLineBottom(const TCustomRVData& data)
{
    const TRVLayout& layout = Layout();
    // The layout gives the bottom relative to the data's own origin, so the data's origin in the
    // root is added.
    return DataOrigin(data).y() + layout.GetLastLineBottom(data);
}

int EditorControl::DocumentPixelsPerInch()
{
    return FDocument->Layout->PixelsPerInch();
}

void EditorControl::SetDocumentPixelsPerInch(int pixelsPerInch)
{
    // Non-positive or unchanged resolutions are ignored, which avoids a full Format for nothing.
    if (pixelsPerInch <= 0 || pixelsPerInch == DocumentPixelsPerInch())
        return;
    FDocument->Layout->SetPixelsPerInch(pixelsPerInch);
    Format();
}

int EditorControl::VScrollPos()
{
    return verticalScrollBar()->value();
}

void EditorControl::SetVScrollPos(int pos)
{
    // The range is refreshed first so that setValue is not clamped to a maximum from an older
    // layout.
    UpdateScrollBars();
    verticalScrollBar()->setValue(pos);
}

int EditorControl::VScrollMax()
{
    UpdateScrollBars();
    return verticalScrollBar()->maximum();
}

int EditorControl::VSmallStep()
{
    return FVSmallStep;
}

void EditorControl::ScrollTo(int y)
{
    // Divides by the step and rounds down, with negatives clamped to 0. For y=137 and a step of 10
    // the position is 13, and the item lands 7 pixels below the top margin.
    SetVScrollPos(std::max(0, y) / VSmallStep());
}

bool EditorControl::ScrollToItem(const TCustomRVData& data, int itemNo)
{
    int top = 0;
    int height = 0;
    if (!GetItemLine(data, itemNo, top, height))
        return false;
    ScrollTo(top);
    return true;
}

bool EditorControl::ScrollToCheckpoint(const QString& name)
{
    const TCustomRVData* found = nullptr;
    int foundItemNo = -1;
    // Returning false stops the walk, so the first item in walk order that carries the name wins.
    WalkItems(FDocument->Data, [&](TCustomRVData& data, int itemNo) {
        const TRVCheckpoint* checkpoint = data.GetItem(itemNo).Checkpoint.get();
        if (!checkpoint || checkpoint->Name != name)
            return true;
        found = &data;
        foundItemNo = itemNo;
        return false;
    });
    return found && ScrollToItem(*found, foundItemNo);
}

// Scrolls only when the caret lies outside the visible band. Upward it rounds down so the caret's
// top shows; downward it rounds up so the caret's bottom shows. With a step of 10, top margin 5,
// height 200 and caret bottom 449, the position is (450+5−200+9)/10 = 26, so the view shows
// 255..454.
void EditorControl::ScrollToCaret()
{
    if (FCaretRect.isNull())
        return;
    const int step = FVSmallStep;
    // The document y drawn at the client's top edge.
    const int visibleTop = VScrollPos() * step - FMargins.top();
    const int visibleHeight = viewport()->height();
    if (FCaretRect.top() < visibleTop)
        SetVScrollPos((FCaretRect.top() + FMargins.top()) / step);
    else if (FCaretRect.bottom() >= visibleTop + visibleHeight)
        SetVScrollPos((FCaretRect.bottom() + 1 + FMargins.top() - visibleHeight + step - 1) / step);
}

// The client point equals the document point plus the left margin, and plus the top margin minus
// the scrolled pixels.
QPoint EditorControl::ClientToDocument(QPoint client)
{
    return client - QPoint(FMargins.left(), FMargins.top() - VScrollPos() * FVSmallStep);
}

QPoint EditorControl::DocumentToClient(QPoint document)
{
    return document + QPoint(FMargins.left(), FMargins.top() - VScrollPos() * FVSmallStep);
}

// The maximum is the overflow of margins plus document height over the viewport, rounded up to
// whole steps and never negative. The page step is the number of whole steps that fit in the
// viewport, at least 1. For a total of 1010, a height of 200 and a step of 10, that gives a range
// of 0..81 and a page of 20.
void EditorControl::UpdateScrollBars()
{
    const int step = FVSmallStep;
    const int total = FMargins.top() + DocumentHeight() + FMargins.bottom();
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, (total - height + step - 1) / step));
    bar->setPageStep(std::max(1, height / step));
}

void EditorControl::SetNoScrollBars(bool value)
{
    setVerticalScrollBarPolicy(value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void EditorControl::SetFixedClientWidth(int width)
{
    // Negative widths count as 0, which means the viewport width is used.
    FFixedClientWidth = std::max(0, width);
    UpdateView();
}

bool EditorControl::ShowSpecialCharacters()
{
    return Style().Options.Contains(rvstoShowSpecialCharacters);
}

void EditorControl::SetShowSpecialCharacters(bool value)
{
    if (value)
        Style().Options.Include(rvstoShowSpecialCharacters);
    else
        Style().Options.Exclude(rvstoShowSpecialCharacters);
    viewport()->update();
}

void EditorControl::SetShowGridLines(bool value)
{
    FShowGridLines = value;
    viewport()->update();
}

void EditorControl::SetBackgroundImage(const QImage& image)
{
    FBackgroundImage = image;
    viewport()->update();
}

bool EditorControl::GetItemAt(QPoint client, TRVItemHit& hit, bool exact)
{
    return Geometry().HitTest(ClientToDocument(client), hit, exact);
}

QRect EditorControl::GetItemClientRect(const TCustomRVData& data, int itemNo)
{
    const std::vector<QRect> rects = Geometry().ItemRects(data, itemNo);
    // Only the item's first rectangle is used, the part on its first line, shifted into client
    // coordinates.
    return rects.empty() ? QRect() : rects.front().translated(DocumentToClient(QPoint()));
}

QRect EditorControl::CaretClientRect()
{
    EnsureLayout();
    return FCaretRect.translated(DocumentToClient(QPoint()));
}

void EditorControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateView();
}

// The horizontal delta is ignored because the horizontal bar is always off. The whole viewport is
// repainted, hosted widgets are moved to their new client places and any hint is hidden; VScrolled
// fires only when the vertical position changed.
void EditorControl::scrollContentsBy(int, int dy)
{
    viewport()->update();
    FControls->Sync(
        FDocument->Data,
        [this](const TCustomRVData& data, int itemNo) { return GetItemClientRect(data, itemNo); },
        viewport()->rect());
    if (FHintPopup)
        FHintPopup->HideHint();
    if (dy != 0)
        Q_EMIT VScrolled(VScrollPos());
}

TRVCellSelection EditorControl::Cells()
{
    return FDocument->Model.GetTopLevelEditor().CellSelection();
}

void EditorControl::UpdateView()
{
    // Inside a bulk update only the flag is set; OnUpdateEnd calls back here once the last
    // EndUpdate is done.
    if (IsUpdating()) {
        FViewPending = true;
        return;
    }
    FViewPending = false;
    // Handles must match the model's in-place editors before the selection is fitted and the caret
    // is placed inside a cell.
    SyncInplaceEditors();
    // Raw edits behind the editor's back may leave the selection past the items.
    FDocument->Model.GetTopLevelEditor().FitSelection();
    EnsureLayout();
    UpdateScrollBars();
    UpdateCaret();
    FControls->Sync(
        FDocument->Data,
        [this](const TCustomRVData& data, int itemNo) { return GetItemClientRect(data, itemNo); },
        viewport()->rect());
    viewport()->update();
    NotifySelection();
}

// The anchor and the remembered up/down x are dropped because places taken before the edit may no
// longer match the content.
void EditorControl::AfterChange()
{
    FSelectionAnchor = {};
    FDesiredX = -1;
    UpdateView();
}

void EditorControl::AfterInput()
{
    UpdateView();
    // The caret's place is known once the bulk update ends.
    if (IsUpdating())
        FCaretScrollPending = true;
    else
        ScrollToCaret();
}

// Places the caret for the innermost editor. An empty document gets a 1-pixel-wide caret at the
// data origin, as tall as text style 0 at the document's resolution. A valid selection puts the
// caret at its end. Otherwise the caret rectangle is null, which hides it and makes ScrollToCaret
// do nothing.
void EditorControl::UpdateCaret()
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TCustomRVData& data = top.RVData();
    const TRVSelection selection = top.GetSelectionBounds();
    TRVViewGeometry geometry = Geometry();
    if (data.ItemCount() == 0) {
        TRVLayoutContext context(Style(), DocumentPixelsPerInch());
        FCaretRect =
            QRect(geometry.DataOrigin(data), QSize(1, QFontMetrics(context.TextStyleFont(0)).height()));
    } else if (selection.IsValid()) {
        FCaretRect = geometry.CaretRect(data, selection.EndItemNo, selection.EndOffs);
    } else {
        FCaretRect = QRect();
    }
    // Restarting makes the caret show solid right after each move instead of mid-blink.
    RestartCaretBlink();
}

// The caret shows and blinks only with focus. Restarting the timer gives a full interval before
// the next toggle.
void EditorControl::RestartCaretBlink()
{
    FCaretShown = hasFocus();
    if (hasFocus())
        FCaretTimer.start();
    else
        FCaretTimer.stop();
}

void EditorControl::NotifySelection()
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TCustomRVData* data = &top.RVData();
    const TRVSelection selection = top.GetSelectionBounds();
    const TRVCellSelection cells = top.CellSelection();
    // UpdateView runs often, so the signal fires only when the edited data, the bounds or the cell
    // selection differ from what was last reported.
    if (data == FReportedData && selection == FReportedSelection && cells == FReportedCells)
        return;
    FReportedData = data;
    FReportedSelection = selection;
    FReportedCells = cells;
    Q_EMIT SelectionChanged();
}

TRVPaintOptions EditorControl::PaintOptions()
{
    TRVPaintOptions options;
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    options.Cells = top.CellSelection();
    // A text selection is drawn only when no cell selection is active, so the two never show
    // together.
    if (!options.Cells.IsActive()) {
        options.SelectionData = &top.RVData();
        options.Selection = top.GetNormalizedSelectionBounds();
    }
    options.Focused = hasFocus();
    options.SpecialCharacters = ShowSpecialCharacters();
    options.GridLines = FShowGridLines;
    options.ReadOnly = ReadOnly();
    options.HoverData = FHoverData;
    options.HoverItemNo = FHoverItemNo;
    return options;
}

// Paints in layers: the fill colour, the background image, the document, the caret, the drop caret
// (widened by a pixel each side) and finally the resize handles on top.
void EditorControl::paintEvent(QPaintEvent* event)
{
    EnsureLayout();
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, QColorOf(Style().Color, palette().color(QPalette::Base)));
    if (!FBackgroundImage.isNull())
        painter.drawImage(QPoint(), FBackgroundImage);
    TRVDocumentPainter documentPainter(painter, *FDocument->Layout, Style(), FDocument->Pictures,
                                       PaintOptions());
    documentPainter.Paint(FDocument->Data, DocumentToClient(QPoint()), area);
    // The caret is hidden while cells are selected or a text range is selected, and between blink
    // ticks.
    const bool caretVisible = FCaretShown && hasFocus() && !Cells().IsActive() &&
                              !FDocument->Model.GetTopLevelEditor().SelectionExists();
    if (caretVisible && !FCaretRect.isNull())
        painter.fillRect(FCaretRect.translated(DocumentToClient(QPoint())), palette().color(QPalette::Text));
    if (!FDropCaretRect.isNull())
        painter.fillRect(FDropCaretRect.translated(DocumentToClient(QPoint())).adjusted(-1, 0, 1, 0),
                         palette().color(QPalette::Highlight));
    PaintResizeHandles(painter);
}

// Goes through Layout() so the layout is current before drawing.
void EditorControl::RenderDocument(QPainter& painter, QPoint offset, const QRect& clip)
{
    rv::RenderDocument(painter, FDocument->Data, Layout(), Style(), FDocument->Pictures, offset, clip);
}

void EditorControl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartCaretBlink();
    viewport()->update();
}

void EditorControl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    RestartCaretBlink();
    viewport()->update();
}

bool EditorControl::PasteHTML(const QString& html)
{
    const TCustomRVItemInfo* current = FDocument->Model.GetTopLevelEditor().GetCurrentItem();
    // Pasted text takes the current item's style: a text item's own style, otherwise its
    // associated text style, clamped to at least 0. Without a current item, style 0 and paragraph
    // 0 are used.
    const int styleNo =
        current ? std::max(0, current->IsText() ? current->StyleNo : current->GetAssociatedTextStyleNo()) : 0;
    // A scratch data sharing the control's styles receives the parsed HTML, and ReadHyperlink
    // slots may change each link's style, tag and text.
    TCustomRVData read(nullptr, &Style());
    const int count = ReadHTMLText(html, read, styleNo, current ? current->ParaNo : 0,
                                   [this](const QString& target, int& style, QString& tag, QString& text) {
                                       Q_EMIT ReadHyperlink(target, style, tag, text);
                                   });
    // Style numbers are the document's own, so the stream carries no styles.
    return count > 0 && Model().InsertRVFFromBytesEd(SaveRVFToBytes(read, {}));
}

// Created on first use, unless a caller's own popup was set before.
TRVHintPopup& EditorControl::HintPopup()
{
    if (!FHintPopup)
        FHintPopup = std::make_unique<TRVHintPopup>();
    return *FHintPopup;
}

void EditorControl::SetHintPopup(std::unique_ptr<TRVHintPopup> popup)
{
    FHintPopup = std::move(popup);
}

} // namespace rv
