/*
 * Compares paragraph borders and backgrounds property by property, counting any property in the
 * ignore list as equal. Both comparisons share SameOffsets, which checks the four offset sides
 * against property ids the caller passes in. The border and the background can therefore ignore
 * their offsets independently of each other.
 */
#include "richtext/model/RVParaBorder.h"

#include "richtext/model/RVPropertyCompare.h"

namespace rv {
namespace {

// Names the property that governs each side of a TRVRect, so one offset check serves both the
// border and the background.
struct TSideProperties
{
    TRVParaInfoProperty Left, Top, Right, Bottom;
};

// True when each side matches or its property is ignored; the first differing side ends the check.
bool SameOffsets(const TRVParaInfoProperties& ignore, const TSideProperties& sides, const TRVRect& a,
                 const TRVRect& b)
{
    return SameOrIgnored(ignore, sides.Left, a.Left, b.Left) &&
           SameOrIgnored(ignore, sides.Top, a.Top, b.Top) &&
           SameOrIgnored(ignore, sides.Right, a.Right, b.Right) &&
           SameOrIgnored(ignore, sides.Bottom, a.Bottom, b.Bottom);
}

} // namespace

bool TRVBorder::IsEqual(const TRVBorder& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TRVParaInfoProperties& ignore = IgnoreList;
    // The border's offsets use the rvpiBorder_BO_ properties, kept apart from the background's
    // rvpiBackground_BO_ ones.
    const TSideProperties offsets{rvpiBorder_BO_Left, rvpiBorder_BO_Top, rvpiBorder_BO_Right,
                                  rvpiBorder_BO_Bottom};
    return SameOrIgnored(ignore, rvpiBorder_Style, Style, Value.Style) &&
           SameOrIgnored(ignore, rvpiBorder_Width, Width, Value.Width) &&
           SameOrIgnored(ignore, rvpiBorder_InternalWidth, InternalWidth, Value.InternalWidth) &&
           SameOrIgnored(ignore, rvpiBorder_Color, Color, Value.Color) &&
           SameOffsets(ignore, offsets, BorderOffsets, Value.BorderOffsets) &&
           SameOrIgnored(ignore, rvpiBorder_Vis_Left, VisibleBorders.Left, Value.VisibleBorders.Left) &&
           SameOrIgnored(ignore, rvpiBorder_Vis_Top, VisibleBorders.Top, Value.VisibleBorders.Top) &&
           SameOrIgnored(ignore, rvpiBorder_Vis_Right, VisibleBorders.Right, Value.VisibleBorders.Right) &&
           SameOrIgnored(ignore, rvpiBorder_Vis_Bottom, VisibleBorders.Bottom, Value.VisibleBorders.Bottom);
}

bool TRVBackgroundRect::IsEqual(const TRVBackgroundRect& Value, const TRVParaInfoProperties& IgnoreList) const
{
    const TSideProperties offsets{rvpiBackground_BO_Left, rvpiBackground_BO_Top, rvpiBackground_BO_Right,
                                  rvpiBackground_BO_Bottom};
    return SameOrIgnored(IgnoreList, rvpiBackground_Color, Color, Value.Color) &&
           SameOffsets(IgnoreList, offsets, BorderOffsets, Value.BorderOffsets);
}

} // namespace rv
