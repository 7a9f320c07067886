/*
 * A scroll-area editor control for a rich-text document. One root Editor owns the document,
 * layout, style and model, and hidden child Editors stand for the in-place cell editors nested
 * inside tables. Most methods forward to RootEditor, which does the layout, scrolling, caret and
 * painting; a child only holds its depth and cell data, and Model finds its TRVEditor by following
 * InplaceEditor that many levels down. Model changes come back through OnChange to AfterChange and
 * UpdateView, which syncs the child editors, clamps the selection, lays out, sizes the scroll bar,
 * places the caret, repaints and reports selection changes. Vertical scroll values count steps of
 * FVSmallStep pixels.
 */
#include "richtext/view/Editor.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVQtColor.h"
#include "richtext/render/RVViewGeometry.h"
#include "richtext/view/EditorDocument.h"
#include "richtext/view/RVClipboard.h"
#include "richtext/view/RVHintPopup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace rv {

Editor::Editor(QWidget* parent) : QAbstractScrollArea(parent), FDocument(std::make_unique<TDocument>())
{
    FDocument->Data.SetEditor(this);
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    TRVEditor& model = FDocument->Model;
    model.OnChanging = [this](bool& allow) {
        Q_EMIT Changing(allow);
    };
    model.OnChange = [this] {
        AfterChange();
        Q_EMIT Changed();
    };
    model.OnItemInserted = [this](TCustomRVData& data, int itemNo) {
        Q_EMIT ItemAction(rviaInserted, &data, itemNo);
    };

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);

    // Each timeout toggles the caret, so one full blink takes the system flash time, with at least
    // 100 ms between toggles.
    FCaretTimer.setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
    connect(&FCaretTimer, &QTimer::timeout, this, [this] {
        FCaretShown = !FCaretShown;
        // Only the caret's client rectangle, grown by a pixel on each side, is repainted.
        viewport()->update(FCaretRect.translated(DocumentToClient(QPoint())).adjusted(-1, -1, 1, 1));
    });
    FAutoScrollTimer.setInterval(50);
    connect(&FAutoScrollTimer, &QTimer::timeout, this, &Editor::AutoScroll);
}

// A child editor gets no document of its own, so FDocument stays empty and its methods must reach
// the document through RootEditor.
Editor::Editor(Editor& root, int depth, TCustomRVData& cell)
    : QAbstractScrollArea(&root), FRoot(&root), FDepth(depth), FCellData(&cell)
{
    // The root control draws and takes the input for the cell.
    hide();
}

Editor::~Editor()
{
    EndDrag();
    if (FDocument)
        FDocument->Data.SetEditor(nullptr);
}

Editor& Editor::RootEditor()
{
    return FRoot ? *FRoot : *this;
}

TCustomRVData& Editor::RVData()
{
    return Model().RVData();
}

TRVStyle& Editor::Style()
{
    return *RootEditor().FDocument->Style;
}

void Editor::SetStyle(TRVStyle* style)
{
    if (FRoot)
        return FRoot->SetStyle(style);
    FDocument->Style = style ? style : &FDocument->OwnStyle;
    FDocument->Data.SetRVStyle(FDocument->Style);
    // The new layout for the new style keeps the resolution the old layout had, and then the whole
    // document is formatted again.
    const int pixelsPerInch = FDocument->Layout->PixelsPerInch();
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    FDocument->Layout->SetPixelsPerInch(pixelsPerInch);
    Format();
}

TRVEditor& Editor::Model()
{
    if (!FRoot)
        return FDocument->Model;
    TRVEditor* editor = &FRoot->FDocument->Model;
    // Follows the model's in-place editors down FDepth levels; if the chain is shorter, it stops
    // early and answers the deepest editor found.
    for (int level = 0; level < FDepth && editor->InplaceEditor(); ++level)
        editor = editor->InplaceEditor();
    return *editor;
}

void Editor::LoadRVF(const QByteArray& bytes)
{
    if (FRoot)
        return FRoot->LoadRVF(bytes);
    // Cell editing ends before the data is replaced, so that no in-place editor is left on the old
    // cells.
    FDocument->Model.EndCellEditing();
    LoadRVFFromBytes(FDocument->Data, bytes);
    FDocument->Model.ClearUndo();
    FCellSelection = {};
    FSelectionAnchor = {};
    // The document may bring a resolution of its own.
    FDocument->Layout = std::make_unique<TRVLayout>(FDocument->Data, *FDocument->Style);
    FDocument->Model.SetSelectionBounds(0, 0, 0, 0);
    Format();
    SetVScrollPos(0);
    UpdateView();
}

