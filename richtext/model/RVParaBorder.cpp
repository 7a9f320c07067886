#include "richtext/model/RVParaBorder.h"

namespace rv {
namespace {

template <class T>
bool Same(const TRVParaInfoProperties& ignore, TRVParaInfoProperty property, const T& a, const T& b)
{
    return ignore.Contains(property) || a == b;
}

struct TSideProperties
{
    TRVParaInfoProperty Left, Top, Right, Bottom;
};

bool SameOffsets(const TRVParaInfoProperties& ignore, const TSideProperties& sides, const TRVRect& a,
                 const TRVRect& b)
{
    return Same(ignore, sides.Left, a.Left, b.Left) && Same(ignore, sides.Top, a.Top, b.Top) &&
           Same(ignore, sides.Right, a.Right, b.Right) && Same(ignore, sides.Bottom, a.Bottom, b.Bottom);
}

} // namespace

bool TRVBorder::IsEqual(const TRVBorder& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TRVParaInfoProperties& ignore = IgnoreList;
    const TSideProperties offsets{rvpiBorder_BO_Left, rvpiBorder_BO_Top, rvpiBorder_BO_Right,
                                  rvpiBorder_BO_Bottom};
    return Same(ignore, rvpiBorder_Style, Style, Value.Style) &&
           Same(ignore, rvpiBorder_Width, Width, Value.Width) &&
           Same(ignore, rvpiBorder_InternalWidth, InternalWidth, Value.InternalWidth) &&
           Same(ignore, rvpiBorder_Color, Color, Value.Color) &&
           SameOffsets(ignore, offsets, BorderOffsets, Value.BorderOffsets) &&
           Same(ignore, rvpiBorder_Vis_Left, VisibleBorders.Left, Value.VisibleBorders.Left) &&
           Same(ignore, rvpiBorder_Vis_Top, VisibleBorders.Top, Value.VisibleBorders.Top) &&
           Same(ignore, rvpiBorder_Vis_Right, VisibleBorders.Right, Value.VisibleBorders.Right) &&
           Same(ignore, rvpiBorder_Vis_Bottom, VisibleBorders.Bottom, Value.VisibleBorders.Bottom);
}

bool TRVBackgroundRect::IsEqual(const TRVBackgroundRect& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TSideProperties offsets{rvpiBackground_BO_Left, rvpiBackground_BO_Top, rvpiBackground_BO_Right,
                                  rvpiBackground_BO_Bottom};
    return Same(IgnoreList, rvpiBackground_Color, Color, Value.Color) &&
           SameOffsets(IgnoreList, offsets, BorderOffsets, Value.BorderOffsets);
}

} // namespace rv
