/*
 * Lays out the view's header columns and keeps their widths, and sorts and groups the rows below
 * the root. Column texts and widths come from the first sub data's list headers and go into
 * FColumns, the model's column count and the header sections. Widths the user sets in list mode
 * are saved in HeaderWidthTable per data info type and applied again on the next build. Sorting
 * reorders the data infos and then repoints the existing nodes, so no rows are rebuilt. Grouping
 * fills FTempItems with one entry per distinct group value; the root then gets one header node per
 * group, with that group's rows below it.
 */
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZDataSystemModel.h"
#include "gfx/TQZDataImageList.h"

#include <QHeaderView>

namespace {

const QString kUnitName = QStringLiteral("QZDataSystemTreeView");

// Groups in ascending value order; values without an order count as equal.
void SortGroups(std::vector<TQZInternalGroupItem>& AGroups)
{
    std::vector<std::size_t> order(AGroups.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return delphi::VarCompareValue(AGroups[a].GroupValue, AGroups[b].GroupValue) == delphi::vrLessThan;
    });
    std::vector<TQZInternalGroupItem> sorted;
    sorted.reserve(AGroups.size());
    for (std::size_t index : order)
        sorted.push_back(AGroups[index]);
    AGroups.swap(sorted);
}

} // namespace

QString TQZCustomDataSystemTreeView::ColumnText(int AIndex) const
{
    // An index out of range, negative included, gives an empty text rather than failing.
    return AIndex >= 0 && AIndex < ColumnCount() ? FColumns[std::size_t(AIndex)].Text : QString();
}

void TQZCustomDataSystemTreeView::SetColumns(const QStringList& ATexts, const QList<int>& AWidths)
{
    // While this flag is set, HeaderSectionResized updates only FColumns and does not write these
    // default widths into the shared width table.
    FInLoadColumnSizes = true;
    FColumns.clear();
    for (int i = 0; i < ATexts.size(); ++i)
        FColumns.push_back({ATexts[i], i < AWidths.size() ? AWidths[i] : 100});
    // The model's column count must be set before the sections exist to be resized.
    FModel->SetColumnCount(ColumnCount());
    for (int i = 0; i < ColumnCount(); ++i)
        header()->resizeSection(i, FColumns[std::size_t(i)].Width);
    FInLoadColumnSizes = false;
}

void TQZCustomDataSystemTreeView::ColumnsFromFirstSubData(bool AllColumns)
{
    // Callers make sure there is at least one sub data, which serves as the column template.
    TQZDataInfo* first = FConnector->DataInfo()->GetSubData(0);
    // When AllColumns is false, only the first header is used, as in tree mode.
    const int count = AllColumns ? first->GetListHeaderCount() : 1;
    QStringList texts;
    QList<int> widths;
    for (int i = 0; i < count; ++i) {
        texts << first->GetListHeaders(i);
        widths << first->GetListHeaderWidths(i);
    }
    if (!widths.isEmpty())
        widths[0] += DataImages().Width();
    SetColumns(texts, widths);
}

// Stretches column 0 to fill the viewport width left after the other columns. For example, a 600
// px viewport with columns of 200 and 150 gives 250. If less than 50 would remain, the column
// keeps its width.
void TQZCustomDataSystemTreeView::FitFirstColumn()
{
    if (FColumns.empty())
        return;
    int others = 0;
    for (int i = 1; i < ColumnCount(); ++i)
        others += header()->sectionSize(i);
    const int width = viewport()->width() - others;
    if (width >= 50)
        header()->resizeSection(0, width);
}

void TQZCustomDataSystemTreeView::BuildSingleColumnHeader()
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    QZAssert(dataInfo != nullptr, kUnitName, QStringLiteral("Invalid data object assigned to tree."));
    FDoHeaderResize = true;
    // With AlwaysShowColumns, even a single-column view shows every header of the first sub data
    // and still stretches the first column.
    if (FAlwaysShowColumns && dataInfo->GetSubDataCount() >= 1) {
        ColumnsFromFirstSubData(true);
        FitFirstColumn();
        return;
    }
    // A structure-mode data info with its own display text shows that text as the caption;
    // otherwise the caption is the tree text.
    const QString caption = !dataInfo->DisplayText().isEmpty() && dataInfo->DisplayMode() == dmStructure
                                ? dataInfo->DisplayText()
                                : dataInfo->GetTreeText();
    SetColumns({caption}, {viewport()->width() + DataImages().Width()});
}