QByteArray Editor::SaveRVF(bool selectionOnly)
{
    if (!selectionOnly)
        return SaveRVFToBytes(RVData(), DefaultRVFOptions());
    // Only the selection of the innermost editing document is saved; the result is empty when
    // SelectionRange finds no range.
    TRVEditor& top = Model().GetTopLevelEditor();
    TRVFRange range;
    if (!SelectionRange(top.RVData(), top.GetSelectionBounds(), range))
        return QByteArray();
    return SaveRVFToBytes(top.RVData(), DefaultRVFOptions(), range);
}

void Editor::Clear()
{
    if (FRoot)
        return FRoot->Clear();
    FDocument->Model.EndCellEditing();
    FDocument->Data.Clear();
    FCellSelection = {};
    FSelectionAnchor = {};
    FDocument->Model.SetSelection({});
    SetVScrollPos(0);
    UpdateView();
}

Editor* Editor::InplaceEditor()
{
    RootEditor().SyncInplaceEditors();
    return FInplace.get();
}

Editor& Editor::TopLevelEditor()
{
    Editor* editor = &RootEditor();
    editor->SyncInplaceEditors();
    while (editor->FInplace)
        editor = editor->FInplace.get();
    return *editor;
}

void Editor::SyncInplaceEditors()
{
    if (FRoot)
        return FRoot->SyncInplaceEditors();
    Editor* view = this;
    TRVEditor* model = &FDocument->Model;
    // Walks down the model's in-place editors, keeping one hidden child per level with depth
    // counted from 1; a child is remade when its cell data differs, and children below the deepest
    // model editor are dropped.
    for (int depth = 1;; ++depth) {
        TRVEditor* inner = model->InplaceEditor();
        if (!inner) {
            view->FInplace.reset();
            return;
        }
        if (!view->FInplace || view->FInplace->FCellData != &inner->RVData())
            view->FInplace.reset(new Editor(*this, depth, inner->RVData()));
        view = view->FInplace.get();
        model = inner;
    }
}

bool Editor::ReadOnly()
{
    return Model().ReadOnly();
}

void Editor::SetReadOnly(bool value)
{
    Model().SetReadOnly(value);
    RootEditor().viewport()->update();
}

TRVViewGeometry Editor::Geometry()
{
    Editor& root = RootEditor();
    root.EnsureLayout();
    return TRVViewGeometry(*root.FDocument->Layout, *root.FDocument->Style);
}

int Editor::LayoutWidth()
{
    Editor& root = RootEditor();
    // A fixed client width overrides the viewport's, and the result never drops below 1: a 100 px
    // viewport with margins of 60 and 50 still lays out at width 1.
    const int client = root.FFixedClientWidth > 0 ? root.FFixedClientWidth : root.viewport()->width();
    return std::max(1, client - root.FMargins.left() - root.FMargins.right());
}

void Editor::EnsureLayout()
{
    Editor& root = RootEditor();
    root.FDocument->Layout->Reformat(LayoutWidth());
}

void Editor::Format()
{
    Editor& root = RootEditor();
    root.FDocument->Layout->Format(LayoutWidth());
    root.UpdateView();
}

// Only refreshes the view, and UpdateView itself runs EnsureLayout.
void Editor::Reformat()
{
    RootEditor().UpdateView();
}

const TRVLayout& Editor::Layout()
{
    EnsureLayout();
    return *RootEditor().FDocument->Layout;
}

int Editor::DocumentHeight()
{
    return Layout().DocumentHeight();
}

QMargins Editor::Margins() const
{
    return FRoot ? FRoot->FMargins : FMargins;
}

void Editor::SetMargins(const QMargins& margins)
{
    Editor& root = RootEditor();
    root.FMargins = margins;
    root.UpdateView();
}

QPoint Editor::DataOrigin(const TCustomRVData& data)
{
    return Geometry().DataOrigin(data);
}

