#pragma once

#include "richtext/model/RVLineInfo.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVLayoutContext;
class TRVParaLayout;
class TRVTableLayout;

// The item under a point, in the innermost document (cell) that holds it.
struct TRVItemHit
{
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    // The caret offset in the item nearest the point, counted as OffsBeforeItem does.
    int Offset = 0;
};

// One laid-out paragraph of a document: its items, its top and its lines.
struct TRVParagraphPlace
{
    int FirstItemNo = 0;
    int LastItemNo = 0;
    int Top = 0;
    const TRVParaLayout* Layout = nullptr;
};

// The layout of one document (the top level or a table cell) at a width. A new pass
// shapes again only the paragraphs that changed or were marked dirty.
class TRVDataLayout
{
public:
    explicit TRVDataLayout(const TCustomRVData& data);
    ~TRVDataLayout();

    const TCustomRVData& Data() const { return FData; }

    void Format(int width, TRVLayoutContext& context);
    // The paragraph holding the item is shaped again by the next pass.
    void MarkItemDirty(const TCustomRVItemInfo* item) { FDirtyItems.insert(item); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The drawing line that holds the item; false for an item number out of range or
    // before the first pass.
    bool GetItemLine(int itemNo, TRVLineInfo& line) const;
    // Top plus height of the last drawing line; 0 for an empty document.
    int LastLineBottom() const;
    // The item under a point of this document's coordinates: lines above the first
    // and below the last count as those lines. False for an empty document.
    bool GetItemAt(QPoint point, TRVItemHit& hit, TRVLayoutContext& context) const;
    // Where the item is drawn, in this document's coordinates; false for an item
    // number out of range or before the first pass.
    bool GetItemRect(int itemNo, QRect& rect, TRVLayoutContext& context) const;
    // The tables of this document in item order, for walking into cells.
    std::vector<TRVTableLayout*> Tables() const;

    // Paragraphs in order, for drawing and caret places.
    int ParagraphCount() const { return int(FParagraphs.size()); }
    TRVParagraphPlace Paragraph(int index) const;
    // The paragraph holding the item; -1 before the first pass.
    int ParagraphOfItem(int itemNo) const;
    // The first paragraph that reaches below y; the count when none does.
    int FirstParagraphBelow(int y) const;

private:
    struct TParagraph
    {
        int FirstItemNo = 0;
        int LastItemNo = 0;
        // Identifies the paragraph in the next pass; never read through.
        const TCustomRVItemInfo* FirstItem = nullptr;
        int Top = 0;
        std::unique_ptr<TRVParaLayout> Layout;
    };

    std::vector<TParagraph> SplitParagraphs() const;
    // The paragraph's layout of the last pass when it still fits, else a new one.
    std::unique_ptr<TRVParaLayout> ReuseOrCreate(const TParagraph& paragraph,
                                                 std::unique_ptr<TRVParaLayout> layout, bool& needsFormat,
                                                 TRVLayoutContext& context) const;
    // Tells the document's items the width it now offers them.
    void TellWidth(int width, TRVLayoutContext& context) const;
    bool IsDirty(const TParagraph& paragraph) const;

    const TCustomRVData& FData;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TParagraph> FParagraphs;
    std::unordered_set<const TCustomRVItemInfo*> FDirtyItems;
};

} // namespace rv
