/*
 * Works out which font, paragraph and list attributes the innermost editor's selection has in
 * common, and applies conversions that may need lists refreshed. GetConsistentAttributes starts a
 * record with every attribute marked consistent. TAttributeWalk then visits the selected items:
 * either the selected cells of one table, or the items together with the cells of any tables among
 * them. The first style met fills the record's values, and each later different style removes
 * every attribute whose value differs; the walk stops once all three sets are empty. The apply
 * functions hand a record to the editor's conversion and then run UpdateLists when the changed
 * attributes move list markers.
 */
#include "topic/QZTopicDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"

namespace {

// Removes the attribute from the set when the two values differ.
template <class TSet, class TMember, class TValue>
void KeepWhenEqual(TSet& Set, TMember Member, const TValue& Recorded, const TValue& Value)
{
    // Only operator== is used, so QString values would compare with letter case; names therefore
    // go through SameTextIgnoringCase instead.
    if (!(Recorded == Value))
        Set.Exclude(Member);
}

bool SameTextIgnoringCase(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Shares one record between all visits, so a walk over several documents, such as the cells of a
// table, narrows the same sets.
class TAttributeWalk
{
public:
    TAttributeWalk(const rv::TRVStyle& Style, TRVConsistentAttributes& Record)
        : FStyle(Style), FRecord(Record)
    {}

    // Once all three sets are empty no further item can change the answer, so the walks stop
    // early.
    bool Done() const
    {
        return FRecord.ConsistentFontAttributes.IsEmpty() && FRecord.ConsistentParaAttributes.IsEmpty() &&
               FRecord.ConsistentListAttributes.IsEmpty();
    }

    // False once nothing is consistent any more.
    bool Visit(rv::TCustomRVData& Data, int ItemNo)
    {
        // Each group is checked separately, so a group that is already emptied costs nothing on
        // later items.
        const rv::TCustomRVItemInfo& item = Data.GetItem(ItemNo);
        if (!FRecord.ConsistentFontAttributes.IsEmpty())
            AddTextStyle(TextStyleOf(item));
        if (!FRecord.ConsistentParaAttributes.IsEmpty())
            AddParaStyle(item.ParaNo);
        if (!FRecord.ConsistentListAttributes.IsEmpty())
            AddList(Data, ItemNo);
        return !Done();
    }

private:
    static int TextStyleOf(const rv::TCustomRVItemInfo& Item)
    {
        // Non-text links report the text style they draw with, so a picture or object link still
        // counts toward font consistency; other items use StyleNo as is, and AddTextStyle skips
        // numbers out of range.
        if (TQZLink::IsNonTextLink(Item))
            return static_cast<const TQZLink&>(Item).TextStyleNo();
        return Item.StyleNo;
    }

    void AddTextStyle(int StyleNo)
    {
        // CustomTextStyle holds the last style seen, so runs of one style compare once; for styles
        // 3, 3, 5, the second 3 returns at once and 5 is compared with the values from 3.
        if (StyleNo < 0 || StyleNo >= FStyle.TextStyles().Count() || StyleNo == FRecord.CustomTextStyle)
            return;
        const rv::TFontInfo& font = FStyle.TextStyles()[StyleNo];
        const bool modifyProtect = font.Protection.Contains(rv::rvprModifyProtect);
        const bool autoswitchProtect = font.Protection.Contains(rv::rvprDoNotAutoSwitch);
        TRVFontAttributes& set = FRecord.ConsistentFontAttributes;
        // A negative CustomTextStyle means nothing has been recorded yet, so this first style's
        // values become the reference.
        if (FRecord.CustomTextStyle < 0) {
            FRecord.FontName = font.FontName;
            FRecord.FontSize = font.Size;
            FRecord.FontColor = font.Color;
            FRecord.FontStyle = font.Style;
            FRecord.TextBackColor = font.BackColor;
            FRecord.VShift = font.VShift;
            FRecord.SubSuperScriptType = font.SubSuperScriptType;
            FRecord.FontCharset = font.Charset;
            FRecord.Unicode = font.Unicode;
            FRecord.ModifyProtect = modifyProtect;
            // A template of "*" is filled from the first style; any other recorded template is
            // compared as given.
            if (FRecord.FontTemplate == QLatin1String("*"))
                FRecord.FontTemplate = font.StyleName.trimmed();
        } else {
            // Template and font names compare without letter case, and the style name is trimmed,
            // so "Body " and "body" count as one template.
            if (!SameTextIgnoringCase(FRecord.FontTemplate, font.StyleName.trimmed()))
                set.Exclude(rvfimTemplateName);
            if (!SameTextIgnoringCase(FRecord.FontName, font.FontName))
                set.Exclude(rvfimFontName);
            KeepWhenEqual(set, rvfimSize, FRecord.FontSize, font.Size);
            KeepWhenEqual(set, rvfimCharset, FRecord.FontCharset, font.Charset);
            KeepWhenEqual(set, rvfimColor, FRecord.FontColor, font.Color);
            KeepWhenEqual(set, rvfimBackColor, FRecord.TextBackColor, font.BackColor);
            // Each font style flag is compared on its own, so a difference in bold removes only
            // rvfimBold.
            for (const auto& [attribute, fontStyle] :
                 {std::pair{rvfimBold, rv::fsBold}, std::pair{rvfimItalic, rv::fsItalic},
                  std::pair{rvfimUnderline, rv::fsUnderline}, std::pair{rvfimStrikeout, rv::fsStrikeOut}})
                KeepWhenEqual(set, attribute, FRecord.FontStyle.Contains(fontStyle),
                              font.Style.Contains(fontStyle));
            KeepWhenEqual(set, rvfimVShift, FRecord.VShift, font.VShift);
            KeepWhenEqual(set, rvfimSubSuperScript, FRecord.SubSuperScriptType, font.SubSuperScriptType);
            KeepWhenEqual(set, rvfimUnicode, FRecord.Unicode, font.Unicode);
            KeepWhenEqual(set, rvfimModifyProtect, FRecord.ModifyProtect, modifyProtect);
            KeepWhenEqual(set, rvfimAutoswitchProtect, FRecord.AutoswitchProtect, autoswitchProtect);
        }
        // Any style with modified properties marks the template as modified, the first style
        // included, regardless of the consistency sets.
        if (!font.ModifiedProperties.IsEmpty())
            FRecord.FontTemplateModified = true;
        // This is set last, so the comparisons above use the previous style as reference for the
        // next item.
        FRecord.CustomTextStyle = StyleNo;
    }

    void AddParaStyle(int ParaNo)
    {
        // This follows the same scheme as AddTextStyle: out-of-range and repeated paragraph styles
        // are skipped.
        if (ParaNo < 0 || ParaNo >= FStyle.ParaStyles().Count() || ParaNo == FRecord.CustomParaStyle)
            return;
        const rv::TParaInfo& para = FStyle.ParaStyles()[ParaNo];
        const bool noWrap = para.Options.Contains(rv::rvpaoNoWrap);
        const bool keepLines = para.Options.Contains(rv::rvpaoKeepLinesTogether);
        const bool keepNext = para.Options.Contains(rv::rvpaoKeepWithNext);
        TRVParaAttributes& set = FRecord.ConsistentParaAttributes;
        // A negative CustomParaStyle means no paragraph style is recorded yet; this one becomes
        // the reference, and a template of "*" is filled from its trimmed name.
        if (FRecord.CustomParaStyle < 0) {
            FRecord.FirstIndent = para.FirstIndent;
            FRecord.LeftIndent = para.LeftIndent;
            FRecord.RightIndent = para.RightIndent;
            FRecord.Alignment = para.Alignment;
            FRecord.LineSpacing = para.LineSpacing;
            FRecord.SpaceBefore = para.SpaceBefore;
            FRecord.SpaceAfter = para.SpaceAfter;
            FRecord.NoWrap = noWrap;
            FRecord.KeepLinesTogether = keepLines;
            FRecord.KeepWithNext = keepNext;
            if (FRecord.ParaTemplate == QLatin1String("*"))
                FRecord.ParaTemplate = para.StyleName.trimmed();
        } else {
            if (!SameTextIgnoringCase(FRecord.ParaTemplate, para.StyleName.trimmed()))
                set.Exclude(rvpimTemplateName);
            KeepWhenEqual(set, rvpimFirstIndent, FRecord.FirstIndent, para.FirstIndent);
            KeepWhenEqual(set, rvpimLeftIndent, FRecord.LeftIndent, para.LeftIndent);
            KeepWhenEqual(set, rvpimRightIndent, FRecord.RightIndent, para.RightIndent);
            KeepWhenEqual(set, rvpimAlignment, FRecord.Alignment, para.Alignment);
            KeepWhenEqual(set, rvpimLineSpacing, FRecord.LineSpacing, para.LineSpacing);
            KeepWhenEqual(set, rvpimSpaceBefore, FRecord.SpaceBefore, para.SpaceBefore);
            KeepWhenEqual(set, rvpimSpaceAfter, FRecord.SpaceAfter, para.SpaceAfter);
            KeepWhenEqual(set, rvpimNoWrap, FRecord.NoWrap, noWrap);
            KeepWhenEqual(set, rvpimKeepLinesTogether, FRecord.KeepLinesTogether, keepLines);
            KeepWhenEqual(set, rvpimKeepWithNext, FRecord.KeepWithNext, keepNext);
        }
        // As with fonts, any paragraph style with modified properties marks the template as
        // modified.
        if (!para.ModifiedProperties.IsEmpty())
            FRecord.ParaTemplateModified = true;
        FRecord.CustomParaStyle = ParaNo;
    }

    void AddList(rv::TCustomRVData& Data, int ItemNo)
    {
        // GetParaStartItem maps any item of the paragraph to its first item, which holds the list
        // marker if the paragraph is a list paragraph.
        const auto* marker =
            dynamic_cast<const rv::TRVMarkerItemInfo*>(&Data.GetItem(Data.GetParaStartItem(ItemNo)));
        // A single paragraph without a marker means the selection is neither all bullets nor all
        // numbered, and emptying the list set stops further AddList calls.
        if (!marker) {
            FRecord.AllBullets = false;
            FRecord.AllNumbered = false;
            FRecord.ConsistentListAttributes = {};
            return;
        }
        // A marker whose list number has no list style is skipped and leaves the record unchanged.
        if (marker->ListNo < 0 || marker->ListNo >= FStyle.ListStyles().Count())
            return;
        const rv::TRVListInfo& list = FStyle.ListStyles()[marker->ListNo];
        // A list counts as numbered when any of its levels is numbered, so only lists made
        // entirely of bullet levels count as bullets.
        const bool numbered =
            std::any_of(list.Levels.begin(), list.Levels.end(),
                        [](const rv::TRVListLevel& level) { return rv::IsNumberedLevel(level); });
        // Unlike fonts and paragraphs, a repeated list is not skipped; every marker paragraph is
        // compared.
        if (FRecord.CustomListStyle < 0) {
            FRecord.AllBullets = !numbered;
            FRecord.AllNumbered = numbered;
        } else {
            KeepWhenEqual(FRecord.ConsistentListAttributes, rvlimAllBullets, FRecord.AllBullets, !numbered);
            KeepWhenEqual(FRecord.ConsistentListAttributes, rvlimAllNumbered, FRecord.AllNumbered, numbered);
        }
        FRecord.CustomListStyle = marker->ListNo;
    }

    const rv::TRVStyle& FStyle;
    TRVConsistentAttributes& FRecord;
};

// Visits the items and, after each table, the items of its cells; false once stopped.
bool VisitWithCells(rv::TCustomRVData& Data, int ItemNo, TAttributeWalk& Walk)
{
    // The item is visited first; only when it is a table are its cells walked, row by row and left
    // to right, with null cell entries skipped.
    if (!Walk.Visit(Data, ItemNo))
        return false;
    rv::TRVTableItemInfo* table = rv::TableItemAt(Data, ItemNo);
    for (int row = 0; table && row < table->RowCount(); ++row)
        for (int col = 0; col < table->ColCount(); ++col)
            if (rv::TRVTableCellData* cell = table->Cells(row, col))
                if (!rv::WalkItems(
                        *cell, [&](rv::TCustomRVData& data, int itemNo) { return Walk.Visit(data, itemNo); }))
                    return false;
    return true;
}

// Font attributes whose change moves list markers.
const TRVFontAttributes MarkerFontAttributes{rvfimTemplateName, rvfimFontName,  rvfimSize,
                                             rvfimCharset,      rvfimBold,      rvfimItalic,
                                             rvfimUnderline,    rvfimStrikeout, rvfimColor};
const TRVParaAttributes MarkerParaAttributes{rvpimTemplateName, rvpimLeftIndent, rvpimFirstIndent};

} // namespace

TRVConsistentAttributes TQZTopicDocument::GetConsistentAttributes()
{
    TRVConsistentAttributes record;
    record.StyleMode = StyleMode;
    // Every attribute starts out as shared, and the walk can only remove attributes.
    record.ConsistentFontAttributes = {rvfimTemplateName,  rvfimFontName,  rvfimSize,      rvfimCharset,
                                       rvfimBold,          rvfimItalic,    rvfimUnderline, rvfimVShift,
                                       rvfimColor,         rvfimBackColor, rvfimUnicode,   rvfimModifyProtect,
                                       rvfimSubSuperScript};
    record.ConsistentParaAttributes = {rvpimTemplateName,      rvpimLeftIndent,  rvpimFirstIndent,
                                       rvpimRightIndent,       rvpimSpaceBefore, rvpimSpaceAfter,
                                       rvpimAlignment,         rvpimLineSpacing, rvpimNoWrap,
                                       rvpimKeepLinesTogether, rvpimKeepWithNext};
    record.ConsistentListAttributes = {rvlimAllBullets, rvlimAllNumbered};
    rv::TRVEditor& top = Top();
    // GetSelBounds normalises the bounds and moves them off empty item edges before the walk.
    GetSelBounds(top, record.SelStartItem, record.SelStartOffs, record.SelEndItem, record.SelEndOffs);
    rv::TCustomRVData& data = top.RVData();
    TAttributeWalk walk(Style(), record);
    const rv::TRVCellSelection cells = top.CellSelection();
    // A cell selection is used only when the selection starts and ends on the table item itself.
    const bool oneTable = cells.IsActive() && record.SelStartItem == record.SelEndItem &&
                          cells.TableItemNo == record.SelStartItem;
    rv::TRVTableItemInfo* table = oneTable ? rv::TableItemAt(data, cells.TableItemNo) : nullptr;
    if (table) {
        // Only cells inside the selection rectangle that IsCellSelected confirms are walked; rows
        // 1 to 2 and columns 0 to 1 visit at most four cells.
        for (int row = cells.TopRow(); row <= cells.BottomRow(); ++row)
            for (int col = cells.LeftCol(); col <= cells.RightCol(); ++col)
                if (rv::TRVTableCellData* cell =
                        table->IsCellSelected(row, col) ? table->Cells(row, col) : nullptr)
                    if (!rv::WalkItems(*cell, [&](rv::TCustomRVData& cellData, int itemNo) {
                            return walk.Visit(cellData, itemNo);
                        }))
                        return record;
        // A cell selection never falls back to walking the items around the table.
        return record;
    }
    // A negative start item is clamped to 0; a negative end item leaves the loop empty and returns
    // the starting record unchanged.
    for (int itemNo = std::max(record.SelStartItem, 0); itemNo <= record.SelEndItem; ++itemNo)
        if (!VisitWithCells(data, itemNo, walk))
            break;
    return record;
}

bool TQZTopicDocument::ApplyStyleConversionEx(TRVConsistentAttributes& UserData)
{
    // When the editor refuses the conversion, the lists are left alone and false is returned.
    if (!Top().ApplyStyleConversion(&UserData))
        return false;
    // Only changes that move markers refresh the lists; changing VShift or BackColor alone does
    // not, while a size change does.
    if (!(UserData.ConsistentFontAttributes * MarkerFontAttributes).IsEmpty()) {
        rv::TRVEditor& top = Top();
        // StartItem -1 begins with the first item, so lists that start before the selection are
        // also refreshed up to its end; list -1 takes every list.
        UpdateLists(top.RVData(), -1, top.GetNormalizedSelectionBounds().EndItemNo, -1, true);
    }
    return true;
}

bool TQZTopicDocument::ApplyParaStyleConversionEx(TRVConsistentAttributes& UserData)
{
    if (!Top().ApplyParaStyleConversion(&UserData))
        return false;
    // Only template, left indent and first indent changes move markers; changing alignment or
    // spacing alone skips the refresh.
    if (!(UserData.ConsistentParaAttributes * MarkerParaAttributes).IsEmpty()) {
        rv::TRVEditor& top = Top();
        UpdateLists(top.RVData(), -1, top.GetNormalizedSelectionBounds().EndItemNo, -1, true);
    }
    return true;
}

bool TQZTopicDocument::SetFontName(const QString& AFontName)
{
    // This converts only the font name, without the list refresh that ApplyStyleConversionEx
    // performs.
    TRVConsistentAttributes record;
    record.StyleMode = StyleMode;
    record.ConsistentFontAttributes = {rvfimFontName};
    record.FontName = AFontName;
    return Top().ApplyStyleConversion(&record);
}

bool TQZTopicDocument::SetFontSize(int AFontSize)
{
    // Like SetFontName, this converts only the size and leaves the lists as they are.
    TRVConsistentAttributes record;
    record.StyleMode = StyleMode;
    record.ConsistentFontAttributes = {rvfimSize};
    record.FontSize = AFontSize;
    return Top().ApplyStyleConversion(&record);
}
