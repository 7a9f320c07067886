/*
 * Defines the paragraph-style properties as one enumeration and a fixed-size set over it, sized by
 * a count taken from the last enumerator.
 */
#pragma once

#include "core/QZSet.h"

namespace rv {

// The properties of a paragraph style, as marked in its modified-properties set
// and as named in an ignore list.
enum TRVParaInfoProperty
{
    rvpiFirstIndent,
    rvpiLeftIndent,
    rvpiRightIndent,
    rvpiSpaceBefore,
    rvpiSpaceAfter,
    rvpiAlignment,
    rvpiNextParaNo,
    rvpiDefStyleNo,
    rvpiLineSpacing,
    rvpiLineSpacingType,
    rvpiBackground_Color,
    rvpiBackground_BO_Left,
    rvpiBackground_BO_Top,
    rvpiBackground_BO_Right,
    rvpiBackground_BO_Bottom,
    rvpiBorder_Color,
    rvpiBorder_Style,
    rvpiBorder_Width,
    rvpiBorder_InternalWidth,
    rvpiBorder_BO_Left,
    rvpiBorder_BO_Top,
    rvpiBorder_BO_Right,
    rvpiBorder_BO_Bottom,
    rvpiBorder_Vis_Left,
    rvpiBorder_Vis_Top,
    rvpiBorder_Vis_Right,
    rvpiBorder_Vis_Bottom,
    rvpiNoWrap,
    rvpiReadOnly,
    rvpiStyleProtect,
    rvpiDoNotWantReturns,
    rvpiKeepLinesTogether,
    rvpiKeepWithNext,
    rvpiTabs,
    rvpiBiDiMode,
    rvpiOutlineLevel
};
// One more than the last enumerator. The enumerators run from 0 with no gaps, so this is 36, one
// slot per property in the set.
constexpr int RVParaInfoPropertyCount = rvpiOutlineLevel + 1;
using TRVParaInfoProperties = TQZSet<TRVParaInfoProperty, RVParaInfoPropertyCount>;

TRVParaInfoProperties AllParaInfoProperties();

} // namespace rv
