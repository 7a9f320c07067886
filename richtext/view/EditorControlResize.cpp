/*
 * Lets the user resize a selected item by dragging handles on its frame. Handles exist only when
 * the editor is writable and the selection covers exactly one whole non-text item flagged
 * resizable. StartResize stores the frame and press point in FResize, mouse moves update the
 * outline, and EndResize converts the new size to document units and applies it through the editor
 * that owns the item's data.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"
#include "richtext/view/EditorControlDocument.h"

#include <QPainter>

namespace rv {

bool EditorControl::ResizableSelection(const TCustomRVData*& data, int& itemNo)
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    if (ReadOnly() || !selection.IsValid() || selection.StartItemNo != selection.EndItemNo)
        return false;
    const TCustomRVItemInfo& item = top.RVData().GetItem(selection.StartItemNo);
    // The selection must run exactly from before the item to after it.
    if (item.IsText() || !item.GetBoolValue(rvbpResizable) || selection.StartOffs != OffsBeforeItem(item) ||
        selection.EndOffs != OffsAfterItem(item))
        return false;
    data = &top.RVData();
    itemNo = selection.StartItemNo;
    return true;
}

QRect EditorControl::ResizeFrame(const TCustomRVData& data, int itemNo)
{
    QRect rect = GetItemClientRect(data, itemNo);
    // The handles sit on the item's box, inside its outer spacing.
    if (const auto* item = dynamic_cast<const TRVRectItemInfo*>(&data.GetItem(itemNo))) {
        const int outerH = UnitsToDevicePixels(item->OuterHSpacing, DocumentPixelsPerInch(), &Style());
        const int outerV = UnitsToDevicePixels(item->OuterVSpacing, DocumentPixelsPerInch(), &Style());
        // Shrinks the rectangle by the outer spacing on each side.
        rect.adjust(outerH, outerV, -outerH, -outerV);
    }
    return rect;
}

bool EditorControl::StartResize(QPoint client)
{
    const TCustomRVData* data = nullptr;
    int itemNo = -1;
    if (!ResizableSelection(data, itemNo))
        return false;
    const QRect frame = ResizeFrame(*data, itemNo);
    const TRVResizeHandle handle = ResizeHandleAt(frame, client);
    if (handle == rvrhNone)
        return false;
    FResize = {data, itemNo, handle, frame, frame, client};
    // A modal window opening meanwhile takes the mouse release away.
    window()->installEventFilter(this);
    return true;
}

void EditorControl::EndResize(bool apply)
{
    if (!FResize.Data)
        return;
    // FResize is cleared first, so the repaint below draws handles rather than the outline.
    const TResize resize = FResize;
    FResize = {};
    if (window())
        window()->removeEventFilter(this);
    viewport()->update();
    // A cancelled resize, or one with an unchanged size, changes nothing.
    if (!apply || resize.Current.size() == resize.Start.size())
        return;
    TRVEditor* editor = FDocument->Model.EditorFor(TRVDataPath::Of(*resize.Data));
    const auto* item = dynamic_cast<const TRVRectItemInfo*>(&resize.Data->GetItem(resize.ItemNo));
    if (!editor || !item)
        return;
    // Border, spacing and outer spacing keep their size; the image takes the change.
    const int ppi = DocumentPixelsPerInch();
    // The chrome is frame size minus image size. A 120 px frame around a 100 px image keeps 20 px,
    // so dragging the frame to 150 px gives a 130 px image.
    const int chromeX = resize.Start.width() - item->GetImageWidth(&Style(), ppi);
    const int chromeY = resize.Start.height() - item->GetImageHeight(&Style(), ppi);
    const int width = DevicePixelsToUnits(std::max(1, resize.Current.width() - chromeX), ppi, &Style());
    const int height = DevicePixelsToUnits(std::max(1, resize.Current.height() - chromeY), ppi, &Style());
    editor->ResizeItemEd(resize.ItemNo, width, height);
    AfterInput();
}

void EditorControl::PaintResizeHandles(QPainter& painter)
{
    // During a resize only the outline is drawn.
    if (FResize.Data) {
        DrawResizeOutline(painter, FResize.Current);
        return;
    }
    const TCustomRVData* data = nullptr;
    int itemNo = -1;
    if (ResizableSelection(data, itemNo))
        DrawResizeHandles(painter, ResizeFrame(*data, itemNo));
}

} // namespace rv
