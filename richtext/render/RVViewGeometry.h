#pragma once

#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/render/RVCaretPlace.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace rv {

class TCustomRVData;
class TRVLayout;
class TRVStyle;
class TRVTableLayout;

// Questions about where things are drawn, in document pixels of the root document,
// answered from a laid-out document.
class TRVViewGeometry
{
public:
    TRVViewGeometry(const TRVLayout& layout, const TRVStyle& style);

    // Where a document's own (0, 0) lies: the origin for the root, inside its cell
    // (through every table above it) for a cell.
    QPoint DataOrigin(const TCustomRVData& data);
    // The table of item itemNo of data and where its top left lies; null when not laid out.
    const TRVTableLayout* TableAt(const TCustomRVData& data, int itemNo, QPoint& topLeft);

    // The caret at a place: as high as the item's font on its line; empty when the
    // document is not laid out.
    QRect CaretRect(const TCustomRVData& data, int itemNo, int offs);
    // The whole line the caret is on, for moving up and down.
    QRect CaretLineRect(const TCustomRVData& data, int itemNo, int offs);
    // The parts of an item on each of its lines.
    std::vector<QRect> ItemRects(const TCustomRVData& data, int itemNo);
    // The item under a point, inside cells where a cell is hit; with exact, only when
    // the point lies on the item itself.
    bool HitTest(QPoint point, TRVItemHit& hit, bool exact);
    // The caret places at the start and at the end of the line holding a place.
    bool LineBounds(const TCustomRVData& data, int itemNo, int offs, TRVCaretPlace& start,
                    TRVCaretPlace& end);

    // The top and the height of the line holding an item.
    bool ItemLine(const TCustomRVData& data, int itemNo, int& top, int& height);

private:
    // The caret and, in line, the line it is on.
    QRect Caret(const TCustomRVData& data, int itemNo, int offs, QRect* line);
    const TRVDataLayout* PlaceOf(const TCustomRVData& data, int itemNo, TRVParagraphPlace& place) const;

    const TRVLayout& FLayout;
    TRVLayoutContext FContext;
};

} // namespace rv
