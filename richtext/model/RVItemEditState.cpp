/*
 * Captures and restores the fields an edit changes on an item, so undo can put them back on the
 * same object. Of reads the common fields, the text of text items and the numbering fields of list
 * markers; ApplyTo writes each group back only to items of the matching kind.
 */
#include "richtext/model/RVItemEditState.h"

#include "richtext/model/RVMarkerItem.h"

namespace rv {

TRVItemEditState TRVItemEditState::Of(const TCustomRVItemInfo& item)
{
    TRVItemEditState state;
    state.StyleNo = item.StyleNo;
    state.ParaNo = item.ParaNo;
    state.ItemOptions = item.ItemOptions;
    state.Tag = item.Tag;
    state.AssociatedTextStyleNo = item.GetAssociatedTextStyleNo();
    // Text stays empty for other items.
    if (item.IsText())
        state.Text = item.GetText();
    if (const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item)) {
        state.ListNo = marker->ListNo;
        state.Level = marker->Level;
        state.Reset = marker->Reset;
        state.StartFrom = marker->StartFrom;
    }
    return state;
}

void TRVItemEditState::ApplyTo(TCustomRVItemInfo& item) const
{
    item.ParaNo = ParaNo;
    item.ItemOptions = ItemOptions;
    item.Tag = Tag;
    if (auto* text = dynamic_cast<TRVTextItemInfo*>(&item)) {
        text->StyleNo = StyleNo;
        text->Text = Text;
    }
    if (auto* marker = dynamic_cast<TRVMarkerItemInfo*>(&item)) {
        marker->ListNo = ListNo;
        marker->Level = Level;
        marker->Reset = Reset;
        marker->StartFrom = StartFrom;
    }
    const int wanted = AssociatedTextStyleNo;
    // Only non-text items take the stored caption style, and only when it differs, through a
    // conversion that answers the stored number whatever it is given; the item's own
    // ApplyStyleConversion then reacts as it does to any conversion.
    if (!item.IsText() && item.GetAssociatedTextStyleNo() != wanted)
        item.ApplyStyleConversion([wanted](int, void*, bool) { return wanted; }, nullptr);
}

} // namespace rv
