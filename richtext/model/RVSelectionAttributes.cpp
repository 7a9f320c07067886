/*
 * Works out which text and paragraph properties, and which list kind, the selected content shares.
 * GetSelectionAttributes hands one TAttributeCollector each item from the start item to the end
 * item of the top-level editor's normalized selection. It also hands over the items in the cells
 * of any table among them. The first valid text and paragraph styles become the reference, and
 * each later style can only remove properties from the consistent sets. Offsets are not looked at,
 * so the end items count whole.
 */
#include "richtext/model/RVSelectionAttributes.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"

namespace rv {

namespace {

// Numbered means that some level is of a kind other than the bullet and picture kinds; a list
// without levels counts as bulleted.
bool IsNumbered(const TRVListInfo& list)
{
    for (const TRVListLevel& level : list.Levels) {
        if (level.ListType != rvlstBullet && level.ListType != rvlstUnicodeBullet &&
            level.ListType != rvlstPicture && level.ListType != rvlstImageList)
            return true;
    }
    return false;
}

// Narrows the consistent set to the properties in which other equals first. Style
// names and modified-property sets are no attributes here, so they never differ.
template <class Info, class Properties>
void KeepEqualProperties(const Info& first, Info other, Properties& consistent, Properties all, int count)
{
    // other is a copy taken by value, so this touches no style in the collection.
    other.StyleName = first.StyleName;
    other.ModifiedProperties = first.ModifiedProperties;
    // Tests one property bit at a time, so count must stay below 64; a property already dropped is
    // not tested again and never comes back.
    for (int bit = 0; bit < count; ++bit) {
        const Properties single = Properties::FromBits(1ull << bit);
        if (!(consistent * single).IsEmpty() && !first.IsEqual(other, all - single))
            consistent = consistent - single;
    }
}

class TAttributeCollector
{
public:
    explicit TAttributeCollector(const TRVStyle& style) : FStyle(style) {}

    void Visit(const TCustomRVData& data, int itemNo)
    {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        AddTextStyle(item.IsText() ? item.StyleNo : item.GetAssociatedTextStyleNo());
        AddParaStyle(item.ParaNo);
        if (item.IsParaStart())
            AddListParagraph(item);
    }

    // The first item of a paragraph decides whether the paragraph is a list item.
    void AddListParagraph(const TCustomRVItemInfo& paraStart)
    {
        const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&paraStart);
        const bool listed = marker && marker->ListNo >= 0 && marker->ListNo < FStyle.ListStyles().Count();
        const bool numbered = listed && IsNumbered(FStyle.ListStyles()[marker->ListNo]);
        // The first paragraph sets both flags by itself, and later ones can only clear them, so a
        // bulleted paragraph followed by a numbered one leaves both false.
        const bool first = !FListSeen;
        FListSeen = true;
        Result.AllBullets = (first || Result.AllBullets) && listed && !numbered;
        Result.AllNumbered = (first || Result.AllNumbered) && listed && numbered;
    }

    TRVSelectionAttributes Result;

private:
    void AddTextStyle(int styleNo)
    {
        // Only a repeat of the style just seen is skipped; a style met earlier is compared against
        // the reference again.
        if (styleNo < 0 || styleNo >= FStyle.TextStyles().Count() || styleNo == FLastTextStyle)
            return;
        FLastTextStyle = styleNo;
        if (Result.TextStyleNo < 0) {
            Result.TextStyleNo = styleNo;
            Result.ConsistentFont = AllFontInfoProperties();
            return;
        }
        KeepEqualProperties(FStyle.TextStyles()[Result.TextStyleNo], FStyle.TextStyles()[styleNo],
                            Result.ConsistentFont, AllFontInfoProperties(), RVFontInfoPropertyCount);
    }

    void AddParaStyle(int paraNo)
    {
        if (paraNo < 0 || paraNo >= FStyle.ParaStyles().Count() || paraNo == FLastParaStyle)
            return;
        FLastParaStyle = paraNo;
        if (Result.ParaNo < 0) {
            Result.ParaNo = paraNo;
            Result.ConsistentPara = AllParaInfoProperties();
            return;
        }
        KeepEqualProperties(FStyle.ParaStyles()[Result.ParaNo], FStyle.ParaStyles()[paraNo],
                            Result.ConsistentPara, AllParaInfoProperties(), RVParaInfoPropertyCount);
    }

    const TRVStyle& FStyle;
    int FLastTextStyle = -1;
    int FLastParaStyle = -1;
    bool FListSeen = false;
};

} // namespace

TRVSelectionAttributes GetSelectionAttributes(TRVEditor& editor)
{
    TRVEditor& top = editor.GetTopLevelEditor();
    TCustomRVData& data = top.RVData();
    const TRVStyle* style = data.GetRVStyle();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    if (!style || !selection.IsValid())
        return {};
    TAttributeCollector collector(*style);
    // Visit handles list state only at paragraph starts, so a selection starting mid-paragraph
    // brings in that paragraph's first item here.
    if (!data.IsParaStart(selection.StartItemNo))
        collector.AddListParagraph(data.GetItem(data.GetParaStartItem(selection.StartItemNo)));
    const TRVItemVisitor visit = [&collector](TCustomRVData& itemData, int itemNo) {
        collector.Visit(itemData, itemNo);
        return true;
    };
    for (int itemNo = selection.StartItemNo; itemNo <= selection.EndItemNo; ++itemNo) {
        collector.Visit(data, itemNo);
        if (data.GetItemStyle(itemNo) == rvsTable)
            WalkCells(static_cast<TRVTableItemInfo&>(data.GetItem(itemNo)), visit);
    }
    return collector.Result;
}

} // namespace rv