bool Editor::GetItemLine(const TCustomRVData& data, int itemNo, int& top, int& height)
{
    return Geometry().ItemLine(data, itemNo, top, height);
}

int Editor::GetLastLineBottom(const TCustomRVData& data)
{
    const TRVLayout& layout = Layout();
    return DataOrigin(data).y() + layout.GetLastLineBottom(data);
}

int Editor::DocumentPixelsPerInch()
{
    return RootEditor().FDocument->Layout->PixelsPerInch();
}

void Editor::SetDocumentPixelsPerInch(int pixelsPerInch)
{
    Editor& root = RootEditor();
    // Non-positive or unchanged values do nothing; any other value reformats the whole document at
    // the new resolution.
    if (pixelsPerInch <= 0 || pixelsPerInch == root.DocumentPixelsPerInch())
        return;
    root.FDocument->Layout->SetPixelsPerInch(pixelsPerInch);
    root.Format();
}

int Editor::VScrollPos()
{
    return RootEditor().verticalScrollBar()->value();
}

void Editor::SetVScrollPos(int pos)
{
    Editor& root = RootEditor();
    root.UpdateScrollBars();
    root.verticalScrollBar()->setValue(pos);
}

int Editor::VScrollMax()
{
    Editor& root = RootEditor();
    root.UpdateScrollBars();
    return root.verticalScrollBar()->maximum();
}

int Editor::VSmallStep()
{
    return RootEditor().FVSmallStep;
}

void Editor::SetVSmallStep(int step)
{
    Editor& root = RootEditor();
    // The pixel position survives the step change: value 10 at step 4 is 40 px, and a new step of
    // 8 scrolls to value 5.
    const int y = root.VScrollPos() * root.FVSmallStep;
    root.FVSmallStep = std::max(1, step);
    root.ScrollTo(y);
}

void Editor::ScrollTo(int y)
{
    // Pixels are rounded down to whole steps, and negative values go to 0.
    SetVScrollPos(std::max(0, y) / VSmallStep());
}

bool Editor::ScrollToItem(const TCustomRVData& data, int itemNo)
{
    int top = 0;
    int height = 0;
    if (!GetItemLine(data, itemNo, top, height))
        return false;
    ScrollTo(top);
    return true;
}

bool Editor::ScrollToCheckpoint(const QString& name)
{
    const TCustomRVData* found = nullptr;
    int foundItemNo = -1;
    // Stops at the first checkpoint with that name in walking order.
    WalkItems(RootEditor().FDocument->Data, [&](TCustomRVData& data, int itemNo) {
        const TRVCheckpoint* checkpoint = data.GetItem(itemNo).Checkpoint.get();
        if (!checkpoint || checkpoint->Name != name)
            return true;
        found = &data;
        foundItemNo = itemNo;
        return false;
    });
    return found && ScrollToItem(*found, foundItemNo);
}

void Editor::ScrollToCaret()
{
    Editor& root = RootEditor();
    if (root.FCaretRect.isNull())
        return;
    const int step = root.FVSmallStep;
    // The visible document top is the scrolled pixels minus the top margin, because the margin
    // sits above document row 0.
    const int visibleTop = root.VScrollPos() * step - root.FMargins.top();
    const int visibleHeight = root.viewport()->height();
    // Scrolls up so the caret's top shows, or down just far enough for its bottom to be the last
    // visible row, rounding up to a step: step 10, margin 5, caret bottom 99 and height 50 give
    // (100 + 5 - 50 + 9) / 10 = 6.
    if (root.FCaretRect.top() < visibleTop)
        root.SetVScrollPos((root.FCaretRect.top() + root.FMargins.top()) / step);
    else if (root.FCaretRect.bottom() >= visibleTop + visibleHeight)
        root.SetVScrollPos((root.FCaretRect.bottom() + 1 + root.FMargins.top() - visibleHeight + step - 1) /
                           step);
}

QPoint Editor::ClientToDocument(QPoint client)
{
    Editor& root = RootEditor();
    // Client position = document position + margins - scrolled pixels; DocumentToClient below is
    // the inverse.
    return client - QPoint(root.FMargins.left(), root.FMargins.top() - root.VScrollPos() * root.FVSmallStep);
}

QPoint Editor::DocumentToClient(QPoint document)
{
    Editor& root = RootEditor();
    return document +
           QPoint(root.FMargins.left(), root.FMargins.top() - root.VScrollPos() * root.FVSmallStep);
}

