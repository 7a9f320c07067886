/*
 * Records where a paragraph sits in one rich-text document and finds the matching paragraph start
 * in another. TQZStructureMap walks the source's paragraph starts depth-first through table cells
 * and stops at the wanted paragraph. LocateMappedParagraph then walks the target in step with that
 * tree. Two helpers count paragraphs in an item span and find the last item of a run of
 * paragraphs.
 */
#include "editor/core/QZParagraphCopy.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVTable.h"

namespace {

const rv::TRVTableItemInfo* AsTable(const rv::TCustomRVItemInfo* AItem)
{
    return dynamic_cast<const rv::TRVTableItemInfo*>(AItem);
}

TQZTargetPlace Locate(const TQZStructureNode& AParent, const TQZStructureNode& AFound,
                      rv::TCustomRVData& ATarget, bool AMultiCell)
{
    // child pairs each target paragraph start with the next mapped node at this level.
    size_t child = 0;
    for (int itemNo = 0; itemNo < ATarget.ItemCount(); ++itemNo) {
        if (!ATarget.IsParaStart(itemNo))
            continue;
        // The position lay in a table that could not be matched.
        if (child >= AParent.Children.size())
            return {};
        const TQZStructureNode& node = *AParent.Children[child++];
        // Nodes match by identity. The mapped tree ends at the found node, so a target with more
        // paragraphs runs out of children just after it.
        if (&node == &AFound)
            return {&ATarget, itemNo};
        const rv::TRVTableItemInfo* target = AsTable(&ATarget.GetItem(itemNo));
        const rv::TRVTableItemInfo* source = AsTable(node.Item);
        // Cells are searched only when both items are tables and the target has at least the
        // source's rows and columns, so row and col name the same cells in both.
        if (!target || !source || AMultiCell || target->RowCount() < source->RowCount() ||
            target->ColCount() < source->ColCount())
            continue;
        for (size_t row = 0; row < node.Children.size(); ++row) {
            const TQZStructureNode& rowNode = *node.Children[row];
            for (size_t col = 0; col < rowNode.Children.size(); ++col) {
                rv::TRVTableCellData* cell = target->Cells(int(row), int(col));
                if (!cell)
                    continue;
                // A miss in this cell goes on with the next cell, then the next target paragraph.
                const TQZTargetPlace place = Locate(*rowNode.Children[col], AFound, *cell, AMultiCell);
                if (place.Data)
                    return place;
            }
        }
    }
    return {};
}

} // namespace

TQZStructureNode& TQZStructureNode::Add(const QString& AName, const rv::TCustomRVItemInfo* AItem,
                                        const QString& AValue)
{
    // Children are held by unique_ptr, so a returned node keeps its address as siblings are added;
    // FFound and Locate's identity test depend on that.
    auto node = std::make_unique<TQZStructureNode>();
    node->Name = AName;
    node->Item = AItem;
    node->Value = AValue;
    Children.push_back(std::move(node));
    return *Children.back();
}

TQZStructureMap::TQZStructureMap(const rv::TCustomRVData& ARoot, const rv::TCustomRVData& AStartData,
                                 int AStartNo)
    : FStartData(AStartData), FStartNo(AStartNo)
{
    FRoot.Name = QStringLiteral("root");
    MapData(ARoot, FRoot);
}

bool TQZStructureMap::MapData(const rv::TCustomRVData& AData, TQZStructureNode& AParent)
{
    for (int itemNo = 0; itemNo < AData.ItemCount(); ++itemNo) {
        if (!AData.IsParaStart(itemNo))
            continue;
        const rv::TCustomRVItemInfo& item = AData.GetItem(itemNo);
        TQZStructureNode& node =
            AParent.Add(item.ClassName(), &item, item.IsText() ? item.GetText() : QString());
        // The node is added before the test so the found paragraph is itself in the tree.
        // Returning true unwinds every recursion level, so nothing after it is mapped.
        if (&AData == &FStartData && (itemNo == FStartNo || (IsListMarker(item) && itemNo + 1 == FStartNo))) {
            FFound = &node;
            return true;
        }
        const rv::TRVTableItemInfo* table = AsTable(&item);
        if (!table)
            continue;
        for (int row = 0; row < table->RowCount(); ++row) {
            TQZStructureNode& rowNode = node.Add(QStringLiteral("row"));
            for (int col = 0; col < table->ColCount(); ++col) {
                TQZStructureNode& colNode = rowNode.Add(QStringLiteral("col"));
                if (const rv::TRVTableCellData* cell = table->Cells(row, col);
                    cell && MapData(*cell, colNode))
                    return true;
            }
        }
    }
    return false;
}

TQZTargetPlace LocateMappedParagraph(const TQZStructureMap& AMap, rv::TCustomRVData& ATarget, bool AMultiCell)
{
    if (!AMap.Found())
        return {};
    return Locate(AMap.Root(), *AMap.Found(), ATarget, AMultiCell);
}

int ParagraphCount(const rv::TCustomRVData& AData, int AFirst, int ALast)
{
    int count = 1;
    // Example: paragraph starts at items 0, 2 and 4, AFirst 0, ALast 5: 1 plus the starts at 2 and
    // 4 gives 3.
    for (int itemNo = AFirst + 1; itemNo <= ALast && itemNo < AData.ItemCount(); ++itemNo) {
        if (AData.IsParaStart(itemNo))
            ++count;
    }
    return count;
}

int LastItemOfParagraphs(const rv::TCustomRVData& AData, int AFirst, int ACount)
{
    int started = 1;
    for (int itemNo = AFirst + 1; itemNo < AData.ItemCount(); ++itemNo) {
        // With the same starts, AFirst 0 and ACount 2: the start at 4 is the third, so item 3 is
        // returned.
        if (AData.IsParaStart(itemNo) && ++started > ACount)
            return itemNo - 1;
    }
    return AData.ItemCount() - 1;
}

bool IsListMarker(const rv::TCustomRVItemInfo& AItem)
{
    return dynamic_cast<const rv::TRVMarkerItemInfo*>(&AItem) != nullptr;
}
