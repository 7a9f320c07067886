/*
 * Presents the session's compare tree to Qt views. Each index carries its node's handle as the
 * internal id, and Node resolves it through the tree, so an index whose node was deleted yields
 * null instead of a pointer. Columns come in groups of six per side: column / 6, capped at 2,
 * picks the side and column % 6 the place in the group, so column 16 is side 2, place 4. data
 * answers the kind, ID and tooltip roles first, then answers nothing while the session updates or
 * the side has no store. TreeUpdate brackets structural changes in a model reset, and CellsChanged
 * emits one dataChanged over the top-level rows.
 */
#include "session/CompareTreeModel.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionModel.h"

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

namespace {

// Ink for a side marked smNewer; any other mark except smNone takes kOnlyHere.
const QColor kNewer(202, 0, 0);
const QColor kOnlyHere(0, 0, 217);

// Kinds that group others: bold in the name columns, never in a status colour.
bool IsGroup(TNodeType AType)
{
    return AType == ntTocFile || AType == ntTopicFolder || AType == ntBaggageFolder ||
           AType == ntConfigSection || AType == ntPathItem;
}

// Unpacks a colour with red in the low byte, green in the next and blue in the third; 0x00FF8000
// gives red 0, green 128, blue 255.
QColor FromTColor(qint32 AColor)
{
    return QColor(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

QString CellText(const TTreeData& AData, int AColumn)
{
    // The cap keeps the last group on side 2: column 12 and column 16 both read side 2.
    const size_t side = size_t(std::min(AColumn / 6, 2));
    switch (AColumn % 6) {
    case 0:
        return AData.ReadOnly[side] ? AData.Caption[side] + QStringLiteral(" 🔒") : AData.Caption[side];
    case 1:
        // Sizes below 1 show nothing; others show with grouped digits and no decimals.
        return AData.FileSize[side] >= 1
                   ? delphi::Format(QStringLiteral("%.0n"), {double(AData.FileSize[side])})
                   : QString();
    case 2:
        return AData.FileTime[side] > 0 ? delphi::DateTimeToStr(AData.FileTime[side]) : QString();
    case 3:
        return AData.Build[side];
    case 5:
        // Only column 5, the divider after the first side, shows the unequal sign; column 11 is
        // also place 5 but stays blank.
        return AColumn == 5 && !AData.IsEqual ? QStringLiteral("≠") : QString();
    default:
        return QString();
    }
}

} // namespace

TCompareTreeModel::TCompareTreeModel(TSessionModel& ASession, QObject* AParent)
    : QAbstractItemModel(AParent), FSession(ASession)
{}

TCompareNode* TCompareTreeModel::Node(const QModelIndex& AIndex) const
{
    // An invalid index stands for the invisible root; the tree returns null for a handle whose
    // node was deleted.
    return AIndex.isValid() ? FSession.Tree().Node(AIndex.internalId()) : nullptr;
}

QModelIndex TCompareTreeModel::IndexOf(const TCompareNode* ANode, int AColumn) const
{
    // The invisible root maps to the invalid index, matching the view's top level; the row is the
    // node's position among its siblings.
    if (!ANode || !ANode->Parent())
        return QModelIndex();
    return createIndex(ANode->Index(), AColumn, quintptr(ANode->Handle()));
}

void TCompareTreeModel::TreeUpdate(bool ABegin)
{
    if (ABegin)
        beginResetModel();
    else
        endResetModel();
}

void TCompareTreeModel::CellsChanged()
{
    const int rows = rowCount();
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, kColumnCount - 1));
}

QModelIndex TCompareTreeModel::index(int ARow, int AColumn, const QModelIndex& AParent) const
{
    // An invalid parent means the tree's invisible root, so the section roots are the top-level
    // rows.
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    if (!parent || ARow < 0 || ARow >= parent->ChildCount() || AColumn < 0 || AColumn >= kColumnCount)
        return QModelIndex();
    return IndexOf(parent->Child(ARow), AColumn);
}

