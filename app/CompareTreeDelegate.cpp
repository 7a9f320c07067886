#include "app/CompareTreeDelegate.h"

#include "app/CompareTreeModel.h"
#include "app/uSession.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "editor/topic/uTopicHintWindow.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZFormHelpers.h"
#include "shell/uDM.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kCurrentSelection(0, 101, 183);
const QColor kOtherSelection(72, 173, 255);
const QColor kSectionRow(179, 217, 255);
const QColor kNewer(202, 0, 0);
const QColor kOnlyHere(0, 0, 217);
const QColor kGrid(0xd8, 0xd8, 0xd8);

// Tree glyphs: collapsed, expanded, single; selected adds 3, modified 6 instead.
constexpr int kSelectedGlyphs = 3;
constexpr int kModifiedGlyphs = 6;
constexpr int kTranslateGlyph = 9;
constexpr int kCompleteGlyph = 10;

// Kinds that group others: drawn bold in the name columns, never in a status colour.
bool IsGroup(TNodeType AType)
{
    return AType == ntTocFile || AType == ntTopicFolder || AType == ntBaggageFolder ||
           AType == ntConfigSection || AType == ntPathItem;
}

QColor fromTColor(qint32 AColor)
{
    return QColor(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

QString cellText(const TTreeData& AData, int ASide, int APlace)
{
    const size_t side = size_t(ASide);
    switch (APlace) {
    case 0:
        return AData.ReadOnly[side] ? AData.Caption[side] + QStringLiteral(" 🔒") : AData.Caption[side];
    case 1:
        return AData.FileSize[side] >= 1
                   ? delphi::Format(QStringLiteral("%.0n"), {double(AData.FileSize[side])})
                   : QString();
    case 2:
        return AData.FileTime[side] > 0 ? delphi::DateTimeToStr(AData.FileTime[side]) : QString();
    case 3:
        return AData.Build[side];
    default:
        return QString();
    }
}

void drawGlyph(QPainter& APainter, const QRect& ASquare, int AIndex)
{
    if (DM)
        APainter.drawImage(ASquare, DM->treeImages.Image(AIndex));
}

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
    if (FHintView != AView) {
        FHintView = AView;
        FHintViewport = AView->viewport();
        FHintViewport->installEventFilter(this);
    }
    const QString hint = AIndex.data(Qt::ToolTipRole).toString();
    FHintIndex = AIndex;
    if (hint.isEmpty()) {
        FHintWindow->HideHint();
        return true;
    }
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
        const bool leftCell = type == QEvent::MouseMove &&
                              FHintView->indexAt(static_cast<QMouseEvent*>(AEvent)->position().toPoint()) !=
                                  QModelIndex(FHintIndex);
        if (leftCell || type == QEvent::Leave || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
            FHintWindow->HideHint();
    }
    return QStyledItemDelegate::eventFilter(AWatched, AEvent);
}

QSize TCompareTreeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& AIndex) const
{
    const TCompareNode* node = FModel.Node(AIndex);
    const bool root = node && IsSectionRoot(node->Data.NodeType);
    return QSize(ScaleSizeToScreen(20), ScaleSizeToScreen(root ? 20 : 18));
}

void TCompareTreeDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                 const QModelIndex& AIndex) const
{
    const TCompareNode* node = FModel.Node(AIndex);
    if (FSession.IsUpdating() || !node)
        return;
    const TSessionModel& session = FSession.Model();
    const TTreeData& data = node->Data;
    const int column = AIndex.column();
    const int side = std::min(column / 6, 2);
    const int place = column % 6;
    const bool selected = AOption.state & QStyle::State_Selected;
    const bool root = IsSectionRoot(data.NodeType);
    const QRect cell = AOption.rect;
    QPainter& painter = *APainter;
    painter.save();

    // Backgrounds: dividers and the fixed older master, odd rows inside groups, section rows,
    // the selection (the current side in the tree's own colour).
    if (place == 5 || (session.ColumnCount() == 3 && side == 0))
        painter.fillRect(cell, gfx::systemQColor(gfx::COLOR_BTNFACE));
    if (node->Level() > 1 && node->Index() % 2 == 1)
        painter.fillRect(cell, gfx::systemQColor(gfx::COLOR_MENUBAR));
    if (root && !selected)
        painter.fillRect(cell, kSectionRow);
    if (selected)
        painter.fillRect(cell,
                         side == FSession.CurrentSide() && place != 5 ? kCurrentSelection : kOtherSelection);
    painter.setPen(kGrid);
    painter.drawLine(cell.topRight(), cell.bottomRight());

    const int margin = ScaleSizeToScreen(4);
    QRect text = cell.adjusted(margin, 0, -margin, 0);
    if (place == 0)
        text.setLeft(text.left() + node->Level() * cell.height());
    const TQZDataAbstractionLayer* store = session.GetDAL(side);
    if (!store) {
        painter.restore();
        return;
    }

    const QString status = data.Status[size_t(side)];
    if (!selected && !status.isEmpty() && !root && !IsGroup(data.NodeType)) {
        const qint32 color = store->Project().GetColorFromStatus(status);
        if (color != TQZProjectDescriptor::kNoColor)
            painter.fillRect(cell.adjusted(0, 0, -1, 0), fromTColor(color));
    }

    QColor ink =
        selected ? AOption.palette.color(QPalette::HighlightedText) : AOption.palette.color(QPalette::Text);
    if (!selected && session.GetDAL(TSessionModel::PartnerSide(side))) {
        const TSideMark mark = session.SideMark(data, side);
        if (mark == smNewer)
            ink = kNewer;
        else if (mark == smOnlyHere)
            ink = kOnlyHere;
    }
    QFont font = AOption.font;
    if (root) {
        font.setBold(true);
        SetFontPoints(font, 10);
    } else if (IsGroup(data.NodeType) && place == 0) {
        font.setBold(true);
    }
    painter.setFont(font);
    painter.setPen(ink);

    const int square = cell.height();
    if (place == 4) {
        const int glyph = data.Translate[size_t(side)]  ? kTranslateGlyph
                          : data.Complete[size_t(side)] ? kCompleteGlyph
                                                        : -1;
        if (glyph >= 0)
            drawGlyph(painter,
                      QRect(cell.left(), cell.top(), square, square)
                          .adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2),
                      glyph);
        painter.restore();
        return;
    }
    if (place == 5) {
        painter.setPen(AOption.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        if (column == 5 && !data.IsEqual)
            painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("≠"));
        painter.restore();
        return;
    }
    const QString caption = cellText(data, side, place);
    if (caption.isEmpty()) {
        painter.restore();
        return;
    }
    if (place == 0) {
        int glyph = node->ChildCount() == 0 ? 2 : node->Expanded ? 1 : 0;
        if (data.Modified[size_t(side)])
            glyph += kModifiedGlyphs;
        else if (selected)
            glyph += kSelectedGlyphs;
        drawGlyph(painter, QRect(text.left(), cell.top(), square, square).adjusted(2, 2, -2, -2), glyph);
        text.setLeft(text.left() + square + margin / 2);
    }
    const Qt::Alignment alignment = place == 1 ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(text, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
    painter.restore();
}
