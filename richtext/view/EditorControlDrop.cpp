/*
 * Tracks a drop caret while something is dragged over the view. The caret rectangle at the hit
 * place is kept in document coordinates, and only the old and new spots are repainted, with a
 * small margin.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/render/RVViewGeometry.h"

namespace rv {

void EditorControl::ShowDropPosition(QPoint client)
{
    TRVItemHit hit;
    const QRect place =
        GetItemAt(client, hit, false) ? Geometry().CaretRect(*hit.Data, hit.ItemNo, hit.Offset) : QRect();
    if (place == FDropCaretRect)
        return;
    HideDropPosition();
    FDropCaretRect = place;
    viewport()->update(FDropCaretRect.translated(DocumentToClient(QPoint())).adjusted(-2, -1, 2, 1));
}

void EditorControl::HideDropPosition()
{
    if (FDropCaretRect.isNull())
        return;
    viewport()->update(FDropCaretRect.translated(DocumentToClient(QPoint())).adjusted(-2, -1, 2, 1));
    FDropCaretRect = QRect();
}

} // namespace rv
