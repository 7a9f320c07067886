/*
 * Paints every cell of the compare tree itself and shows cell hints in a topic hint window.
 * Columns come in groups of six per side: column / 6 picks the side, capped at 2, and column % 6
 * the place within the group, where place 5 is a divider. paint stacks the backgrounds first, then
 * the model's status brush, the glyph and elided text. helpEvent remembers the view and watches
 * its viewport, so eventFilter can hide the hint once the mouse leaves the hinted cell or the
 * tree.
 */
#include "app/CompareTreeDelegate.h"

#include "app/uSession.h"
#include "editor/topic/uTopicHintWindow.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "session/CompareTreeModel.h"
#include "shell/QZFormHelpers.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kCurrentSelection(0, 101, 183);
const QColor kOtherSelection(72, 173, 255);
const QColor kSectionRow(179, 217, 255);
const QColor kGrid(0xd8, 0xd8, 0xd8);

} // namespace

TCompareTreeDelegate::TCompareTreeDelegate(TFrmSession& ASession, TCompareTreeModel& AModel, QObject* AParent)
    : QStyledItemDelegate(AParent), FSession(ASession), FModel(AModel),
      FHintWindow(std::make_unique<TTopicHintWindow>())
{}

TCompareTreeDelegate::~TCompareTreeDelegate() = default;

bool TCompareTreeDelegate::helpEvent(QHelpEvent* AEvent, QAbstractItemView* AView,
                                     const QStyleOptionViewItem&, const QModelIndex& AIndex)
{
    if (AEvent->type() != QEvent::ToolTip)
        return false;
    // Only a change of view installs the filter, so the viewport watched is that of the last view
    // that asked for a hint.
    if (FHintView != AView) {
        FHintView = AView;
        FHintViewport = AView->viewport();
        FHintViewport->installEventFilter(this);
    }
    const QString hint = AIndex.data(Qt::ToolTipRole).toString();
    // The index is stored even for an empty hint, so later mouse moves are compared against the
    // cell last asked about.
    FHintIndex = AIndex;
    // An empty hint hides any earlier one and still reports the event as handled, so no default
    // tooltip appears.
    if (hint.isEmpty()) {
        FHintWindow->HideHint();
        return true;
    }
    // Example: column 8 is side 1, since 8 / 6 = 1, and that side's store and source feed the
    // hint's preview.
    const int side = std::min(AIndex.column() / 6, 2);
    FHintWindow->SetPreviewSource(FSession.HintStore(side), FSession.HintSource(side));
    FHintWindow->ActivateHint(AEvent->globalPos(), hint);
    return true;
}

bool TCompareTreeDelegate::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The viewport is known by its address: it also hears events while the view is being
    // destroyed, when the view can no longer be asked for anything.
    if (AWatched == FHintViewport && FHintWindow->isVisible()) {
        const QEvent::Type type = AEvent->type();
        // A move counts as leaving only when the index under the mouse differs from the stored
        // one; once that row is gone, the stored index turns invalid and any move over a cell
        // hides the hint.
        const bool leftCell = type == QEvent::MouseMove &&
                              FHintView->indexAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint()) !=
                                  QModelIndex(FHintIndex);
        if (leftCell || type == QEvent::Leave || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
            FHintWindow->HideHint();
    }
    // Events always go on to the base delegate; hiding the hint never consumes one.
    return QStyledItemDelegate::eventFilter(AWatched, AEvent);
}

QSize TCompareTreeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& AIndex) const
{
    const TCompareNode* node = FModel.Node(AIndex);
    // A section root gets 20 scaled pixels of height and any other row 18; an index without a node
    // counts as an ordinary row.
    const bool root = node && IsSectionRoot(node->Data.NodeType);
    return QSize(ScaleSizeToScreen(20), ScaleSizeToScreen(root ? 20 : 18));
}

void TCompareTreeDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                 const QModelIndex& AIndex) const
{
    const TCompareNode* node = FModel.Node(AIndex);
    // Nothing at all is drawn, not even the grid line, while the session is updating or when the
    // index has no node.
    if (FSession.IsUpdating() || !node)
        return;
    const int column = AIndex.column();
    // Example: column 13 gives side 2 and place 1; column 5 gives side 0 and place 5, the divider
    // after the first group.
    const int side = std::min(column / 6, 2);
    const int place = column % 6;
    const bool selected = AOption.state & QStyle::State_Selected;
    const bool root = IsSectionRoot(node->Data.NodeType);
    const QRect cell = AOption.rect;
    QPainter& painter = *APainter;
    painter.save();

    // Later fills paint over earlier ones, so this order sets the priority: divider or first side
    // of a three-column session, then odd rows below the first level, then section rows, then the
    // selection.
    if (place == 5 || (FSession.ColumnCount() == 3 && side == 0))
        painter.fillRect(cell, gfx::systemQColor(gfx::COLOR_BTNFACE));
    if (node->Level() > 1 && node->Index() % 2 == 1)
        painter.fillRect(cell, gfx::systemQColor(gfx::COLOR_MENUBAR));
    if (root && !selected)
        painter.fillRect(cell, kSectionRow);
    if (selected)
        painter.fillRect(cell,
                         side == FSession.CurrentSide() && place != 5 ? kCurrentSelection : kOtherSelection);
    // Each cell draws only its right edge, which forms the vertical grid.
    painter.setPen(kGrid);
    painter.drawLine(cell.topRight(), cell.bottomRight());

    const QVariant status = AIndex.data(Qt::BackgroundRole);
    // The model's status brush covers the background only when the cell is unselected, one pixel
    // short on the right so the grid line stays visible.
    if (!selected && status.isValid())
        painter.fillRect(cell.adjusted(0, 0, -1, 0), status.value<QBrush>());
    const QVariant foreground = AIndex.data(Qt::ForegroundRole);
    // Selected cells use the palette's highlighted text colour regardless of the model's
    // foreground role.
    const QColor ink = selected               ? AOption.palette.color(QPalette::HighlightedText)
                       : foreground.isValid() ? foreground.value<QBrush>().color()
                                              : AOption.palette.color(QPalette::Text);
    // An unset font role resolves to the option's font.
    painter.setFont(AIndex.data(Qt::FontRole).value<QFont>().resolve(AOption.font));
    painter.setPen(ink);

    const int margin = ScaleSizeToScreen(4);
    // Glyph squares are as wide as the row is high.
    const int square = cell.height();
    const QIcon glyph = AIndex.data(Qt::DecorationRole).value<QIcon>();
    const auto drawGlyph = [&](const QRect& ASquare) {
        const QSize size = glyph.availableSizes().value(0);
        painter.drawPixmap(ASquare, glyph.pixmap(size, 1.0, selected ? QIcon::Selected : QIcon::Normal));
    };
    const QString caption = AIndex.data(Qt::DisplayRole).toString();
    // Place 4 draws its glyph at the cell's left, inset by half a margin on each side, even when
    // the cell has no caption.
    if (place == 4 && !glyph.isNull())
        drawGlyph(QRect(cell.left(), cell.top(), square, square)
                      .adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2));
    // Cells without text stop here; the painter must be restored on this path as well.
    if (caption.isEmpty()) {
        painter.restore();
        return;
    }
    // The divider's text uses the whole cell; every other place is inset by the margin on both
    // sides.
    QRect text = place == 5 ? cell : cell.adjusted(margin, 0, -margin, 0);
    if (place == 0) {
        // The name column indents one square per tree level, then draws the glyph and moves the
        // text past it; for example, level 2 on an 18-pixel row shifts 36 pixels, then 18 plus
        // half a margin more.
        text.setLeft(text.left() + node->Level() * square);
        if (!glyph.isNull())
            drawGlyph(QRect(text.left(), cell.top(), square, square).adjusted(2, 2, -2, -2));
        text.setLeft(text.left() + square + margin / 2);
    }
    const auto alignment = AIndex.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Text is kept to one line and elided on the right to fit the width that remains.
    painter.drawText(text, int(alignment | Qt::TextSingleLine),
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
    painter.restore();
}
