/*
 * Changes single properties of an item in the top-level document and records each change as an
 * undo step holding the apply and revert functions. The extra int and string setters read the old
 * value first so that revert can restore it. ResizeItemEd sets an image's width and height
 * together.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItem.h"
#include "richtext/model/RVPropertyUndoCommand.h"

namespace rv {

bool TRVEditor::SetItemPropertyEd(int itemNo, const std::function<bool(TCustomRVItemInfo&)>& apply,
                                  const std::function<bool(TCustomRVItemInfo&)>& revert, bool reformat)
{
    TRVEditor& top = GetTopLevelEditor();
    if (itemNo < 0 || itemNo >= top.FData.ItemCount())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    TCustomRVItemInfo& item = top.FData.GetItem(itemNo);
    // If apply returns false, nothing changed: there is no layout work, no undo step and no Done.
    if (!apply(item))
        return false;
    // reformat marks the layout dirty so the change is laid out again.
    if (reformat)
        top.FData.SetLayoutDirty(true);
    QString name;
    if (TakeStepName(rvutModifyItem, name))
        PushStep(new TRVPropertyUndoCommand(
                     RootEditor(), name, TRVDataPath::Of(top.FData), item,
                     [revert](TCustomRVItemInfo& changed) { revert(changed); },
                     [apply](TCustomRVItemInfo& changed) { apply(changed); }, reformat),
                 name);
    scope.Done();
    return true;
}

bool TRVEditor::SetItemExtraIntPropertyEd(int itemNo, int prop, int value)
{
    TRVEditor& top = GetTopLevelEditor();
    // Reading the old value also checks that the item supports prop; if it does not, nothing is
    // set.
    int old = 0;
    if (itemNo < 0 || itemNo >= top.FData.ItemCount() ||
        !top.FData.GetItem(itemNo).GetExtraIntProperty(prop, old))
        return false;
    return SetItemPropertyEd(
        itemNo, [prop, value](TCustomRVItemInfo& item) { return item.SetExtraIntProperty(prop, value); },
        [prop, old](TCustomRVItemInfo& item) { return item.SetExtraIntProperty(prop, old); },
        top.FData.GetItem(itemNo).GetExtraIntPropertyReformat(prop));
}

bool TRVEditor::SetItemExtraStrPropertyEd(int itemNo, int prop, const QString& value)
{
    TRVEditor& top = GetTopLevelEditor();
    QString old;
    if (itemNo < 0 || itemNo >= top.FData.ItemCount() ||
        !top.FData.GetItem(itemNo).GetExtraStrProperty(prop, old))
        return false;
    return SetItemPropertyEd(
        itemNo, [prop, value](TCustomRVItemInfo& item) { return item.SetExtraStrProperty(prop, value); },
        [prop, old](TCustomRVItemInfo& item) { return item.SetExtraStrProperty(prop, old); },
        top.FData.GetItem(itemNo).GetExtraStrPropertyReformat(prop));
}

bool TRVEditor::ResizeItemEd(int itemNo, int width, int height)
{
    TRVEditor& top = GetTopLevelEditor();
    // Only resizable items that have both width and height properties can be resized; their old
    // size becomes the revert target.
    if (itemNo < 0 || itemNo >= top.FData.ItemCount() ||
        !top.FData.GetItem(itemNo).GetBoolValue(rvbpResizable))
        return false;
    const TCustomRVItemInfo& item = top.FData.GetItem(itemNo);
    int oldWidth = 0;
    int oldHeight = 0;
    if (!item.GetExtraIntProperty(rvepImageWidth, oldWidth) ||
        !item.GetExtraIntProperty(rvepImageHeight, oldHeight))
        return false;
    // Height first: an item keeping its aspect ratio may take the width from it.
    const auto setSize = [](int newWidth, int newHeight) {
        return [newWidth, newHeight](TCustomRVItemInfo& changed) {
            const bool heightSet = changed.SetExtraIntProperty(rvepImageHeight, newHeight);
            const bool widthSet = changed.SetExtraIntProperty(rvepImageWidth, newWidth);
            // Succeeds if either dimension was accepted.
            return heightSet || widthSet;
        };
    };
    return SetItemPropertyEd(itemNo, setSize(width, height), setSize(oldWidth, oldHeight), true);
}

} // namespace rv
