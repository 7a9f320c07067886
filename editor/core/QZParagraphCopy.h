#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
} // namespace rv

// One paragraph of a structure map: named after its start item's class, a table with one
// "row" node per row and one "col" node per column under it, a cell's paragraphs under
// its "col" node.
struct TQZStructureNode
{
    QString Name;
    const rv::TCustomRVItemInfo* Item = nullptr;
    // The text of a text item.
    QString Value;
    std::vector<std::unique_ptr<TQZStructureNode>> Children;

    TQZStructureNode& Add(const QString& AName, const rv::TCustomRVItemInfo* AItem = nullptr,
                          const QString& AValue = QString());
};

// The paragraph structure of a document up to one paragraph: the one starting at an item
// of a document of its tree (a cell, or the document itself), or at the list marker
// just before that item. Nothing after that paragraph is mapped.
class TQZStructureMap
{
public:
    TQZStructureMap(const rv::TCustomRVData& ARoot, const rv::TCustomRVData& AStartData, int AStartNo);

    const TQZStructureNode& Root() const { return FRoot; }
    // Null when the start item was not reached.
    const TQZStructureNode* Found() const { return FFound; }

private:
    bool MapData(const rv::TCustomRVData& AData, TQZStructureNode& AParent);

    TQZStructureNode FRoot;
    const rv::TCustomRVData& FStartData;
    int FStartNo;
    const TQZStructureNode* FFound = nullptr;
};

// The paragraph start in a target document at the mapped position, walking paragraph by
// paragraph in step with the map and descending into tables at least as large as the
// mapped ones (not for a selection of several cells). Data is null when it cannot be matched.
struct TQZTargetPlace
{
    rv::TCustomRVData* Data = nullptr;
    int ItemNo = -1;
};
TQZTargetPlace LocateMappedParagraph(const TQZStructureMap& AMap, rv::TCustomRVData& ATarget,
                                     bool AMultiCell);

// Paragraphs that start among the items after AFirst up to ALast, plus the first one.
int ParagraphCount(const rv::TCustomRVData& AData, int AFirst, int ALast);
// The last item of ACount paragraphs from the paragraph starting at AFirst.
int LastItemOfParagraphs(const rv::TCustomRVData& AData, int AFirst, int ACount);
// A list marker's paragraph takes its text from the item after the marker.
bool IsListMarker(const rv::TCustomRVItemInfo& AItem);