void Editor::UpdateScrollBars()
{
    Editor& root = RootEditor();
    const int step = root.FVSmallStep;
    const int total = root.FMargins.top() + root.DocumentHeight() + root.FMargins.bottom();
    const int height = root.viewport()->height();
    QScrollBar* bar = root.verticalScrollBar();
    // The maximum rounds up, so the document's last pixels can still be scrolled into view: total
    // 1005, height 500 and step 10 give (505 + 9) / 10 = 51.
    bar->setRange(0, std::max(0, (total - height + step - 1) / step));
    bar->setPageStep(std::max(1, height / step));
}

void Editor::SetNoScrollBars(bool value)
{
    Editor& root = RootEditor();
    root.setVerticalScrollBarPolicy(value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void Editor::SetFixedClientWidth(int width)
{
    Editor& root = RootEditor();
    root.FFixedClientWidth = std::max(0, width);
    root.UpdateView();
}

bool Editor::ShowSpecialCharacters()
{
    return Style().Options.Contains(rvstoShowSpecialCharacters);
}

void Editor::SetShowSpecialCharacters(bool value)
{
    if (value)
        Style().Options.Include(rvstoShowSpecialCharacters);
    else
        Style().Options.Exclude(rvstoShowSpecialCharacters);
    RootEditor().viewport()->update();
}

void Editor::SetShowGridLines(bool value)
{
    Editor& root = RootEditor();
    root.FShowGridLines = value;
    root.viewport()->update();
}

void Editor::SetBackgroundImage(const QImage& image)
{
    Editor& root = RootEditor();
    root.FBackgroundImage = image;
    root.viewport()->update();
}

bool Editor::GetItemAt(QPoint client, TRVItemHit& hit, bool exact)
{
    return Geometry().HitTest(ClientToDocument(client), hit, exact);
}

QRect Editor::GetItemClientRect(const TCustomRVData& data, int itemNo)
{
    const std::vector<QRect> rects = Geometry().ItemRects(data, itemNo);
    // Only the item's first rectangle is answered, the part on its first line.
    return rects.empty() ? QRect() : rects.front().translated(DocumentToClient(QPoint()));
}

QRect Editor::CaretClientRect()
{
    Editor& root = RootEditor();
    root.EnsureLayout();
    return root.FCaretRect.translated(DocumentToClient(QPoint()));
}

void Editor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Children are hidden, so only the root lays out again on a resize.
    if (!FRoot)
        UpdateView();
}

void Editor::scrollContentsBy(int, int dy)
{
    viewport()->update();
    if (FHintPopup)
        FHintPopup->HideHint();
    // VScrolled reports the new value in steps, and only for vertical moves.
    if (dy != 0)
        Q_EMIT VScrolled(VScrollPos());
}

void Editor::ValidateCellSelection()
{
    const TRVCellSelection& cells = FCellSelection;
    if (!cells.IsActive())
        return;
    // The cell selection is dropped when its table is gone or when editing has moved into another
    // document; otherwise it is clamped to the table's current rows and columns.
    const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
    if (!table || &Model().GetTopLevelEditor().RVData() != cells.Data) {
        FCellSelection = {};
        return;
    }
    FCellSelection.AnchorRow = std::min(cells.AnchorRow, table->RowCount() - 1);
    FCellSelection.EndRow = std::min(cells.EndRow, table->RowCount() - 1);
    FCellSelection.AnchorCol = std::min(cells.AnchorCol, table->ColCount() - 1);
    FCellSelection.EndCol = std::min(cells.EndCol, table->ColCount() - 1);
}

void Editor::UpdateView()
{
    if (FRoot)
        return FRoot->UpdateView();
    // In-place editors are synced first so that GetTopLevelEditor below reflects the current cell.
    SyncInplaceEditors();
    // Raw edits behind the editor's back may leave the selection past the items.
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    top.SetSelection(top.GetSelectionBounds());
    ValidateCellSelection();
    EnsureLayout();
    UpdateScrollBars();
    UpdateCaret();
    viewport()->update();
    NotifySelection();
}

void Editor::AfterChange()
{
    FSelectionAnchor = {};
    FDesiredX = -1;
    UpdateView();
}

void Editor::AfterInput()
{
    UpdateView();
    ScrollToCaret();
}

void Editor::UpdateCaret()
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TCustomRVData& data = top.RVData();
    const TRVSelection selection = top.GetSelectionBounds();
    TRVViewGeometry geometry = Geometry();
    // An empty document has no item to place the caret at, so the caret stands at the document's
    // origin, as tall as the font of text style 0.
    if (data.ItemCount() == 0) {
        TRVLayoutContext context(Style(), DocumentPixelsPerInch());
        FCaretRect =
            QRect(geometry.DataOrigin(data), QSize(1, QFontMetrics(context.TextStyleFont(0)).height()));
    } else if (selection.IsValid()) {
        FCaretRect = geometry.CaretRect(data, selection.EndItemNo, selection.EndOffs);
    } else {
        // A null caret rectangle means no caret: ScrollToCaret skips it and paintEvent draws
        // nothing.
        FCaretRect = QRect();
    }
    RestartCaretBlink();
}