void TQZCustomDataSystemTreeView::BuildListHeader()
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    QZAssert(dataInfo != nullptr, kUnitName, QStringLiteral("Invalid data object assigned to tree."));
    // List columns keep the widths that were loaded or set by the user, so resizing the view no
    // longer stretches column 0.
    FDoHeaderResize = false;
    if (dataInfo->GetSubDataCount() == 0) {
        BuildSingleColumnHeader();
        return;
    }
    // Tree mode takes only the first header of the sub data; list mode takes all of them.
    ColumnsFromFirstSubData(FTreeDisplayMode == tdmListView);
    LoadColumnSizesInto();
}

void TQZCustomDataSystemTreeView::RebuildHeader()
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    if (!dataInfo)
        return;
    // Uses the preview count, so a list header can be built before the sub data are fully loaded.
    if (FTreeDisplayMode == tdmListView && dataInfo->GetSubDataCountPreview() > 0)
        BuildListHeader();
    else
        BuildSingleColumnHeader();
}

void TQZCustomDataSystemTreeView::LoadColumnSizesInto()
{
    if (FTreeDisplayMode != tdmListView || !FDataInfo || FDataInfo->GetDataInfoType() == ditUndefined)
        return;
    // One width list per data info type, shared by every view that shows that type.
    QList<int>& widths = HeaderWidthTable()[FDataInfo->GetDataInfoType()];
    // Grows or shrinks the stored list to the current column count; new entries are 0.
    widths.resize(ColumnCount());
    FInLoadColumnSizes = true;
    for (int i = 0; i < ColumnCount(); ++i) {
        // A width of 0 or less means "never saved", and the section keeps the width SetColumns
        // gave it.
        if (widths[i] > 0)
            header()->resizeSection(i, widths[i]);
    }
    FInLoadColumnSizes = false;
}

void TQZCustomDataSystemTreeView::HeaderSectionResized(int ALogicalIndex, int, int ANewSize)
{
    if (ALogicalIndex < 0 || ALogicalIndex >= ColumnCount())
        return;
    // FColumns always follows the header, whatever mode is in effect.
    FColumns[std::size_t(ALogicalIndex)].Width = ANewSize;
    if (FInLoadColumnSizes || !FDataInfo || FDataInfo->GetDataInfoType() == ditUndefined ||
        FTreeDisplayMode != tdmListView)
        return;
    // Only user resizes in list mode with a typed data info reach the shared table.
    QList<int>& widths = HeaderWidthTable()[FDataInfo->GetDataInfoType()];
    widths.resize(ColumnCount());
    widths[ALogicalIndex] = ANewSize;
}

void TQZCustomDataSystemTreeView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (FDoHeaderResize)
        FitFirstColumn();
}

void TQZCustomDataSystemTreeView::SortByColumn(int AColumn)
{
    // For example, sorting column 2 ascending and then column 2 again gives descending; column 3
    // next starts at ascending.
    if (AColumn == FSortColumn) {
        FSortDirection = FSortDirection == qzsdAscending ? qzsdDescending : qzsdAscending;
    } else {
        FSortColumn = AColumn;
        FSortDirection = qzsdAscending;
    }
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(FSortColumn,
                               FSortDirection == qzsdAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    DoSort();
}

void TQZCustomDataSystemTreeView::DoSort()
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    if (!dataInfo || FSortColumn < 0)
        return;
    dataInfo->SortSubData(FSortColumn, FSortDirection);
    if (FTreeDisplayMode == tdmTreeView) {
        // Tree nodes move with their subtrees, so that what was open stays open.
        SyncChildNodes(RootNode()->FirstChild());
        return;
    }
    // The sub data were just reordered. Each group's items are rebuilt in the new data list order,
    // and the groups are sorted again. For example, a data list now ordered C, A, B turns a group
    // {A, C} into {C, A}.
    if (FGroupedMode && dataInfo->GetSubDataGroupable() && FGroupIndex >= 0) {
        std::vector<TQZInternalGroupItem> groups = FTempItems;
        for (TQZInternalGroupItem& group : groups) {
            std::vector<TQZDataInfo*> sorted;
            for (TQZDataInfo* subData : dataInfo->DataList()) {
                if (std::find(group.Items.begin(), group.Items.end(), subData) != group.Items.end())
                    sorted.push_back(subData);
            }
            group.Items = sorted;
        }
        SortGroups(groups);
        FTempItems = groups;
    }
    // Nodes stay where they are and only their connectors are pointed at the reordered data infos,
    // so expansion and selection survive.
    Repoint(RootNode());
    viewport()->update();
}