QModelIndex TCompareTreeModel::parent(const QModelIndex& AIndex) const
{
    const TCompareNode* node = Node(AIndex);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TCompareTreeModel::rowCount(const QModelIndex& AParent) const
{
    // Only column 0 reports rows, following the Qt rule that children hang off the first column.
    if (AParent.column() > 0)
        return 0;
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    return parent ? parent->ChildCount() : 0;
}

bool TCompareTreeModel::hasChildren(const QModelIndex& AParent) const
{
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    return parent && parent->ChildCount() > 0;
}

int TCompareTreeModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant TCompareTreeModel::data(const QModelIndex& AIndex, int ARole) const
{
    const TCompareNode* node = Node(AIndex);
    if (!node)
        return QVariant();
    const TTreeData& data = node->Data;
    const int column = AIndex.column();
    const int side = std::min(column / 6, 2);
    const int place = column % 6;
    // These three roles are answered before the updating and store checks, so the kind, ID and
    // hint stay readable during an update.
    if (ARole == NodeTypeRole)
        return int(data.NodeType);
    if (ARole == NodeIDRole)
        return data.ID;
    if (ARole == Qt::ToolTipRole)
        return Hint(*node, column);
    const TQZDataAbstractionLayer* store = FSession.GetDAL(side);
    // Each side has its own store; side 2 also serves the shortened last group.
    if (FSession.IsUpdating() || !store)
        return QVariant();
    const bool root = IsSectionRoot(data.NodeType);
    const QString& status = data.Status[size_t(side)];
    switch (ARole) {
    case Qt::DisplayRole:
        return CellText(data, column);
    case Qt::DecorationRole:
        return Decoration(*node, side, place);
    case Qt::ForegroundRole:
        // The divider column keeps the default ink.
        if (place != 5) {
            const TSideMark mark = FSession.SideMark(data, side);
            if (mark != smNone)
                return QBrush(mark == smNewer ? kNewer : kOnlyHere);
        }
        return QVariant();
    case Qt::BackgroundRole:
        // Section roots and group kinds never get a status colour; kNoColor means the status has
        // no colour assigned.
        if (!status.isEmpty() && !root && !IsGroup(data.NodeType)) {
            const qint32 color = store->Project().GetColorFromStatus(status);
            if (color != TQZProjectDescriptor::kNoColor)
                return QBrush(FromTColor(color));
        }
        return QVariant();
    case Qt::FontRole:
        // Section roots are bold at 10 points in every column; group kinds are bold only in their
        // name column.
        if (root || (IsGroup(data.NodeType) && place == 0)) {
            QFont font;
            font.setBold(true);
            if (root)
                SetFontPoints(font, 10);
            return font;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(place == 1   ? Qt::AlignRight | Qt::AlignVCenter
                                   : place == 5 ? Qt::AlignCenter
                                                : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        // Only the "T" column carries a check state, from the side's translation flag.
        if (place == 4)
            return data.Translate[size_t(side)] ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::AccessibleDescriptionRole:
        return place == 0 && !status.isEmpty() ? QVariant(status) : QVariant();
    default:
        return QVariant();
    }
}

// Glyph numbers come from the tree glyph list: collapsed 0, expanded 1, single 2. A modified entry
// adds kModifiedGlyphs and uses the same glyph when selected. An unmodified entry adds
// kSelectedGlyphs for its selected image, so an expanded unmodified node shows 1, and 4 when
// selected. An expanded modified node shows 7 in both states.
QVariant TCompareTreeModel::Decoration(const TCompareNode& ANode, int ASide, int APlace) const
{
    const TTreeData& data = ANode.Data;
    const size_t side = size_t(ASide);
    int normal = -1;
    int selected = -1;
    if (APlace == 4) {
        // The translation glyph wins over the complete glyph; with neither flag set the cell has
        // no glyph.
        normal = data.Translate[side] ? tgTranslate : data.Complete[side] ? tgComplete : -1;
        selected = normal;
    } else if (APlace == 0 && !CellText(data, ASide * 6).isEmpty()) {
        normal = ANode.ChildCount() == 0 ? tgSingle : ANode.Expanded ? tgExpanded : tgCollapsed;
        if (data.Modified[side])
            normal += kModifiedGlyphs;
        selected = data.Modified[side] ? normal : normal + kSelectedGlyphs;
    }
    // Without a glyph list, or with no glyph chosen, the cell has no decoration.
    if (normal < 0 || !Glyphs)
        return QVariant();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Glyphs->Image(normal)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(Glyphs->Image(selected)), QIcon::Selected);
    return icon;
}

QVariant TCompareTreeModel::Hint(const TCompareNode& ANode, int AColumn) const
{
    if (!ShowHints)
        return QVariant();
    QString hint = FSession.GetHint(ANode, AColumn);
    // The preview is appended only to a non-empty hint, for the side capped at 2 as in the cells.
    if (!hint.isEmpty() && HintPreview)
        hint += HintPreview(ANode.Data, std::min(AColumn / 6, 2));
    return hint.isEmpty() ? QVariant() : QVariant(hint);
}

QVariant TCompareTreeModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QVariant();
    static const QString kCaptions[] = {QStringLiteral("Name"),     QStringLiteral("Size"),
                                        QStringLiteral("Modified"), QStringLiteral("Builds"),
                                        QStringLiteral("T"),        QString()};
    // The captions repeat for each side group; place 5, the divider, has none.
    return kCaptions[ASection % 6];
}

Qt::ItemFlags TCompareTreeModel::flags(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // No cell is editable and no ItemIsUserCheckable flag is set, so the "T" check state is shown,
    // not toggled by the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