void Editor::RestartCaretBlink()
{
    // On focus the caret shows at once and blinks; without focus it stays hidden and the timer
    // stops.
    FCaretShown = hasFocus();
    if (hasFocus())
        FCaretTimer.start();
    else
        FCaretTimer.stop();
}

void Editor::NotifySelection()
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TCustomRVData* data = &top.RVData();
    const TRVSelection selection = top.GetSelectionBounds();
    // SelectionChanged is emitted only when the document, the selection bounds or the cell
    // selection differ from what was last reported.
    if (data == FReportedData && selection == FReportedSelection && FCellSelection == FReportedCells)
        return;
    FReportedData = data;
    FReportedSelection = selection;
    FReportedCells = FCellSelection;
    Q_EMIT SelectionChanged();
}

TRVPaintOptions Editor::PaintOptions()
{
    TRVPaintOptions options;
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    // While cells are selected, no text selection is passed for painting.
    if (!FCellSelection.IsActive()) {
        options.SelectionData = &top.RVData();
        options.Selection = top.GetNormalizedSelectionBounds();
    }
    options.Cells = FCellSelection;
    options.Focused = hasFocus();
    options.SpecialCharacters = ShowSpecialCharacters();
    options.GridLines = FShowGridLines;
    return options;
}

void Editor::paintEvent(QPaintEvent* event)
{
    // Children never paint; the root draws the whole document, cells included.
    if (FRoot)
        return;
    EnsureLayout();
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, QColorOf(Style().Color, palette().color(QPalette::Base)));
    if (!FBackgroundImage.isNull())
        painter.drawImage(QPoint(), FBackgroundImage);
    TRVDocumentPainter documentPainter(painter, *FDocument->Layout, Style(), FDocument->Pictures,
                                       PaintOptions());
    documentPainter.Paint(FDocument->Data, DocumentToClient(QPoint()), area);
    // The caret shows only in the blink's on phase, with focus, and with neither a text nor a cell
    // selection.
    const bool caretVisible = FCaretShown && hasFocus() && !FCellSelection.IsActive() &&
                              !FDocument->Model.GetTopLevelEditor().SelectionExists();
    if (caretVisible && !FCaretRect.isNull())
        painter.fillRect(FCaretRect.translated(DocumentToClient(QPoint())), palette().color(QPalette::Text));
}

void Editor::RenderDocument(QPainter& painter, QPoint offset, const QRect& clip)
{
    Editor& root = RootEditor();
    // The qualified call reaches the free function, not this member, and draws the root's document
    // at the given offset.
    rv::RenderDocument(painter, root.FDocument->Data, root.Layout(), root.Style(), root.FDocument->Pictures,
                       offset, clip);
}

void Editor::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RestartCaretBlink();
    viewport()->update();
}

void Editor::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    RestartCaretBlink();
    viewport()->update();
}

TRVHintPopup& Editor::HintPopup()
{
    Editor& root = RootEditor();
    // The popup is made on first use and held by the root, so all child editors share one.
    if (!root.FHintPopup)
        root.FHintPopup = std::make_unique<TRVHintPopup>();
    return *root.FHintPopup;
}

void Editor::SetHintPopup(std::unique_ptr<TRVHintPopup> popup)
{
    RootEditor().FHintPopup = std::move(popup);
}

} // namespace rv