void TQZCustomDataSystemTreeView::Repoint(TQZDataNode* ANode)
{
    const QString mismatch = QStringLiteral("Number of shown elements does not equal data elements.");
    if (FGroupedMode) {
        // In grouped mode the root has one header node per group, in the same order as FTempItems.
        QZAssert(FTempItems.size() == ANode->Children.size(), kUnitName, mismatch);
        for (std::size_t g = 0; g < FTempItems.size(); ++g) {
            TQZDataNode* headerNode = ANode->Children[g].get();
            headerNode->Connector->MakeGroupHeader(FTempItems[g].GroupValue, FTempItems[g].GroupDisplay);
            // A group whose rows were never loaded has no child nodes to repoint; they will be
            // created from FTempItems when the group opens.
            if (!headerNode->ChildrenInitialized)
                continue;
            QZAssert(FTempItems[g].Items.size() == headerNode->Children.size(), kUnitName, mismatch);
            for (std::size_t i = 0; i < headerNode->Children.size(); ++i)
                headerNode->Children[i]->Connector->SetDataInfo(FTempItems[g].Items[i]);
        }
    } else {
        TQZDataInfo* dataInfo = FConnector->DataInfo();
        QZAssert(dataInfo->GetSubDataCount() == int(ANode->Children.size()), kUnitName, mismatch);
        for (std::size_t i = 0; i < ANode->Children.size(); ++i) {
            TQZDataNode* child = ANode->Children[i].get();
            // Nodes without a connector are skipped.
            if (child->Connector)
                child->Connector->SetDataInfo(dataInfo->GetSubData(int(i)));
        }
    }
    FModel->AllChanged();
}

void TQZCustomDataSystemTreeView::SetCanGroup(bool Value)
{
    // Grouping only takes effect in list mode, so SetCanGroup(true) on a tree view leaves
    // FCanGroup false.
    const bool effective = Value && FTreeDisplayMode == tdmListView;
    if (effective == FCanGroup)
        return;
    FCanGroup = effective;
    if (!FCanGroup || FGroupIndex < 0)
        ClearGroups();
    if (!FCanGroup)
        FGroupIndex = -1;
    if (FConnector->DataInfo())
        LoadChildren(nullptr, false, false);
}

void TQZCustomDataSystemTreeView::SetGroupIndexEx(int Value, bool AReload)
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    // The group infos come from the first sub data, or from the data info itself when it has no
    // sub data.
    TQZDataInfo* columns = dataInfo && dataInfo->GetSubDataCount() > 0 ? dataInfo->GetSubData(0) : dataInfo;
    // A negative index, or a column whose group info cannot group, turns into -1, which means no
    // grouping.
    if (!columns || Value < 0 || !columns->GetListHeaderGroupInfos(Value).CanGroup)
        Value = -1;
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    if (!FCanGroup || FGroupIndex < 0)
        ClearGroups();
    if (AReload && dataInfo)
        LoadChildren(nullptr, false, false);
}

void TQZCustomDataSystemTreeView::ClearGroups()
{
    // The group header nodes go away with the root's children; plain rows are left as they are.
    if (FGroupedMode)
        SetRootNodeCount(0);
    FTempItems.clear();
    FGroupedMode = false;
}

void TQZCustomDataSystemTreeView::BuildGroupedList()
{
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    setUpdatesEnabled(false);
    BuildListHeader();
    FGroupedMode = false;
    // Old nodes are dropped before FTempItems is rebuilt, so no header node ever points at a group
    // that no longer exists.
    SetRootNodeCount(0);
    FTempItems.clear();
    for (int i = 0; i < dataInfo->GetSubDataCount(); ++i) {
        TQZDataInfo* subData = dataInfo->GetSubData(i);
        const TQZGroupValues values = subData->GetListGroupColumnValues(FGroupIndex);
        // A sub data can return several values and so belong to several groups. Only complete
        // value and display pairs are used.
        const qsizetype pairs = std::min(values.GroupValues.size(), values.GroupDisplays.size());
        for (qsizetype k = 0; k < pairs; ++k) {
            // Groups are matched by equal value; the first time a value is seen, a new group is
            // created with that value's display text.
            const auto same =
                std::find_if(FTempItems.begin(), FTempItems.end(), [&](const TQZInternalGroupItem& g) {
                    return delphi::VarCompareValue(g.GroupValue, values.GroupValues[k]) == delphi::vrEqual;
                });
            if (same != FTempItems.end())
                same->Items.push_back(subData);
            else
                FTempItems.push_back({{subData}, values.GroupValues[k], values.GroupDisplays[k]});
        }
    }
    SortGroups(FTempItems);
    FGroupedMode = true;
    // Creates one header node per group; a group's rows are loaded when its header opens.
    SetRootNodeCount(int(FTempItems.size()));
    setUpdatesEnabled(true);
    DoTreeItemCountChanged();
}
